/*
 * Moves gradient-brush array data between std::vector and GDI+'s flat calls. Setters go through
 * SetTwoArrays, which refuses a mismatched pair via SameLength before GDI+ is called. Getters go
 * through GetTwoArrays, which reads the count, sizes both vectors, then has GDI+ fill them.
 * Elements lets Argb vectors pass where GDI+ expects ARGB pointers. Failure shows as the bool from
 * Call or as InvalidParameter stored in the shared LastStatus.
 */
#include "drawing/gradient_brush.h"

#include <algorithm>
#include <type_traits>

namespace drawing {

namespace {

// Colour arrays hold Argb (32-bit); GDI+ declares them as its own ARGB of the same size.
static_assert(sizeof(Argb) == sizeof(Gdiplus::ARGB));
// Argb pointers are reinterpreted as GDI+ ARGB pointers, keeping const; any other element type,
// such as float, comes back unchanged, so one template serves both colour and position arrays.
template <class T>
auto* Elements(T* data) {
    if constexpr (std::is_same_v<std::remove_const_t<T>, Argb>) {
        using Out = std::conditional_t<std::is_const_v<T>, const Gdiplus::ARGB, Gdiplus::ARGB>;
        return reinterpret_cast<Out*>(data);
    } else {
        return data;
    }
}

// Count, then both arrays: they become count zeros that GDI+ fills. 0 (arrays untouched) when the
// count cannot be read.
template <class A, class B, class Native, class CountFn, class ListFn>
int GetTwoArrays(Native native, std::vector<A>& first, std::vector<B>& second, CountFn countFn, ListFn listFn) {
    INT count = 0;
    if (!Call(countFn, native, &count)) return 0;
    // A negative count becomes an empty size: both vectors are cleared and the negative count
    // itself is returned.
    const std::size_t n = count > 0 ? count : 0;
    first.assign(n, A{});
    second.assign(n, B{});
    // With zero elements the fill call is skipped, so GDI+ never gets the data pointer of an empty
    // vector.
    if (n) Call(listFn, native, Elements(first.data()), second.data(), count);
    return count;
}

template <class A, class B, class Native, class SetFn>
bool SetTwoArrays(Native native, const std::vector<A>& first, const std::vector<B>& second, SetFn setFn) {
    // E.g. three factors with two positions: false with InvalidParameter, and the brush is left as
    // it was.
    if (!SameLength(first.size(), second.size())) return false;
    return Call(setFn, native, Elements(first.data()), second.data(), Count(first));
}

}  // namespace

bool SameLength(std::size_t first, std::size_t second) {
    // Matching sizes leave LastStatus as it was; only a mismatch overwrites it.
    if (first == second) return true;
    LastStatus = Gdiplus::InvalidParameter;
    return false;
}

bool LinearGradientBrush::GetColors(Argb& colour1, Argb& colour2) const {
    // Zeroed so that both outputs are 0 if the call fails without writing; they are copied out
    // either way.
    Gdiplus::ARGB colours[2] = {0, 0};
    const bool ok = Call(Gdip().GdipGetLineColors, line(), colours);
    colour1 = colours[0];
    colour2 = colours[1];
    return ok;
}

bool LinearGradientBrush::SetBlend(const std::vector<float>& factors, const std::vector<float>& positions) {
    return SetTwoArrays(line(), factors, positions, Gdip().GdipSetLineBlend);
}

int LinearGradientBrush::GetBlend(std::vector<float>& factors, std::vector<float>& positions) const {
    return GetTwoArrays(line(), factors, positions, Gdip().GdipGetLineBlendCount, Gdip().GdipGetLineBlend);
}

bool LinearGradientBrush::SetPresetBlend(const std::vector<Argb>& colours, const std::vector<float>& positions) {
    return SetTwoArrays(line(), colours, positions, Gdip().GdipSetLinePresetBlend);
}

int LinearGradientBrush::GetPresetBlend(std::vector<Argb>& colours, std::vector<float>& positions) const {
    return GetTwoArrays(line(), colours, positions, Gdip().GdipGetLinePresetBlendCount,
                        Gdip().GdipGetLinePresetBlend);
}

bool PathGradientBrush::GetSurroundColorsWithCount(std::vector<Argb>& colours, int& count) const {
    // GDI+ writes up to count colours: never more than the array holds.
    INT n = std::clamp<INT>(count, 0, Count(colours));
    // E.g. a vector of 4 with count 10 asks for 4, and count -2 asks for 0; n then carries back
    // what GDI+ reports, and that goes into count even when the call fails.
    const bool ok = Call(Gdip().GdipGetPathGradientSurroundColorsWithCount, gradient(), Elements(colours.data()), &n);
    count = n;
    return ok;
}

bool PathGradientBrush::SetSurroundColorsWithCount(const std::vector<Argb>& colours, int* count) {
    // A null count means the whole vector; with 3 colours, *count of 5 or -1 is refused with
    // InvalidParameter before GDI+ is called, and *count stays unchanged.
    INT n = count ? *count : Count(colours);
    if (n < 0 || n > Count(colours)) {
        LastStatus = Gdiplus::InvalidParameter;
        return false;
    }
    const bool ok = Call(Gdip().GdipSetPathGradientSurroundColorsWithCount, gradient(), Elements(colours.data()), &n);
    if (count) *count = n;
    return ok;
}

bool PathGradientBrush::SetBlend(const std::vector<float>& factors, const std::vector<float>& positions) {
    return SetTwoArrays(gradient(), factors, positions, Gdip().GdipSetPathGradientBlend);
}

int PathGradientBrush::GetBlend(std::vector<float>& factors, std::vector<float>& positions) const {
    return GetTwoArrays(gradient(), factors, positions, Gdip().GdipGetPathGradientBlendCount,
                        Gdip().GdipGetPathGradientBlend);
}

bool PathGradientBrush::GetFocusScales(float& x, float& y) const {
    // Zeroed first, so a failed call that writes nothing leaves 0, 0.
    x = 0;
    y = 0;
    return Call(Gdip().GdipGetPathGradientFocusScales, gradient(), &x, &y);
}

bool PathGradientBrush::SetPresetBlend(const std::vector<Argb>& colours, const std::vector<float>& positions) {
    return SetTwoArrays(gradient(), colours, positions, Gdip().GdipSetPathGradientPresetBlend);
}

int PathGradientBrush::GetPresetBlend(std::vector<Argb>& colours, std::vector<float>& positions) const {
    return GetTwoArrays(gradient(), colours, positions, Gdip().GdipGetPathGradientPresetBlendCount,
                        Gdip().GdipGetPathGradientPresetBlend);
}

}  // namespace drawing
