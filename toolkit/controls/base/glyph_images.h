// The toolkit's smallest default glyphs, made at run time as the bytes of a PNG file: a glyph is a
// list of coloured points, each one pixel of an otherwise transparent picture.
#pragma once

#include <windows.h>

#include <span>

#include "drawing/bitmap.h"
#include "drawing/conversions.h"
#include "drawing/gdiplus_api.h"

namespace toolkit {

struct GlyphPoint {
    drawing::PointF Point;  // pixels from the picture's top-left corner
    COLORREF Color = 0;     // 0x00BBGGRR
};

GlyphPoint MakeGlyphPoint(float x, float y, COLORREF colour);

// A width x height transparent picture in which each point sets the pixel at its position
// (truncated toward zero) to its colour, opaque, in list order. A point at (0, 0) with colour 0
// is left out; so is a point outside the picture. Written without compression (the glyphs are
// tiny and made often); empty bytes when a side is below 1 or above 4096.
drawing::Bytes RenderGlyphPoints(int width, int height, std::span<const GlyphPoint> points);

// The 7 x 5 downward arrow: a grey triangle, darkest in the middle, softened at its ends.
drawing::Bytes MakeArrowGlyph();

// The 14 x 14 downward chevron in light blue-grey RGB(152, 193, 214): a V of one-pixel rows
// from row 5 (arms at x 2..4 and 9..11) down to row 9 (x 6..7).
drawing::Bytes MakeChevronGlyph();

// A glyph's picture for one drawing: the bytes decoded (once, through the decoded-image cache) and
// turned by turn (Gdiplus::RotateNoneFlipNone leaves it as stored) on a copy of its own. False,
// and target empty, when the bytes do not decode.
bool DecodeGlyph(std::span<const std::uint8_t> bytes, Gdiplus::RotateFlipType turn, drawing::Bitmap& target);

}  // namespace toolkit
