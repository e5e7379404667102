/*
 * Turns a mouse message's packed point, or else the live cursor position, into coordinates
 * relative to a control, and tests points against float rectangles with a small tolerance.
 */
#include "toolkit/controls/base/control_point.h"

#include <cstdint>

namespace toolkit {

POINT ToControlPoint(std::optional<int> windowLeft, std::optional<int> windowTop, std::optional<int> offsetX,
                     std::optional<int> offsetY, std::optional<LPARAM> packed) {
    const int ox = offsetX.value_or(0), oy = offsetY.value_or(0);
    if (packed) {
        const auto bits = static_cast<std::uint32_t>(*packed);
        // For example, a packed 0xFFFF0005 with offsets 2 and 3 gives x = 5 - 2 = 3 and y = -1 - 3
        // = -4.
        const int x = static_cast<int>(bits & 0xFFFFu);
        const int y = static_cast<std::int16_t>(static_cast<std::uint16_t>(bits >> 16));
        return POINT{x - ox, y - oy};
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    return POINT{cursor.x - windowLeft.value_or(0) - ox, cursor.y - windowTop.value_or(0) - oy};
}

int PointInRectF(POINT point, const drawing::RectF& rect) {
    constexpr double kTolerance = 1e-7;
    const double x = point.x, y = point.y;
    // Each edge is compared by a difference against the tolerance, so a point exactly on X + Width
    // still counts as inside.
    const bool inside = x - (static_cast<double>(rect.X) + rect.Width) <= kTolerance &&
                        y - (static_cast<double>(rect.Y) + rect.Height) <= kTolerance &&
                        x - rect.X >= -kTolerance && y - rect.Y >= -kTolerance;
    return inside ? 1 : 0;
}

}  // namespace toolkit
