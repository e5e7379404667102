// Points of mouse messages for the list controls: a message's packed point (or the cursor)
// relative to a control, and the test of a point against a float rectangle.
#pragma once

#include <windows.h>

#include <optional>

#include "drawing/gdiplus_api.h"

namespace toolkit {

// The point of a mouse message relative to a control at (offsetX, offsetY): x is the packed
// point's low word read unsigned, y its high word read signed. No packed point means "where the
// cursor is now": its screen position less (windowLeft, windowTop) and the offsets. A packed 0 is
// the point (0, 0) like any other. Missing values count as 0.
POINT ToControlPoint(std::optional<int> windowLeft, std::optional<int> windowTop, std::optional<int> offsetX,
                     std::optional<int> offsetY, std::optional<LPARAM> packed);

// 1 when the point lies in the rectangle {x, y, w, h}, its four edges included (a tolerance of
// 1e-7), else 0.
int PointInRectF(POINT point, const drawing::RectF& rect);

}  // namespace toolkit
