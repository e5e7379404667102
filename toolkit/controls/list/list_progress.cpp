#include "toolkit/controls/list/list_progress.h"

#include <algorithm>
#include <cmath>

#include "toolkit/window/paint_numbers.h"

namespace toolkit {

namespace {

// Rounds halves away from zero (std::lround does), within the int range.
int RoundHalfAway(double value) {
    return static_cast<int>(std::lround(std::clamp(value, -2147483648.0, 2147483647.0)));
}

// The start of a span of `size` inside [origin, origin + extent): 3 px in at the start (align
// 1) or the end (2), else centred.
int AlignIn(int origin, int extent, int size, int align) {
    if (align == 1) return origin + 3;
    if (align == 2) return origin + extent - size - 3;
    return Truncate(origin + (extent - size) / 2.0);
}

}  // namespace

RECT PlaceProgressBar(const drawing::RectF& cell, const ListCellState& state) {
    const int x = Truncate(cell.X), y = Truncate(cell.Y), w = Truncate(cell.Width), h = Truncate(cell.Height);
    const int left = AlignIn(x, w, state.ProgressWidth, state.ProgressAlignX);
    const int top = AlignIn(y, h, state.ProgressHeight, state.ProgressAlignY);
    return RECT{left, top, left + state.ProgressWidth, top + state.ProgressHeight};
}

int ProgressFillWidth(int maximum, int value, int width) {
    if (maximum == 0 || width <= 0) return 0;
    const float divisor = static_cast<float>(static_cast<double>(maximum) / width);
    const double fill = value / static_cast<double>(divisor);
    // Held within the box: a value outside the bar's range fills none or all of it.
    return fill <= 0 ? 0 : fill >= width ? width : RoundHalfAway(fill);
}

int ProgressPercent(int maximum, int value) {
    if (maximum == 0) return 0;
    return RoundHalfAway(static_cast<double>(value) / maximum * 100.0);
}

std::string ProgressPercentText(int maximum, int value) { return std::to_string(ProgressPercent(maximum, value)) + "%"; }

ProgressBarGeometry MeasureProgressBar(int x, int y, int width, int height, int maximum, int value, int showPercent,
                                       int square, int noBorder) {
    const auto f = [](int v) { return static_cast<float>(v); };
    ProgressBarGeometry g;
    g.clip = drawing::RectF(f(x), f(y), f(width + 1), f(height + 1));
    g.frame = drawing::RectF(f(x), f(y), f(width - 1), f(height - 1));
    g.rounded = square == 0;
    g.border = noBorder == 0;
    const int fill = ProgressFillWidth(maximum, value, width);
    g.fill = g.border ? drawing::RectF(f(x), f(y + 1), f(fill), f(height - 2))
                      : drawing::RectF(f(x), f(y), f(fill), f(height - 1));
    if (showPercent != 0) g.text = ProgressPercentText(maximum, value);
    return g;
}

}  // namespace toolkit
