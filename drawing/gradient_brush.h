// Gradient brushes: colours blended along a line (LinearGradientBrush) or from a centre out to
// the boundary of a path or polygon (PathGradientBrush).
#pragma once

#include <vector>

#include "drawing/brush.h"
#include "drawing/graphics_path.h"

namespace drawing {

// Blend and preset-blend arrays go to GDI+ with the count of the first array; a second array of
// another length is refused (InvalidParameter) rather than read past its end.
bool SameLength(std::size_t first, std::size_t second);

// Its second base is bound to the line-gradient transform calls (get, set, reset, multiply,
// translate, scale, rotate), so transform methods act on line() like every other member here.
class LinearGradientBrush
    : public Brush,
      public TransformOperations<LinearGradientBrush, Gdiplus::GpLineGradient, &GdiplusApi::GdipGetLineTransform,
                                 &GdiplusApi::GdipSetLineTransform, &GdiplusApi::GdipResetLineTransform,
                                 &GdiplusApi::GdipMultiplyLineTransform, &GdiplusApi::GdipTranslateLineTransform,
                                 &GdiplusApi::GdipScaleLineTransform, &GdiplusApi::GdipRotateLineTransform> {
public:
    LinearGradientBrush() = default;
    // The copy constructor is explicit, so a copy must be written directly, as in
    // LinearGradientBrush b(a); passing by value or copy-initialising is rejected. Because a move
    // assignment is declared, there is no copy assignment.
    explicit LinearGradientBrush(const LinearGradientBrush&) = default;
    LinearGradientBrush(LinearGradientBrush&&) noexcept = default;
    LinearGradientBrush& operator=(LinearGradientBrush&&) noexcept = default;

    // Every member hands this pointer to GDI+ as the brush to work on.
    Gdiplus::GpLineGradient* line() const { return Native<Gdiplus::GpLineGradient>(); }

    // Every creation tiles (wrap mode 0); SetWrapMode changes it afterwards.
    bool Create(PointF p1, PointF p2, Argb colour1, Argb colour2) {
        // The points go by the address of these by-value copies.
        return CreateInto<Gdiplus::GpLineGradient>(Gdip().GdipCreateLineBrush, &p1, &p2, colour1, colour2,
                                                   WrapModeTile);
    }
    // Integer-point form of Create, also tiling.
    bool CreateI(Point p1, Point p2, Argb colour1, Argb colour2) {
        return CreateInto<Gdiplus::GpLineGradient>(Gdip().GdipCreateLineBrushI, &p1, &p2, colour1, colour2,
                                                   WrapModeTile);
    }
    // Fills the rectangle with the gradient; mode picks its direction, horizontal unless given.
    bool CreateFromRect(const RectF& rect, Argb colour1, Argb colour2,
                        Gdiplus::LinearGradientMode mode = Gdiplus::LinearGradientModeHorizontal) {
        return CreateInto<Gdiplus::GpLineGradient>(Gdip().GdipCreateLineBrushFromRect, &rect, colour1, colour2,
                                                   mode, WrapModeTile);
    }
    bool CreateFromRectI(const Rect& rect, Argb colour1, Argb colour2,
                         Gdiplus::LinearGradientMode mode = Gdiplus::LinearGradientModeHorizontal) {
        return CreateInto<Gdiplus::GpLineGradient>(Gdip().GdipCreateLineBrushFromRectI, &rect, colour1, colour2,
                                                   mode, WrapModeTile);
    }
    // angle sets the gradient direction; angleScalable is narrowed to a Win32 BOOL for the flat
    // call.
    bool CreateFromRectWithAngle(const RectF& rect, Argb colour1, Argb colour2, float angle,
                                 bool angleScalable = false) {
        return CreateInto<Gdiplus::GpLineGradient>(Gdip().GdipCreateLineBrushFromRectWithAngle, &rect, colour1,
                                                   colour2, angle, BOOL(angleScalable), WrapModeTile);
    }
    // Integer-rectangle form of CreateFromRectWithAngle.
    bool CreateFromRectWithAngleI(const Rect& rect, Argb colour1, Argb colour2, float angle,
                                  bool angleScalable = false) {
        return CreateInto<Gdiplus::GpLineGradient>(Gdip().GdipCreateLineBrushFromRectWithAngleI, &rect, colour1,
                                                   colour2, angle, BOOL(angleScalable), WrapModeTile);
    }
    // Reads both end colours with one GDI+ call into a zeroed pair.
    bool GetColors(Argb& colour1, Argb& colour2) const;
    bool SetColors(Argb colour1, Argb colour2) { return Call(Gdip().GdipSetLineColors, line(), colour1, colour2); }
    RectF GetRect() const { return Get<RectF>(Gdip().GdipGetLineRect, line()); }
    Rect GetRectI() const { return Get<Rect>(Gdip().GdipGetLineRectI, line()); }
    bool SetGammaCorrection(bool on) { return Call(Gdip().GdipSetLineGammaCorrection, line(), BOOL(on)); }
    // Returns the raw BOOL, unlike the bool that SetGammaCorrection takes.
    BOOL GetGammaCorrection() const { return Get<BOOL>(Gdip().GdipGetLineGammaCorrection, line()); }
    bool SetBlend(const std::vector<float>& factors, const std::vector<float>& positions);
    // Resizes both vectors to the brush's blend count and returns that count; returns 0, with the
    // vectors untouched, when the count cannot be read.
    int GetBlend(std::vector<float>& factors, std::vector<float>& positions) const;
    // The count alone, for callers that size arrays themselves.
    int GetBlendCount() const { return Get<INT>(Gdip().GdipGetLineBlendCount, line()); }
    bool SetPresetBlend(const std::vector<Argb>& colours, const std::vector<float>& positions);
    // Like GetBlend, but the colours arrive as Argb through the same read-count, size, then fill
    // sequence.
    int GetPresetBlend(std::vector<Argb>& colours, std::vector<float>& positions) const;
    // Both of these blends are described by two numbers rather than by arrays.
    bool SetSigmaBlend(float focus, float scale) { return Call(Gdip().GdipSetLineSigmaBlend, line(), focus, scale); }
    bool SetLinearBlend(float focus, float scale) { return Call(Gdip().GdipSetLineLinearBlend, line(), focus, scale); }
    WrapMode GetWrapMode() const { return Get<WrapMode>(Gdip().GdipGetLineWrapMode, line()); }
    // Overrides the tiling that every Create sets.
    bool SetWrapMode(WrapMode wrap) { return Call(Gdip().GdipSetLineWrapMode, line(), wrap); }
};

// Bound to the path-gradient transform calls in the same way as LinearGradientBrush, acting on
// gradient().
class PathGradientBrush
    : public Brush,
      public TransformOperations<PathGradientBrush, Gdiplus::GpPathGradient,
                                 &GdiplusApi::GdipGetPathGradientTransform, &GdiplusApi::GdipSetPathGradientTransform,
                                 &GdiplusApi::GdipResetPathGradientTransform,
                                 &GdiplusApi::GdipMultiplyPathGradientTransform,
                                 &GdiplusApi::GdipTranslatePathGradientTransform,
                                 &GdiplusApi::GdipScalePathGradientTransform,
                                 &GdiplusApi::GdipRotatePathGradientTransform> {
public:
    PathGradientBrush() = default;
    // Same copy rules as LinearGradientBrush: explicit copy constructor and no copy assignment.
    explicit PathGradientBrush(const PathGradientBrush&) = default;
    PathGradientBrush(PathGradientBrush&&) noexcept = default;
    PathGradientBrush& operator=(PathGradientBrush&&) noexcept = default;

    // The native path-gradient handle that every member passes to GDI+.
    Gdiplus::GpPathGradient* gradient() const { return Native<Gdiplus::GpPathGradient>(); }

    // The polygon's points; clamps (wrap mode 4) unless told otherwise.
    bool Create(const std::vector<PointF>& points, WrapMode wrap = Gdiplus::WrapModeClamp) {
        // The point count is the vector's own size, so every point in it becomes part of the
        // polygon.
        return CreateInto<Gdiplus::GpPathGradient>(Gdip().GdipCreatePathGradient, points.data(), Count(points), wrap);
    }
    // Integer-point form of Create, with the same clamp default.
    bool CreateI(const std::vector<Point>& points, WrapMode wrap = Gdiplus::WrapModeClamp) {
        return CreateInto<Gdiplus::GpPathGradient>(Gdip().GdipCreatePathGradientI, points.data(), Count(points),
                                                   wrap);
    }
    // Takes the shape from an existing path's native handle; no wrap mode is passed here.
    bool CreateFromPath(const GraphicsPath& path) {
        return CreateInto<Gdiplus::GpPathGradient>(Gdip().GdipCreatePathGradientFromPath, path.native());
    }
    Argb GetCenterColor() const { return Get<Gdiplus::ARGB>(Gdip().GdipGetPathGradientCenterColor, gradient()); }
    bool SetCenterColor(Argb colour) { return Call(Gdip().GdipSetPathGradientCenterColor, gradient(), colour); }
    int GetPointCount() const { return Get<INT>(Gdip().GdipGetPathGradientPointCount, gradient()); }
    // Size the vector with this before GetSurroundColorsWithCount, since that call never asks for
    // more colours than the vector holds.
    int GetSurroundColorCount() const { return Get<INT>(Gdip().GdipGetPathGradientSurroundColorCount, gradient()); }
    // count: the array's capacity on entry (at most its size is used), the colours written on return.
    bool GetSurroundColorsWithCount(std::vector<Argb>& colours, int& count) const;
    // count: how many colours to set (all when null; at most the array's size); GDI+ writes back
    // how many it took.
    bool SetSurroundColorsWithCount(const std::vector<Argb>& colours, int* count = nullptr);
    // Fills the given path's own native path; false when it holds none.
    bool GetPath(GraphicsPath& path) const {
        // The && stops before GDI+ when the path has no native handle, so no call is made with
        // null.
        return path.native() && Call(Gdip().GdipGetPathGradientPath, gradient(), path.native());
    }
    // Identical to GetPath.
    bool GetPath2(GraphicsPath& path) const { return GetPath(path); }
    PointF GetCenterPoint() const { return Get<PointF>(Gdip().GdipGetPathGradientCenterPoint, gradient()); }
    Point GetCenterPointI() const { return Get<Point>(Gdip().GdipGetPathGradientCenterPointI, gradient()); }
    // The point goes by the address of this by-value copy.
    bool SetCenterPoint(PointF p) { return Call(Gdip().GdipSetPathGradientCenterPoint, gradient(), &p); }
    bool SetCenterPointI(Point p) { return Call(Gdip().GdipSetPathGradientCenterPointI, gradient(), &p); }
    // Bounds as floats; GetRectI gives them as integers.
    RectF GetRect() const { return Get<RectF>(Gdip().GdipGetPathGradientRect, gradient()); }
    Rect GetRectI() const { return Get<Rect>(Gdip().GdipGetPathGradientRectI, gradient()); }
    bool SetGammaCorrection(bool on) { return Call(Gdip().GdipSetPathGradientGammaCorrection, gradient(), BOOL(on)); }
    BOOL GetGammaCorrection() const { return Get<BOOL>(Gdip().GdipGetPathGradientGammaCorrection, gradient()); }
    bool SetBlend(const std::vector<float>& factors, const std::vector<float>& positions);
    int GetBlend(std::vector<float>& factors, std::vector<float>& positions) const;
    // Counts for sizing; GetBlend and GetPresetBlend query their counts again themselves.
    int GetBlendCount() const { return Get<INT>(Gdip().GdipGetPathGradientBlendCount, gradient()); }
    int GetPresetBlendCount() const { return Get<INT>(Gdip().GdipGetPathGradientPresetBlendCount, gradient()); }
    // Both outputs are zeroed before the query.
    bool GetFocusScales(float& x, float& y) const;
    bool SetFocusScales(float x, float y) { return Call(Gdip().GdipSetPathGradientFocusScales, gradient(), x, y); }
    bool SetPresetBlend(const std::vector<Argb>& colours, const std::vector<float>& positions);
    int GetPresetBlend(std::vector<Argb>& colours, std::vector<float>& positions) const;
    // Builds the blend from two numbers instead of the arrays SetBlend takes.
    bool SetSigmaBlend(float focus, float scale) {
        return Call(Gdip().GdipSetPathGradientSigmaBlend, gradient(), focus, scale);
    }
    bool SetLinearBlend(float focus, float scale) {
        return Call(Gdip().GdipSetPathGradientLinearBlend, gradient(), focus, scale);
    }
    WrapMode GetWrapMode() const { return Get<WrapMode>(Gdip().GdipGetPathGradientWrapMode, gradient()); }
    // Overrides the wrap mode chosen by Create; CreateFromPath passes none.
    bool SetWrapMode(WrapMode wrap) { return Call(Gdip().GdipSetPathGradientWrapMode, gradient(), wrap); }
};

}  // namespace drawing
