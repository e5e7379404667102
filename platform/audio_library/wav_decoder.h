// RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, 1 to 8 channels.
#pragma once

#include <memory>

#include "platform/audio_library/decoder.h"

// A decoder for the source when it is a WAVE file with at least one whole frame of sound; the
// source is handed back untouched (source stays set) when it is no WAVE file at all.
std::unique_ptr<Decoder> OpenWavDecoder(std::unique_ptr<ByteSource>& source);
