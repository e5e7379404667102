// DecodedImageCache: pictures decoded once and kept by their encoded bytes, for the skins that are
// drawn from their bytes over and over (every face of every control).
//
// Decode hands out a copy of the cached bitmap, sharing its native image: the picture must only be
// read (drawn, measured, sampled), never changed. The result and LastStatus are those of
// Bitmap::CreateFromBytes without colour management; bytes that do not decode are not kept.
// The least recently used pictures are dropped beyond a count and a pixel budget; a dropped
// picture lives on for as long as a copy of it does. User-interface thread only.
#pragma once

#include <cstddef>
#include <span>

#include "drawing/bitmap.h"

namespace drawing {

class DecodedImageCache {
public:
    // target holds the decoded picture on success; on failure it is empty.
    static bool Decode(std::span<const std::uint8_t> bytes, Bitmap& target);
    // Drops every picture (the next Decode of any bytes decodes afresh).
    static void Clear();
    // Pictures currently kept.
    static std::size_t Count();
    // Off: Decode decodes every time and keeps nothing (the cache is emptied).
    static void SetEnabled(bool enabled);
};

}  // namespace drawing
