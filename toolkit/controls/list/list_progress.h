// The arithmetic of a cell's progress bar: where the bar sits in its cell, how wide its fill is,
// its percentage text, and the rectangles the painter draws it with.
//
// The fill is value / maximum of the bar's width, held within 0..width, so that it never leaves
// the bar's box; the percentage text tells the value as it is kept ("130%" for 13 of 10, "-20%"
// for -2 of 10). A negative maximum counts as any other (5 of -10 writes "-50%" and draws an
// empty bar, -5 of -10 fills half of it); a maximum of 0 draws an empty bar with the text "0%".
#pragma once

#include <windows.h>

#include <string>

#include "drawing/gdiplus_api.h"
#include "toolkit/controls/list/list_records.h"

namespace toolkit {

// The bar's rectangle in its cell: ProgressWidth x ProgressHeight, 3 px in from the cell's left
// (ProgressAlignX 1) or right (2) or centred, 3 px in from its top (ProgressAlignY 1) or bottom
// (2) or centred. The cell's edges are truncated to whole pixels first; nothing keeps the bar
// inside a smaller cell.
RECT PlaceProgressBar(const drawing::RectF& cell, const ListCellState& state);

// The fill width of a bar `width` px wide: value / (maximum / width), the divisor held as a
// 32-bit float and the quotient rounded half away from zero, held within 0..width. 0 for a maximum
// of 0 or a width of 0 or less.
int ProgressFillWidth(int maximum, int value, int width);
// value / maximum x 100, rounded half away from zero, for any value and maximum (0 for a maximum
// of 0).
int ProgressPercent(int maximum, int value);
// The percentage as the bar writes it: "33%".
std::string ProgressPercentText(int maximum, int value);

// What DrawProgressBar draws for the box (x, y, width, height).
struct ProgressBarGeometry {
    drawing::RectF clip;   // the clip the bar starts with: the box plus 1 px right and below
    drawing::RectF frame;  // the frame path: a rectangle, or a rounded one of corner 3
    bool rounded = false;  // rounded frame with the background gradient and a gradient fill
    bool border = false;   // the frame is stroked (and the fill inset 1 px at top and bottom)
    drawing::RectF fill;   // the filled part (its width 0: no fill)
    std::string text;      // the percentage text, centred in the box; empty when not shown
};
ProgressBarGeometry MeasureProgressBar(int x, int y, int width, int height, int maximum, int value, int showPercent,
                                       int square, int noBorder);

}  // namespace toolkit
