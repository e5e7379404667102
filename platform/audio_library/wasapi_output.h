// A system audio endpoint in WASAPI shared mode, fed by event from its own thread. The sound is
// converted to the endpoint's mix format (float or 16/24/32-bit integer, its rate and channels).
#pragma once

#include <memory>
#include <string>

#include "platform/audio_library/output.h"

// Opens the endpoint (empty id: the system's default output); null when it cannot be opened.
std::unique_ptr<Output> OpenWasapiOutput(Mixer& mixer, const std::wstring& endpointId);
