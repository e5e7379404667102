// The frame painter's shape routine: the rounded outline of a window's border.
#pragma once

#include "drawing/graphics_path.h"

namespace toolkit {

// Adds to the path the rectangle (x, y, width, height) with rounded corners: four quarter arcs in
// corner x corner boxes (integer boxes, coordinates truncated) joined into one closed figure.
// corner 0 adds the plain rectangle; any other corner is clamped to 1..100. Whether the last path
// call succeeded.
bool AppendRoundedRect(drawing::GraphicsPath& path, float x, float y, float width, float height, int corner);

}  // namespace toolkit
