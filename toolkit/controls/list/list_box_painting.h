// Drawing steps the list control's painters share: colours with the alpha taken modulo 256, solid
// and gradient fills, outlines, and pictures from the decoded-image cache.
#pragma once

#include "drawing/bitmap.h"
#include "drawing/conversions.h"
#include "drawing/graphics.h"
#include "drawing/graphics_path.h"

namespace toolkit {

// Conversion toward zero.
int Trunc(double value);
// colour (0x00BBGGRR) at alpha, of which only the low 8 bits count.
drawing::Argb ListArgb(int colour, int alpha);
void FillSolid(drawing::Graphics& graphics, float x, float y, float w, float h, drawing::Argb colour);
void FillPathSolid(drawing::Graphics& graphics, const drawing::GraphicsPath& path, drawing::Argb colour);
// A vertical two-colour gradient from (x, top) to (x, bottom) over the path.
void FillPathGradient(drawing::Graphics& graphics, const drawing::GraphicsPath& path, float x, float top,
                      float bottom, drawing::Argb from, drawing::Argb to);
void OutlinePath(drawing::Graphics& graphics, const drawing::GraphicsPath& path, drawing::Argb colour);
// False for empty bytes or a picture that does not decode.
bool DecodeListPicture(const drawing::Bytes& bytes, drawing::Bitmap& image);

}  // namespace toolkit
