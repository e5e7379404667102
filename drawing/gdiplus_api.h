// The GDI+ flat API, bound by name at run time, and the one calling convention of every wrapper.
//
// gdiplus.dll is loaded on first use and each function named in SB_GDIPLUS_FUNCTIONS is looked up
// in it; the mingw headers only lend the declarations, so nothing links against gdiplus.lib.
// A function that this gdiplus.dll lacks stays null: calling it through Call/Get fails with
// NotImplemented in LastStatus instead of crashing.
//
// Writing a wrapper (one line each; every flat-API function is in the table already):
//   true on Ok:       return Call(Gdip().GdipTranslateMatrix, native(), dx, dy, order);
//   out value:        return Get<BOOL>(Gdip().GdipIsMatrixIdentity, native()) != FALSE;  // 0 on failure
//   array result:     return GetArray<GUID, UINT>(ids, Gdip().GdipImageGetFrameDimensionsCount,
//                                                 Gdip().GdipImageGetFrameDimensionsList, image());
//   about a point:    return CallAboutPoint(Gdip().GdipTranslateMatrix, Gdip().GdipRotateMatrix,
//                                           native(), centre, order, angle);
//   object argument:  NativeOf<Gdiplus::GpPen>(pen) (null for none); texts: TextToWideZ(text).c_str();
//                     GUID texts: TextToGuid(text) by address, GuidToText for results.
// Every one of them stores the call's status in LastStatus, whatever the outcome; CallQuiet is for
// clean-up calls whose status must not replace it.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <iterator>
#include <vector>

#include "drawing/gdiplus_functions.h"

namespace drawing {

// Status of the last wrapped GDI+ call (Gdiplus::Ok = 0). Read it after an operation that
// returned false, 0 or an empty result for the reason.
inline Gdiplus::Status LastStatus = Gdiplus::Ok;

// GDI+'s own point and rectangle records, with its layout, at every interface of the library.
using Gdiplus::Point;
using Gdiplus::PointF;
using Gdiplus::Rect;
using Gdiplus::RectF;

namespace gdiplus_decl {
using namespace Gdiplus;
using namespace Gdiplus::DllExports;
}  // namespace gdiplus_decl

// One pointer per GDI+ function the library uses; null when gdiplus.dll lacks it.
struct GdiplusApi {
#define SB_GDIPLUS_FIELD(name) decltype(&gdiplus_decl::name) name = nullptr;
    SB_GDIPLUS_FUNCTIONS(SB_GDIPLUS_FIELD)
#undef SB_GDIPLUS_FIELD
    HMODULE module = nullptr;
};

// The table, resolved from gdiplus.dll on first use (the DLL stays loaded for good).
const GdiplusApi& Gdip();

// Calls fn(args...), stores the status in LastStatus and returns whether it is Ok.
template <class Fn, class... Args>
bool Call(Fn fn, Args... args) {
    LastStatus = fn ? fn(args...) : Gdiplus::NotImplemented;
    return LastStatus == Gdiplus::Ok;
}

// Clean-up calls whose status nobody reads: LastStatus keeps the status of the call that matters.
template <class Fn, class... Args>
Gdiplus::Status CallQuiet(Fn fn, Args... args) {
    return fn ? fn(args...) : Gdiplus::NotImplemented;
}

// Calls fn(args..., &value) with a zero value and returns the value whatever the status.
template <class T, class Fn, class... Args>
T Get(Fn fn, Args... args) {
    T value{};
    Call(fn, args..., &value);
    return value;
}

// Element count of an array argument, as GDI+ takes it.
template <class Container>
INT Count(const Container& values) {
    return static_cast<INT>(std::size(values));
}

// Array results: countFn(args..., &n), then listFn(args..., data, n). On Ok, out becomes the n
// values and the result is true; on failure out is left as it was. Count: GDI+'s count type.
template <class T, class Count = INT, class CountFn, class ListFn, class... Args>
bool GetArray(std::vector<T>& out, CountFn countFn, ListFn listFn, Args... args) {
    Count count = 0;
    if (!Call(countFn, args..., &count)) return false;
    std::vector<T> values(count > 0 ? count : 0);
    if (!values.empty() && !Call(listFn, args..., values.data(), count)) return false;
    out = std::move(values);
    return true;
}

// Scale or rotate about a point p, the one rule of every class with transforms (matrix, pen,
// brushes, graphics): fn(native, args..., order) between two translations, translate(native, x, y,
// order). Prepend: +p, fn, -p; any other order: -p, fn, +p, each with that order. A failing call
// does not stop the next; the result is the last call's.
template <class Native, class TranslateFn, class Fn, class... Args>
bool CallAboutPoint(TranslateFn translate, Fn fn, Native native, Gdiplus::PointF p,
                    Gdiplus::MatrixOrder order, Args... args) {
    const auto negX = static_cast<Gdiplus::REAL>(-static_cast<double>(p.X));
    const auto negY = static_cast<Gdiplus::REAL>(-static_cast<double>(p.Y));
    const bool prepend = order == Gdiplus::MatrixOrderPrepend;
    Call(translate, native, prepend ? p.X : negX, prepend ? p.Y : negY, order);
    Call(fn, native, args..., order);
    return Call(translate, native, prepend ? negX : p.X, prepend ? negY : p.Y, order);
}

// GdiplusToken: 0 until GDI+ has been started.
ULONG_PTR GdiplusToken();
// Starts GDI+ unless it runs already; true when it runs. GDI+ is never shut down.
bool StartGdiplus();

// GdipAlloc / GdipFree.
void* Alloc(size_t size);
void Free(void* block);

}  // namespace drawing
