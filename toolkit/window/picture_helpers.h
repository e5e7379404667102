// Background picture helpers: whether a window's background picture is a nine-grid skin, and for
// a plain picture on a window painted by BitBlt, the colour sampled from it and the picture with
// its right (or left) and bottom bands faded into that colour, so that a window larger than the
// picture shows no seam.
#pragma once

#include <optional>
#include <string>

#include "drawing/conversions.h"

namespace toolkit {

// Pictures of this many bytes or more are not looked at.
inline constexpr std::size_t kNineGridPictureLimit = 1024001;

// 1 when the picture is a PNG (under kNineGridPictureLimit bytes) carrying an opaque magenta
// (0xFF00FF) mark in row 1 or column 1, the skin format's mark lines, searched from both ends
// towards the middle; else 0. Column 0 and row 0 are never searched; the corner (1, 1), where the
// two mark lines meet, counts on both (as in the skin image's nine-grid analysis), so it is the
// one mark position of a 2 x 2 picture.
int IsNineGridPicture(const drawing::Bytes& picture);

// The colour (0x00BBGGRR) of the picture drawn into a single pixel (nearest neighbour); 0 for a
// picture that does not decode. A file name, when given, replaces the picture by the file's bytes.
COLORREF PictureSampleColour(const drawing::Bytes& picture, const std::string& fileName = {});

// The picture as PNG with a gradient band of `band` pixels (30 % of the width when not given)
// running into colour: on the right (rightSide not given or non-zero) or on the left, and at the
// bottom. Empty for a picture that does not decode.
drawing::Bytes FadePictureEdges(const drawing::Bytes& picture, std::optional<int> band, COLORREF colour,
                                std::optional<int> rightSide = std::nullopt, const std::string& fileName = {});

}  // namespace toolkit
