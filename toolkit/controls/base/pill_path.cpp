/*
 * Adds the pill as two 180-degree arcs, right end then left end, and closes them into one figure.
 */
#include "toolkit/controls/base/pill_path.h"

#include <cmath>

namespace toolkit {

bool AddPillPath(drawing::GraphicsPath& path, float x, float y, float width, float height,
                 std::optional<float> diameter) {
    const float given = diameter.value_or(height);
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(given)) return false;
    const float d = std::trunc(given);
    if (d < 1.0f) return false;
    bool ok = path.AddArc(x + width - d, y, d, d, 270.0f, 180.0f);
    // Called before && ok so the left arc is still added after a failed right one.
    ok = path.AddArc(x, y, d, d, 90.0f, 180.0f) && ok;
    return path.CloseFigure() && ok;
}

}  // namespace toolkit
