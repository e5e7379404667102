// A PNG writer for 32-bit pictures that are cut and stored many times at start-up (the cells of
// image strips): the pixels go into the file uncompressed (stored deflate blocks), which costs a
// copy and two checksums instead of a trip through the system's image encoder. The file is an
// ordinary 8-bit RGBA PNG that any decoder reads back to the same pixels.
#pragma once

#include <cstdint>

#include "drawing/bitmap.h"

namespace drawing {

// The PNG file of a width x height picture whose rows (stride bytes apart, top row first) hold
// 32-bit pixels of the system's ARGB layout in memory: blue, green, red, alpha, not premultiplied.
// Empty when the size is not positive.
Bytes EncodeArgbPng(int width, int height, const std::uint8_t* pixels, int stride);

// The PNG file of the picture, through EncodeArgbPng (its pixels read as 32-bit ARGB); empty when
// the picture cannot be read.
Bytes EncodePngUncompressed(Bitmap& picture);

}  // namespace drawing
