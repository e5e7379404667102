// Grey copies of pictures: the disabled look of arrows and list-element pictures.
#pragma once

#include <cstdint>
#include <span>

#include "drawing/conversions.h"

namespace toolkit {

// The picture (PNG, GIF, JPEG, ICO, BMP) with every pixel's red, green and blue replaced by its
// luma 0.299 R + 0.587 G + 0.114 B and its alpha kept, as the bytes of a 32-bit PNG file of the
// same size. Empty bytes when the picture does not decode.
drawing::Bytes MakeGreyImage(std::span<const std::uint8_t> picture);

}  // namespace toolkit
