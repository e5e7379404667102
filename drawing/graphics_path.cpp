/*
 * Builds, reads and extends a GDI+ path where one flat call is not enough: creating it from
 * matched point and type lists, copying its points, types or combined data into vectors, tracing a
 * rounded rectangle from four arcs, adding text outlines and reading bounds. The point and type
 * readers share GetPathArray, which sizes a buffer from the point count and hands it over only
 * after the call succeeds. GetData lets GDI+ write straight into the caller's PathData instead.
 */
#include "drawing/graphics_path.h"

#include <algorithm>
#include <cwchar>

namespace drawing {

namespace {

// The path's points or types: count 0 asks GDI+ for the count; the variable changes only on Ok.
template <class T, class ListFn>
bool GetPathArray(const GraphicsPath& path, std::vector<T>& out, int count, ListFn listFn) {
    if (count == 0) count = path.GetPointCount();
    // An empty path or a negative count stops here, before anything is allocated.
    if (count <= 0) return false;
    std::vector<T> values(static_cast<size_t>(count));
    // The buffer is local, so a failed call leaves out as it was; out takes the buffer by move
    // only on success.
    if (!Call(listFn, path.native(), values.data(), count)) return false;
    out = std::move(values);
    return true;
}

// GDI+'s PathData without the C++ header's ownership of the arrays.
struct NativePathData {
    INT Count;
    // Field order and types match Gdiplus::PathData's Count, Points and Types, which GetData's
    // reinterpret_cast relies on; the pointers borrow the PathData vectors and own nothing.
    PointF* Points;
    BYTE* Types;
};

// Counts up to the first zero character, not text.size(): a five-character string with a zero at
// index 2 gives 2.
INT WideLength(const std::wstring& text) { return static_cast<INT>(std::wcslen(text.c_str())); }

}  // namespace

// Unequal sizes call ReleaseNative, as Delete does, before failing, so no earlier path survives
// the failed call; after the check one Count serves both arrays.
template <class P, class CreateFn>
bool GraphicsPath::CreateFromPointList(CreateFn create, std::span<const P> points,
                                       std::span<const BYTE> types, FillMode mode) {
    if (points.size() != types.size()) {
        ReleaseNative();
        LastStatus = Gdiplus::InvalidParameter;
        return false;
    }
    return CreateInto<Gdiplus::GpPath>(create, points.data(), types.data(), Count(points), mode);
}

bool GraphicsPath::CreateFromPoints(std::span<const PointF> points, std::span<const BYTE> types,
                                    FillMode mode) {
    return CreateFromPointList(Gdip().GdipCreatePath2, points, types, mode);
}

bool GraphicsPath::CreateFromPointsI(std::span<const Point> points, std::span<const BYTE> types,
                                     FillMode mode) {
    return CreateFromPointList(Gdip().GdipCreatePath2I, points, types, mode);
}

bool GraphicsPath::GetData(PathData& data) const {
    INT count = 0;
    if (!Call(Gdip().GdipGetPointCount, native(), &count)) return false;
    data.count = count;
    // max keeps a negative count from sizing the vectors, though data.count still stores it; an
    // empty path leaves both vectors empty.
    data.points.assign(static_cast<size_t>(std::max(count, 0)), PointF());
    data.types.assign(static_cast<size_t>(std::max(count, 0)), 0);
    if (count <= 0) return false;
    // GDI+ fills caller-owned arrays of Count entries, so the vectors must be sized first; on
    // failure they keep their default values.
    NativePathData filled{count, data.points.data(), data.types.data()};
    return Call(Gdip().GdipGetPathData, native(), reinterpret_cast<Gdiplus::GpPathData*>(&filled));
}

bool GraphicsPath::GetTypes(Bytes& types, int count) const {
    return GetPathArray(*this, types, count, Gdip().GdipGetPathTypes);
}

bool GraphicsPath::GetPoints(std::vector<PointF>& points, int count) const {
    return GetPathArray(*this, points, count, Gdip().GdipGetPathPoints);
}

bool GraphicsPath::GetPointsI(std::vector<Point>& points, int count) const {
    return GetPathArray(*this, points, count, Gdip().GdipGetPathPointsI);
}

bool GraphicsPath::AddRoundRect(float x, float y, float width, float height, int roundness) {
    roundness = std::clamp(roundness, 1, 100);
    const float right = x + width;
    const float bottom = y + height;
    // Truncated toward zero: width 75 at roundness 50 gives 37.5, cut to 37.
    const auto cw = static_cast<float>(static_cast<int>(static_cast<double>(width) * roundness / 100));
    const auto ch = static_cast<float>(static_cast<int>(static_cast<double>(height) * roundness / 100));
    const struct {
        float x, y, start;
    } corners[] = {{right - cw, y, 270}, {right - cw, bottom - ch, 0}, {x, bottom - ch, 90}, {x, y, 180}};
    for (const auto& c : corners) AddArc(c.x, c.y, cw, ch, c.start, 90);
    return CloseFigure();
}

bool GraphicsPath::AddStringW(const std::wstring& text, const DrawingObject* family, int emSize,
                              const RectF& layout, int style, const DrawingObject* format) {
    return Call(Gdip().GdipAddPathString, native(), text.c_str(), WideLength(text),
                NativeOf<Gdiplus::GpFontFamily>(family), style, static_cast<float>(emSize), &layout,
                NativeOf<Gdiplus::GpStringFormat>(format));
}

bool GraphicsPath::AddStringIW(const std::wstring& text, const DrawingObject* family, int emSize,
                               const Rect& layout, int style, const DrawingObject* format) {
    return Call(Gdip().GdipAddPathStringI, native(), text.c_str(), WideLength(text),
                NativeOf<Gdiplus::GpFontFamily>(family), style, static_cast<float>(emSize), &layout,
                NativeOf<Gdiplus::GpStringFormat>(format));
}

// The call's success is dropped, so a failure returns the default-constructed bounds.
RectF GraphicsPath::GetWorldBounds(const Matrix* matrix, const DrawingObject* pen) const {
    RectF bounds;
    Call(Gdip().GdipGetPathWorldBounds, native(), &bounds, NativeOf<Gdiplus::GpMatrix>(matrix),
         NativeOf<Gdiplus::GpPen>(pen));
    return bounds;
}

Rect GraphicsPath::GetWorldBoundsI(const Matrix* matrix, const DrawingObject* pen) const {
    Rect bounds;
    Call(Gdip().GdipGetPathWorldBoundsI, native(), &bounds, NativeOf<Gdiplus::GpMatrix>(matrix),
         NativeOf<Gdiplus::GpPen>(pen));
    return bounds;
}

}  // namespace drawing
