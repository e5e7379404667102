// MPEG audio Layer-3 files (MPEG-1, 2 and 2.5; with or without an ID3v2 tag), decoded through the
// system's ACM MPEG Layer-3 codec. A LAME/Xing information frame is not played, and its encoder
// delay and padding are cut off, so the sound has its original length.
#pragma once

#include <memory>

#include "platform/audio_library/decoder.h"

// A decoder for the source when it holds MPEG Layer-3 frames that the codec decodes; null
// otherwise. The source is consumed either way.
std::unique_ptr<Decoder> OpenMp3Decoder(std::unique_ptr<ByteSource> source);
