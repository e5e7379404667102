// Device 0, "No sound": takes the mixed sound at real-time pace and discards it, so sounds
// advance and end as they would on a device.
#pragma once

#include <memory>

#include "platform/audio_library/output.h"

std::unique_ptr<Output> OpenNullOutput(Mixer& mixer, int rate);
