/*
 * Reads a pen's dash and compound arrays by asking GDI+ for the count first, then filling a vector
 * of that many floats.
 */
#include "drawing/pen.h"

namespace drawing {

namespace {

// Count, then values: the array becomes count zeros that GDI+ fills.
template <class CountFn, class ListFn>
int GetFloats(Gdiplus::GpPen* pen, std::vector<float>& out, CountFn countFn, ListFn listFn) {
    INT count = 0;
    if (!Call(countFn, pen, &count)) return 0;
    // A negative count leaves the vector empty, and no list call is made then.
    out.assign(count > 0 ? count : 0, 0.0f);
    if (!out.empty()) Call(listFn, pen, out.data(), count);
    return count;
}

}  // namespace

int Pen::GetDashArray(std::vector<float>& dashes) const {
    return GetFloats(native(), dashes, Gdip().GdipGetPenDashCount, Gdip().GdipGetPenDashArray);
}

int Pen::GetCompoundArray(std::vector<float>& values) const {
    return GetFloats(native(), values, Gdip().GdipGetPenCompoundCount, Gdip().GdipGetPenCompoundArray);
}

}  // namespace drawing
