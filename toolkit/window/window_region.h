// Rounded outlines: the window region of windows painted by BitBlt, and the arcs of a rounded
// rectangle added to a GDI+ path.
#pragma once

#include "drawing/graphics_path.h"

namespace toolkit {

// Adds the four corner arcs of a rounded rectangle to path and closes the figure. The corners are
// ellipses of percent (cut to 1..100) of the width and of the height, each truncated. 1 when the
// figure was closed, else 0.
int AddRoundRectArcs(drawing::GraphicsPath& path, float x, float y, float width, float height, int percent);

}  // namespace toolkit
