// Region: a GDI+ region built from rectangles, paths, GDI regions or region data.
#pragma once

#include <span>
#include <vector>

#include "drawing/drawing_object.h"
#include "drawing/graphics_path.h"
#include "drawing/matrix.h"

namespace drawing {

using Gdiplus::CombineMode;
using Gdiplus::CombineModeIntersect;

// Graphics contexts are passed as their DrawingObject; null passes none.
class Region : public NativeObject<Gdiplus::GpRegion, &GdiplusApi::GdipDeleteRegion> {
public:
    Region() = default;
    explicit Region(const Region&) = default;
    Region(Region&&) noexcept = default;
    Region& operator=(Region&&) noexcept = default;


    bool Delete() { return ReleaseNative(); }
    bool Create() { return CreateInto<Gdiplus::GpRegion>(Gdip().GdipCreateRegion); }  // infinite
    bool CreateFromRect(const RectF& rect) {
        return CreateInto<Gdiplus::GpRegion>(Gdip().GdipCreateRegionRect, &rect);
    }
    bool CreateFromRectI(const Rect& rect) {
        return CreateInto<Gdiplus::GpRegion>(Gdip().GdipCreateRegionRectI, &rect);
    }
    // The region takes the path's filled area.
    bool CreateFromPath(const GraphicsPath& path) {
        return CreateInto<Gdiplus::GpRegion>(Gdip().GdipCreateRegionPath, path.native());
    }
    bool CreateFromHrgn(HRGN region) {
        return CreateInto<Gdiplus::GpRegion>(Gdip().GdipCreateRegionHrgn, region);
    }
    // size bytes of data are read; more than the data holds is refused (InvalidParameter).
    bool CreateFromData(std::span<const BYTE> data, size_t size);
    // A separate GDI+ region in target.
    bool Clone(Region& target) const {
        return MakeInto<Gdiplus::GpRegion>(target, Gdip().GdipCloneRegion, native());
    }
    // SetInfinite makes the region cover every point; SetEmpty makes it cover none.
    bool SetInfinite() { return Call(Gdip().GdipSetInfinite, native()); }
    bool SetEmpty() { return Call(Gdip().GdipSetEmpty, native()); }
    // Intersect, the default, keeps only what both share; the other modes unite, exclude, xor,
    // complement or replace.
    bool CombineRect(const RectF& rect, CombineMode mode = CombineModeIntersect) {
        return Call(Gdip().GdipCombineRegionRect, native(), &rect, mode);
    }
    bool CombineRectI(const Rect& rect, CombineMode mode = CombineModeIntersect) {
        return Call(Gdip().GdipCombineRegionRectI, native(), &rect, mode);
    }
    // other is only read; the result lands in this region.
    bool CombineRegion(const Region& other, CombineMode mode = CombineModeIntersect) {
        return Call(Gdip().GdipCombineRegionRegion, native(), other.native(), mode);
    }
    bool CombinePath(const GraphicsPath& path, CombineMode mode = CombineModeIntersect) {
        return Call(Gdip().GdipCombineRegionPath, native(), path.native(), mode);
    }
    // Moves the region by dx and dy without changing its shape.
    bool Translate(float dx, float dy) { return Call(Gdip().GdipTranslateRegion, native(), dx, dy); }
    bool TranslateI(int dx, int dy) { return Call(Gdip().GdipTranslateRegionI, native(), dx, dy); }
    // Applies the full matrix, so rotation and shear change the shape too.
    bool Transform(const Matrix& matrix) { return Call(Gdip().GdipTransformRegion, native(), matrix.native()); }
    // Bounds are measured in the coordinates of the graphics' world transform.
    RectF GetBounds(const DrawingObject* graphics) const {
        return Get<RectF>(Gdip().GdipGetRegionBounds, native(), Graphics(graphics));
    }
    Rect GetBoundsI(const DrawingObject* graphics) const {
        return Get<Rect>(Gdip().GdipGetRegionBoundsI, native(), Graphics(graphics));
    }
    // The byte count GetData needs to hold the whole region; pass it as bufferSize.
    UINT GetDataSize() const { return Get<UINT>(Gdip().GdipGetRegionDataSize, native()); }
    // bufferSize bytes, whatever GDI+ filled; *sizeFilled gets the bytes it used.
    Bytes GetData(UINT bufferSize, UINT* sizeFilled = nullptr) const;
    // A GDI region that the caller deletes; null on failure.
    HRGN GetHRgn(const DrawingObject* graphics) const {
        return Get<HRGN>(Gdip().GdipGetRegionHRgn, native(), Graphics(graphics));
    }
    bool IsEmpty(const DrawingObject* graphics) const {
        return Get<BOOL>(Gdip().GdipIsEmptyRegion, native(), Graphics(graphics)) != FALSE;
    }
    // Infinite holds after Create or SetInfinite until a combine narrows the region.
    bool IsInfinite(const DrawingObject* graphics) const {
        return Get<BOOL>(Gdip().GdipIsInfiniteRegion, native(), Graphics(graphics)) != FALSE;
    }
    bool IsEqual(const Region& other, const DrawingObject* graphics) const {
        return Get<BOOL>(Gdip().GdipIsEqualRegion, native(), other.native(), Graphics(graphics)) != FALSE;
    }
    // Hit tests in the region's own coordinates; e.g. a region made from rect (0, 0, 10, 10)
    // contains (5, 5) but not (15, 5).
    bool IsVisiblePoint(PointF p, const DrawingObject* graphics = nullptr) const {
        return Get<BOOL>(Gdip().GdipIsVisibleRegionPoint, native(), p.X, p.Y, Graphics(graphics)) != FALSE;
    }
    bool IsVisiblePointI(Point p, const DrawingObject* graphics = nullptr) const {
        return Get<BOOL>(Gdip().GdipIsVisibleRegionPointI, native(), p.X, p.Y, Graphics(graphics)) != FALSE;
    }
    // True when any part of the rectangle lies in the region, not only when all of it does.
    bool IsVisibleRect(const RectF& r, const DrawingObject* graphics = nullptr) const {
        return Get<BOOL>(Gdip().GdipIsVisibleRegionRect, native(), r.X, r.Y, r.Width, r.Height,
                         Graphics(graphics)) != FALSE;
    }
    bool IsVisibleRectI(const Rect& r, const DrawingObject* graphics = nullptr) const {
        return Get<BOOL>(Gdip().GdipIsVisibleRegionRectI, native(), r.X, r.Y, r.Width, r.Height,
                         Graphics(graphics)) != FALSE;
    }
    // How many rectangles the region breaks into after the matrix is applied; 0 when the call
    // fails.
    UINT GetScansCount(const Matrix& matrix) const;
    // The scan rectangles; the count (0 on failure, the variable then untouched).
    int GetScans(const Matrix& matrix, std::vector<RectF>& rects) const;
    // As GetScans, with integer rectangles.
    int GetScansI(const Matrix& matrix, std::vector<Rect>& rects) const;

private:
    // Turns a graphics DrawingObject into the handle GDI+ expects; null stays null.
    static Gdiplus::GpGraphics* Graphics(const DrawingObject* g) { return NativeOf<Gdiplus::GpGraphics>(g); }
    // Shared by GetScans and GetScansI: scans is the GDI+ call that fills rectangles of type R.
    template <class R, class ScansFn>
    int GetScanList(const Matrix& matrix, std::vector<R>& rects, ScansFn scans) const;
};

}  // namespace drawing
