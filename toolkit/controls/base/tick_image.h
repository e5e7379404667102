// The built-in 13 x 12 tick of the check box and the popup menu, and its recolouring, as the
// bytes of PNG files.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>

#include "drawing/conversions.h"

namespace toolkit {

inline constexpr COLORREF kDefaultTickColour = 0xDDCA22;

// The green tick: 21 opaque pixels on a transparent 13 x 12 picture.
drawing::Bytes MakeTickImage();

// The picture (the built-in tick when none is given) recoloured by tint (0x00BBGGRR; its top byte
// is ignored): every pixel that is neither transparent (alpha 0) nor exactly white becomes the
// tint scaled by the pixel's own red, green and blue (each truncated), with alpha 255 minus the
// truncated mean of its red, green and blue. Empty bytes when the picture does not decode.
drawing::Bytes TintImage(std::optional<COLORREF> tint = std::nullopt,
                         std::optional<std::span<const std::uint8_t>> picture = std::nullopt);

}  // namespace toolkit
