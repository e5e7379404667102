// The pill figure: a rectangle whose left and right ends are half circles.
#pragma once

#include <optional>

#include "drawing/graphics_path.h"

namespace toolkit {

// Adds to path one closed figure over (x, y, width, height): the right end is the half circle
// in the square (x + width - d, y, d, d), the left end the one in (x, y, d, d), joined along the
// bottom and the top. d is the diameter (the height when not given) truncated toward zero.
// A figure narrower than d has overlapping ends and is added all the same. Nothing is added,
// and the result is false, when d is below 1 or a value is not finite.
bool AddPillPath(drawing::GraphicsPath& path, float x, float y, float width, float height,
                 std::optional<float> diameter = std::nullopt);

}  // namespace toolkit
