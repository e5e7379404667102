// GraphicsOperations: every drawing, state, transform, clip, text and image operation on one GDI+
// graphics context, shared by the graphics context class (Graphics), the DIB canvas (DibCanvas)
// and the bitmap canvas (Canvas). Each is one GDI+ call on context() in the wrapper manner
// (status in LastStatus; bool = Ok, getters give 0 on failure) unless its comment says more.
//
// Eleven operations describe what they draw to a draw hook (see Graphics): DrawString,
// DrawStringW, DrawDriverString, DrawDriverStringW, DrawRectangle, FillRectangle, DrawImageAt,
// DrawImageRect, DrawPath, FillPath and DrawLine. They go through DrawHooked, which draws plainly
// unless a derived class installs a hook.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/brush.h"
#include "drawing/graphics_path.h"
#include "drawing/image_attributes.h"
#include "drawing/matrix.h"
#include "drawing/pen.h"
#include "drawing/region.h"
#include "drawing/text_objects.h"
#include "platform/numbers.h"

namespace drawing {

// Operation codes handed to a draw hook (the toolkit's own painters add further codes).
enum DrawHookCode : int {
    // The numbers are what the hook routine receives as the operation code, so renumbering or
    // reordering changes what existing routines see.
    kHookDrawString = 0,
    kHookDrawStringW = 1,
    kHookDrawDriverString = 2,
    kHookDrawDriverStringW = 3,
    // Codes 4 and 5 and 8 to 10 carry neither text nor image: their text address is 0.
    kHookDrawRectangle = 4,
    kHookFillRectangle = 5,
    // Codes 6 and 7 are the only ones whose hook call comes with an image instead of text.
    kHookDrawImageAt = 6,
    kHookDrawImageRect = 7,
    kHookDrawPath = 8,
    kHookFillPath = 9,
    kHookDrawLine = 10,
};

// Abstract: every operation reaches the context through the single virtual context(), so the same
// members serve each derived context kind, and only the eleven hooked ones route through
// DrawHooked.
class GraphicsOperations {
public:
    // Virtual, so a derived object deleted through a base pointer runs its own destructor.
    virtual ~GraphicsOperations() = default;

    // The native graphics context these operations draw on (null without one).
    Gdiplus::GpGraphics* graphicsNative() const { return context(); }

    // ARGB 0 has zero alpha, so the default clears to fully transparent.
    bool Clear(Argb colour = 0) { return Call(Gdip().GdipGraphicsClear, context(), colour); }
    // FlushIntentionFlush returns without waiting for queued drawing to finish; FlushIntentionSync
    // waits.
    bool Flush(Gdiplus::FlushIntention intention = Gdiplus::FlushIntentionFlush) {
        return Call(Gdip().GdipFlush, context(), intention);
    }
    // Failure gives 0, which is CompositingModeSourceOver, so a failed read looks like a real
    // value; only LastStatus tells them apart.
    Gdiplus::CompositingMode GetCompositingMode() const {
        return Get<Gdiplus::CompositingMode>(Gdip().GdipGetCompositingMode, context());
    }
    bool SetCompositingMode(Gdiplus::CompositingMode mode) {
        return Call(Gdip().GdipSetCompositingMode, context(), mode);
    }
    // Both coordinates come from one call; x and y are always written, 0 when the call wrote
    // nothing.
    bool GetRenderingOrigin(int& x, int& y) const;
    // The rendering origin anchors dither and hatch-brush patterns, so moving it shifts those
    // patterns and not the shapes.
    bool SetRenderingOrigin(int x, int y) { return Call(Gdip().GdipSetRenderingOrigin, context(), x, y); }
    // 0 on failure is CompositingQualityDefault, indistinguishable from a real default except
    // through LastStatus.
    Gdiplus::CompositingQuality GetCompositingQuality() const {
        return Get<Gdiplus::CompositingQuality>(Gdip().GdipGetCompositingQuality, context());
    }
    bool SetCompositingQuality(Gdiplus::CompositingQuality quality) {
        return Call(Gdip().GdipSetCompositingQuality, context(), quality);
    }
    bool SetSmoothingMode(Gdiplus::SmoothingMode mode) { return Call(Gdip().GdipSetSmoothingMode, context(), mode); }
    // 0 on failure is SmoothingModeDefault.
    Gdiplus::SmoothingMode GetSmoothingMode() const {
        return Get<Gdiplus::SmoothingMode>(Gdip().GdipGetSmoothingMode, context());
    }
    bool SetTextRenderingHint(Gdiplus::TextRenderingHint hint) {
        return Call(Gdip().GdipSetTextRenderingHint, context(), hint);
    }
    // 0 on failure is TextRenderingHintSystemDefault.
    Gdiplus::TextRenderingHint GetTextRenderingHint() const {
        return Get<Gdiplus::TextRenderingHint>(Gdip().GdipGetTextRenderingHint, context());
    }
    bool SetInterpolationMode(Gdiplus::InterpolationMode mode) {
        return Call(Gdip().GdipSetInterpolationMode, context(), mode);
    }
    // 0 on failure is InterpolationModeDefault.
    Gdiplus::InterpolationMode GetInterpolationMode() const {
        return Get<Gdiplus::InterpolationMode>(Gdip().GdipGetInterpolationMode, context());
    }
    bool SetPixelOffsetMode(Gdiplus::PixelOffsetMode mode) {
        return Call(Gdip().GdipSetPixelOffsetMode, context(), mode);
    }
    // 0 on failure is PixelOffsetModeDefault.
    Gdiplus::PixelOffsetMode GetPixelOffsetMode() const {
        return Get<Gdiplus::PixelOffsetMode>(Gdip().GdipGetPixelOffsetMode, context());
    }

    bool SetWorldTransform(const Matrix& matrix) {
        return Call(Gdip().GdipSetWorldTransform, context(), matrix.native());
    }
    // Fills the target's own matrix; false when the target holds none.
    bool GetWorldTransform(Matrix& target) const {
        // The check runs first, so a target without a native matrix makes no GDI+ call and leaves
        // LastStatus as it was.
        return target.native() && Call(Gdip().GdipGetWorldTransform, context(), target.native());
    }
    // Back to the identity, so world coordinates equal page coordinates again.
    bool ResetWorldTransform() { return Call(Gdip().GdipResetWorldTransform, context()); }
    // Prepend, the default, applies matrix before the current transform, so it acts in the current
    // local coordinates; Append applies it after, in already transformed coordinates.
    bool MultiplyWorldTransform(const Matrix& matrix, MatrixOrder order = MatrixOrderPrepend) {
        return Call(Gdip().GdipMultiplyWorldTransform, context(), matrix.native(), order);
    }
    // With the default order, a translation of (10, 0) after a 90 degree rotation moves shapes
    // along the rotated x axis.
    bool TranslateWorldTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend) {
        return Call(Gdip().GdipTranslateWorldTransform, context(), dx, dy, order);
    }
    bool ScaleWorldTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend) {
        return Call(Gdip().GdipScaleWorldTransform, context(), sx, sy, order);
    }
    // Combines a translation by center with the scale through CallAboutPoint; the result is that
    // helper's.
    bool ScaleWorldTransformAt(float sx, float sy, PointF center, MatrixOrder order = MatrixOrderPrepend) {
        return CallAboutPoint(Gdip().GdipTranslateWorldTransform, Gdip().GdipScaleWorldTransform, context(),
                              center, order, sx, sy);
    }
    // The angle is in degrees, as GDI+ takes it.
    bool RotateWorldTransform(float angle, MatrixOrder order = MatrixOrderPrepend) {
        return Call(Gdip().GdipRotateWorldTransform, context(), angle, order);
    }
    // Like ScaleWorldTransformAt, but with the rotation as the operation applied about center.
    bool RotateWorldTransformAt(float angle, PointF center, MatrixOrder order = MatrixOrderPrepend) {
        return CallAboutPoint(Gdip().GdipTranslateWorldTransform, Gdip().GdipRotateWorldTransform, context(),
                              center, order, angle);
    }
    // Page unit and page scale together turn world units into device units: at 96 dpi,
    // UnitMillimeter with scale 1 makes one unit about 3.78 pixels.
    bool SetPageUnit(Gdiplus::Unit unit) { return Call(Gdip().GdipSetPageUnit, context(), unit); }
    // 0 on failure is UnitWorld.
    Gdiplus::Unit GetPageUnit() const { return Get<Gdiplus::Unit>(Gdip().GdipGetPageUnit, context()); }
    bool SetPageScale(float scale) { return Call(Gdip().GdipSetPageScale, context(), scale); }
    float GetPageScale() const { return Get<float>(Gdip().GdipGetPageScale, context()); }
    // 0 on failure, never a real resolution, so 0 here signals failure.
    float GetDpiX() const { return Get<float>(Gdip().GdipGetDpiX, context()); }
    float GetDpiY() const { return Get<float>(Gdip().GdipGetDpiY, context()); }
    // The points are transformed in place.
    bool TransformPoints(Gdiplus::CoordinateSpace destination, Gdiplus::CoordinateSpace source,
                         std::span<PointF> points) const {
        // Destination comes before source, as in GDI+: world to device takes
        // (CoordinateSpaceDevice, CoordinateSpaceWorld).
        return Call(Gdip().GdipTransformPoints, context(), destination, source, points.data(), Count(points));
    }
    bool TransformPointsI(Gdiplus::CoordinateSpace destination, Gdiplus::CoordinateSpace source,
                          std::span<Point> points) const {
        return Call(Gdip().GdipTransformPointsI, context(), destination, source, points.data(), Count(points));
    }
    // The colour given when GDI+ fails.
    Argb GetNearestColor(Argb colour) const;
    // A device context for GDI drawing on this context, until ReleaseDC.
    HDC GetDC() const { return Get<HDC>(Gdip().GdipGetDC, context()); }
    // Give back exactly the HDC GetDC returned on this same object before drawing here again with
    // GDI+.
    bool ReleaseDC(HDC dc) const { return Call(Gdip().GdipReleaseDC, context(), dc); }

    // A disc in the pen's colour, its diameter the pen's width truncated plus 0.4, whose bounding
    // square has its top-left corner at (x, y).
    bool DrawPoint(const Pen& pen, float x, float y);
    // Only the corner is converted to float; the disc is the one DrawPoint draws.
    bool DrawPointI(const Pen& pen, int x, int y) { return DrawPoint(pen, float(x), float(y)); }
    bool DrawLine(const Pen& pen, float x1, float y1, float x2, float y2);
    // Not hooked, unlike DrawLine: integer lines bypass any draw hook.
    bool DrawLineI(const Pen& pen, int x1, int y1, int x2, int y2) {
        return Call(Gdip().GdipDrawLineI, context(), pen.native(), x1, y1, x2, y2);
    }
    // Connected segments through consecutive points: n points give n - 1 segments.
    bool DrawLines(const Pen& pen, std::span<const PointF> points) {
        return Call(Gdip().GdipDrawLines, context(), pen.native(), points.data(), Count(points));
    }
    bool DrawLinesI(const Pen& pen, std::span<const Point> points) {
        return Call(Gdip().GdipDrawLinesI, context(), pen.native(), points.data(), Count(points));
    }
    // start and sweep are in degrees, measured clockwise from the x axis, on the ellipse bounded
    // by x, y, width and height.
    bool DrawArc(const Pen& pen, float x, float y, float width, float height, float start, float sweep) {
        return Call(Gdip().GdipDrawArc, context(), pen.native(), x, y, width, height, start, sweep);
    }
    bool DrawArcI(const Pen& pen, int x, int y, int width, int height, float start, float sweep) {
        return Call(Gdip().GdipDrawArcI, context(), pen.native(), x, y, width, height, start, sweep);
    }
    // (x1, y1) and (x4, y4) are the ends; the middle two points are control points the curve leans
    // toward.
    bool DrawBezier(const Pen& pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                    float y4) {
        return Call(Gdip().GdipDrawBezier, context(), pen.native(), x1, y1, x2, y2, x3, y3, x4, y4);
    }
    bool DrawBezierI(const Pen& pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
        return Call(Gdip().GdipDrawBezierI, context(), pen.native(), x1, y1, x2, y2, x3, y3, x4, y4);
    }
    // 3n + 1 points draw n curves, each starting where the last ended: 7 points give 2.
    bool DrawBeziers(const Pen& pen, std::span<const PointF> points) {
        return Call(Gdip().GdipDrawBeziers, context(), pen.native(), points.data(), Count(points));
    }
    bool DrawBeziersI(const Pen& pen, std::span<const Point> points) {
        return Call(Gdip().GdipDrawBeziersI, context(), pen.native(), points.data(), Count(points));
    }
    // Hooked; the integer and multiple forms below are not.
    bool DrawRectangle(const Pen& pen, float x, float y, float width, float height);
    bool DrawRectangleI(const Pen& pen, int x, int y, int width, int height) {
        return Call(Gdip().GdipDrawRectangleI, context(), pen.native(), x, y, width, height);
    }
    // Unhooked, although the single float DrawRectangle is hooked.
    bool DrawRectangles(const Pen& pen, std::span<const RectF> rects) {
        return Call(Gdip().GdipDrawRectangles, context(), pen.native(), rects.data(), Count(rects));
    }
    bool DrawRectanglesI(const Pen& pen, std::span<const Rect> rects) {
        return Call(Gdip().GdipDrawRectanglesI, context(), pen.native(), rects.data(), Count(rects));
    }
    // (x, y) is the top-left corner of the circle's bounding square, diameter its side.
    bool DrawCircle(const Pen& pen, float x, float y, float diameter) {
        return DrawEllipse(pen, x, y, diameter, diameter);
    }
    // Only the corner is integer; the diameter stays float.
    bool DrawCircleI(const Pen& pen, int x, int y, float diameter) {
        return DrawCircle(pen, float(x), float(y), diameter);
    }
    bool DrawEllipse(const Pen& pen, float x, float y, float width, float height) {
        return Call(Gdip().GdipDrawEllipse, context(), pen.native(), x, y, width, height);
    }
    bool DrawEllipseI(const Pen& pen, int x, int y, int width, int height) {
        return Call(Gdip().GdipDrawEllipseI, context(), pen.native(), x, y, width, height);
    }
    // Same angles as DrawArc, with the two radii to the arc's ends drawn as well.
    bool DrawPie(const Pen& pen, float x, float y, float width, float height, float start, float sweep) {
        return Call(Gdip().GdipDrawPie, context(), pen.native(), x, y, width, height, start, sweep);
    }
    bool DrawPieI(const Pen& pen, int x, int y, int width, int height, float start, float sweep) {
        return Call(Gdip().GdipDrawPieI, context(), pen.native(), x, y, width, height, start, sweep);
    }
    // Closes the figure, joining the last point back to the first.
    bool DrawPolygon(const Pen& pen, std::span<const PointF> points) {
        return Call(Gdip().GdipDrawPolygon, context(), pen.native(), points.data(), Count(points));
    }
    bool DrawPolygonI(const Pen& pen, std::span<const Point> points) {
        return Call(Gdip().GdipDrawPolygonI, context(), pen.native(), points.data(), Count(points));
    }
    bool DrawPath(const Pen& pen, const GraphicsPath& path);
    // A cardinal spline through every point, with GDI+'s default tension.
    bool DrawCurve(const Pen& pen, std::span<const PointF> points) {
        return Call(Gdip().GdipDrawCurve, context(), pen.native(), points.data(), Count(points));
    }
    bool DrawCurveI(const Pen& pen, std::span<const Point> points) {
        return Call(Gdip().GdipDrawCurveI, context(), pen.native(), points.data(), Count(points));
    }
    // Tension 0 draws straight segments; larger values bend the curve more.
    bool DrawCurve2(const Pen& pen, std::span<const PointF> points, float tension) {
        return Call(Gdip().GdipDrawCurve2, context(), pen.native(), points.data(), Count(points), tension);
    }
    bool DrawCurve2I(const Pen& pen, std::span<const Point> points, float tension) {
        return Call(Gdip().GdipDrawCurve2I, context(), pen.native(), points.data(), Count(points), tension);
    }
    // offset is the index of the first point drawn from and segments the count of segments: 5
    // points, offset 1 and segments 2 draw from point 1 to point 3, the others still shaping the
    // curve.
    bool DrawCurve3(const Pen& pen, std::span<const PointF> points, int offset, int segments, float tension) {
        return Call(Gdip().GdipDrawCurve3, context(), pen.native(), points.data(), Count(points), offset, segments,
                    tension);
    }
    bool DrawCurve3I(const Pen& pen, std::span<const Point> points, int offset, int segments, float tension) {
        return Call(Gdip().GdipDrawCurve3I, context(), pen.native(), points.data(), Count(points), offset,
                    segments, tension);
    }
    // The spline also runs from the last point back to the first.
    bool DrawClosedCurve(const Pen& pen, std::span<const PointF> points) {
        return Call(Gdip().GdipDrawClosedCurve, context(), pen.native(), points.data(), Count(points));
    }
    bool DrawClosedCurveI(const Pen& pen, std::span<const Point> points) {
        return Call(Gdip().GdipDrawClosedCurveI, context(), pen.native(), points.data(), Count(points));
    }
    bool DrawClosedCurve2(const Pen& pen, std::span<const PointF> points, float tension) {
        return Call(Gdip().GdipDrawClosedCurve2, context(), pen.native(), points.data(), Count(points), tension);
    }
    bool DrawClosedCurve2I(const Pen& pen, std::span<const Point> points, float tension) {
        return Call(Gdip().GdipDrawClosedCurve2I, context(), pen.native(), points.data(), Count(points), tension);
    }

    // Hooked; the integer and multiple forms below are not.
    bool FillRectangle(const Brush& brush, float x, float y, float width, float height);
    bool FillRectangleI(const Brush& brush, int x, int y, int width, int height) {
        return Call(Gdip().GdipFillRectangleI, context(), brush.native(), x, y, width, height);
    }
    // Unhooked, like FillRectanglesI.
    bool FillRectangles(const Brush& brush, std::span<const RectF> rects) {
        return Call(Gdip().GdipFillRectangles, context(), brush.native(), rects.data(), Count(rects));
    }
    bool FillRectanglesI(const Brush& brush, std::span<const Rect> rects) {
        return Call(Gdip().GdipFillRectanglesI, context(), brush.native(), rects.data(), Count(rects));
    }
    // FillModeAlternate fills by crossing parity, so a self-crossing five-point star leaves its
    // centre empty; FillModeWinding fills it.
    bool FillPolygon(const Brush& brush, std::span<const PointF> points, FillMode mode = FillModeAlternate) {
        return Call(Gdip().GdipFillPolygon, context(), brush.native(), points.data(), Count(points), mode);
    }
    bool FillPolygonI(const Brush& brush, std::span<const Point> points, FillMode mode = FillModeAlternate) {
        return Call(Gdip().GdipFillPolygonI, context(), brush.native(), points.data(), Count(points), mode);
    }
    // Same corner and diameter convention as DrawCircle.
    bool FillCircle(const Brush& brush, float x, float y, float diameter) {
        return FillEllipse(brush, x, y, diameter, diameter);
    }
    bool FillCircleI(const Brush& brush, int x, int y, float diameter) {
        return FillCircle(brush, float(x), float(y), diameter);
    }
    bool FillEllipse(const Brush& brush, float x, float y, float width, float height) {
        return Call(Gdip().GdipFillEllipse, context(), brush.native(), x, y, width, height);
    }
    bool FillEllipseI(const Brush& brush, int x, int y, int width, int height) {
        return Call(Gdip().GdipFillEllipseI, context(), brush.native(), x, y, width, height);
    }
    bool FillPie(const Brush& brush, float x, float y, float width, float height, float start, float sweep) {
        return Call(Gdip().GdipFillPie, context(), brush.native(), x, y, width, height, start, sweep);
    }
    bool FillPieI(const Brush& brush, int x, int y, int width, int height, float start, float sweep) {
        return Call(Gdip().GdipFillPieI, context(), brush.native(), x, y, width, height, start, sweep);
    }
    bool FillPath(const Brush& brush, const GraphicsPath& path);
    bool FillClosedCurve(const Brush& brush, std::span<const PointF> points) {
        return Call(Gdip().GdipFillClosedCurve, context(), brush.native(), points.data(), Count(points));
    }
    bool FillClosedCurve2(const Brush& brush, std::span<const PointF> points, float tension,
                          FillMode mode = FillModeAlternate) {
        return Call(Gdip().GdipFillClosedCurve2, context(), brush.native(), points.data(), Count(points), tension,
                    mode);
    }
    bool FillClosedCurveI(const Brush& brush, std::span<const Point> points) {
        return Call(Gdip().GdipFillClosedCurveI, context(), brush.native(), points.data(), Count(points));
    }
    bool FillClosedCurve2I(const Brush& brush, std::span<const Point> points, float tension,
                           FillMode mode = FillModeAlternate) {
        return Call(Gdip().GdipFillClosedCurve2I, context(), brush.native(), points.data(), Count(points),
                    tension, mode);
    }
    // Fills whatever area the region holds; unhooked.
    bool FillRegion(const Brush& brush, const Region& region) {
        return Call(Gdip().GdipFillRegion, context(), brush.native(), region.native());
    }

    // Text is ANSI; the W forms take UTF-16, used up to its first zero. An omitted layout is all
    // zero (no wrapping), an omitted format none.
    bool DrawString(const std::string& text, const Font& font, const Brush& brush, const RectF& layout = RectF(),
                    const StringFormat* format = nullptr);
    // The hook receives this wstring's own address; the text counts only up to its first zero.
    bool DrawStringW(const std::wstring& text, const Font& font, const Brush& brush,
                     const RectF& layout = RectF(), const StringFormat* format = nullptr);
    // bounds receives GDI+'s bounding box.
    bool MeasureString(const std::string& text, const Font& font, const RectF& layout, const StringFormat* format,
                       RectF& bounds) const {
        // Converted with TextToWideZ, the conversion DrawString uses, so the measured text is the
        // drawn text.
        return MeasureStringW(TextToWideZ(text), font, layout, format, bounds);
    }
    bool MeasureStringW(const std::wstring& text, const Font& font, const RectF& layout,
                        const StringFormat* format, RectF& bounds) const;
    // count regions, one per character range of the format; regions becomes count new Region
    // objects on success and is left alone on failure (count < 1: InvalidParameter).
    bool MeasureCharacterRanges(const std::string& text, const Font& font, const RectF& layout,
                                const StringFormat& format, int count, std::vector<Region>& regions) const {
        // Same conversion as MeasureString; the count check and regions handling are in the wide
        // form.
        return MeasureCharacterRangesW(TextToWideZ(text), font, layout, format, count, regions);
    }
    bool MeasureCharacterRangesW(const std::wstring& text, const Font& font, const RectF& layout,
                                 const StringFormat& format, int count, std::vector<Region>& regions) const;
    // One glyph position per character; flags 1 = DriverStringOptionsCmapLookup.
    bool DrawDriverString(const std::string& text, const Font& font, const Brush& brush,
                          std::span<const PointF> positions, int flags = Gdiplus::DriverStringOptionsCmapLookup,
                          const Matrix* matrix = nullptr);
    // Positions are checked against the wide text's length before drawing; too few refuse the draw
    // with InvalidParameter.
    bool DrawDriverStringW(const std::wstring& text, const Font& font, const Brush& brush,
                           std::span<const PointF> positions, int flags = Gdiplus::DriverStringOptionsCmapLookup,
                           const Matrix* matrix = nullptr);
    // GDI+ takes contrast values from 0 to 12.
    bool SetTextContrast(UINT contrast) { return Call(Gdip().GdipSetTextContrast, context(), contrast); }
    UINT GetTextContrast() const { return Get<UINT>(Gdip().GdipGetTextContrast, context()); }

    // Images (a Bitmap or a Canvas). The whole image in its own size at (x, y).
    bool DrawImageAt(const Bitmap& image, float x = 0, float y = 0, Gdiplus::Unit unit = Gdiplus::UnitPixel,
                     const ImageAttributes* attributes = nullptr);
    bool DrawImageAtI(const Bitmap& image, int x = 0, int y = 0, Gdiplus::Unit unit = Gdiplus::UnitPixel,
                      const ImageAttributes* attributes = nullptr);
    // Unhooked, and unlike DrawImageAt it gives GDI+ no destination size, unit or attributes.
    bool DrawImage(const Bitmap& image, float x = 0, float y = 0) {
        return Call(Gdip().GdipDrawImage, context(), image.image(), x, y);
    }
    bool DrawImageI(const Bitmap& image, int x = 0, int y = 0) {
        return Call(Gdip().GdipDrawImageI, context(), image.image(), x, y);
    }
    // cached: any object that holds a GDI+ cached bitmap; x and y are truncated toward zero.
    bool DrawCachedBitmap(const DrawingObject& cached, float x = 0, float y = 0) {
        // Coordinates truncate toward zero, so (2.9, -2.9) draws at (2, -2).
        return Call(Gdip().GdipDrawCachedBitmap, context(), NativeOf<Gdiplus::GpCachedBitmap>(&cached),
                    TruncateToInt(x), TruncateToInt(y));
    }
    // The whole image into (x, y, width, height); an omitted size is the image's.
    bool DrawImageRect(const Bitmap& image, float x, float y, std::optional<float> width = std::nullopt,
                       std::optional<float> height = std::nullopt, Gdiplus::Unit unit = Gdiplus::UnitPixel,
                       const ImageAttributes* attributes = nullptr);
    // Unhooked integer twin of DrawImageRect.
    bool DrawImageRectI(const Bitmap& image, int x, int y, std::optional<int> width = std::nullopt,
                        std::optional<int> height = std::nullopt, Gdiplus::Unit unit = Gdiplus::UnitPixel,
                        const ImageAttributes* attributes = nullptr);
    // The whole image; a size given alone sets the other by the image's aspect.
    bool DrawImageScaled(const Bitmap& image, float x, float y, std::optional<float> width = std::nullopt,
                         std::optional<float> height = std::nullopt, Gdiplus::Unit unit = Gdiplus::UnitPixel,
                         const ImageAttributes* attributes = nullptr);
    // Unhooked; sizes are truncated to integers after scaling.
    bool DrawImageScaledI(const Bitmap& image, int x, int y, std::optional<int> width = std::nullopt,
                          std::optional<int> height = std::nullopt, Gdiplus::Unit unit = Gdiplus::UnitPixel,
                          const ImageAttributes* attributes = nullptr);
    // Onto the parallelogram of the upper-left, upper-right and lower-left corners given.
    bool DrawImagePoints(const Bitmap& image, float x1, float y1, float x2, float y2, float x3, float y3,
                         Gdiplus::Unit unit = Gdiplus::UnitPixel, const ImageAttributes* attributes = nullptr);
    bool DrawImagePointsI(const Bitmap& image, int x1, int y1, int x2, int y2, int x3, int y3,
                          Gdiplus::Unit unit = Gdiplus::UnitPixel, const ImageAttributes* attributes = nullptr);
    // Draws the source part (srcX, srcY, srcWidth, srcHeight) with its upper-left corner at (x,
    // y); no attributes are taken.
    bool DrawImagePointRect(const Bitmap& image, float x, float y, float srcX, float srcY, float srcWidth,
                            float srcHeight, Gdiplus::Unit unit = Gdiplus::UnitPixel) {
        return Call(Gdip().GdipDrawImagePointRect, context(), image.image(), x, y, srcX, srcY, srcWidth, srcHeight,
                    unit);
    }
    bool DrawImagePointRectI(const Bitmap& image, int x, int y, int srcX, int srcY, int srcWidth, int srcHeight,
                             Gdiplus::Unit unit = Gdiplus::UnitPixel) {
        return Call(Gdip().GdipDrawImagePointRectI, context(), image.image(), x, y, srcX, srcY, srcWidth,
                    srcHeight, unit);
    }
    // The part (srcX, srcY, width, height) of the image in its own size at (x, y).
    bool DrawImagePart(const Bitmap& image, float x, float y, float srcX, float srcY, float width, float height,
                       Gdiplus::Unit unit = Gdiplus::UnitPixel, const ImageAttributes* attributes = nullptr) {
        // Source and destination share width and height, so the part is copied at 1:1: x 10, y 10,
        // srcX 32, srcY 0 and 16x16 copy the third 16-pixel tile of the first row to (10, 10).
        return DrawImageRectRect(image, RectF(x, y, width, height), RectF(srcX, srcY, width, height), unit,
                                 attributes);
    }
    bool DrawImagePartI(const Bitmap& image, int x, int y, int srcX, int srcY, int width, int height,
                        Gdiplus::Unit unit = Gdiplus::UnitPixel, const ImageAttributes* attributes = nullptr) {
        return DrawImageRectRectI(image, Rect(x, y, width, height), Rect(srcX, srcY, width, height), unit,
                                  attributes);
    }
    // Core of the float image forms; unhooked, so hooked forms call it from inside their drawing
    // lambda.
    bool DrawImageRectRect(const Bitmap& image, const RectF& dest, const RectF& src,
                           Gdiplus::Unit unit = Gdiplus::UnitPixel, const ImageAttributes* attributes = nullptr);
    bool DrawImageRectRectI(const Bitmap& image, const Rect& dest, const Rect& src,
                            Gdiplus::Unit unit = Gdiplus::UnitPixel, const ImageAttributes* attributes = nullptr);
    // The three points are the upper-left, upper-right and lower-left corners of the destination.
    bool DrawImagePointsRect(const Bitmap& image, const std::array<PointF, 3>& points, const RectF& src,
                             Gdiplus::Unit unit = Gdiplus::UnitPixel, const ImageAttributes* attributes = nullptr);
    bool DrawImagePointsRectI(const Bitmap& image, const std::array<Point, 3>& points, const Rect& src,
                              Gdiplus::Unit unit = Gdiplus::UnitPixel, const ImageAttributes* attributes = nullptr);

    // Metafile records played through a routine; metafile: any object that holds a GDI+ metafile.
    using MetafileRoutine = Gdiplus::EnumerateMetafileProc;
    // Places the metafile's upper-left corner at dest at its own size.
    bool EnumerateMetafileDestPoint(const DrawingObject& metafile, PointF dest, MetafileRoutine routine,
                                    void* data = nullptr, const ImageAttributes* attributes = nullptr);
    bool EnumerateMetafileDestPointI(const DrawingObject& metafile, Point dest, MetafileRoutine routine,
                                     void* data = nullptr, const ImageAttributes* attributes = nullptr);
    bool EnumerateMetafileDestPoints(const DrawingObject& metafile, std::span<const PointF> dest,
                                     MetafileRoutine routine, void* data = nullptr,
                                     const ImageAttributes* attributes = nullptr);
    bool EnumerateMetafileDestPointsI(const DrawingObject& metafile, std::span<const Point> dest,
                                      MetafileRoutine routine, void* data = nullptr,
                                      const ImageAttributes* attributes = nullptr);
    bool EnumerateMetafileDestRect(const DrawingObject& metafile, const RectF& dest, MetafileRoutine routine,
                                   void* data = nullptr, const ImageAttributes* attributes = nullptr);
    bool EnumerateMetafileDestRectI(const DrawingObject& metafile, const Rect& dest, MetafileRoutine routine,
                                    void* data = nullptr, const ImageAttributes* attributes = nullptr);
    bool EnumerateMetafileSrcRectDestPoint(const DrawingObject& metafile, PointF dest, const RectF& src,
                                           Gdiplus::Unit srcUnit, MetafileRoutine routine, void* data = nullptr,
                                           const ImageAttributes* attributes = nullptr);
    bool EnumerateMetafileSrcRectDestPointI(const DrawingObject& metafile, Point dest, const Rect& src,
                                            Gdiplus::Unit srcUnit, MetafileRoutine routine, void* data = nullptr,
                                            const ImageAttributes* attributes = nullptr);
    bool EnumerateMetafileSrcRectDestPoints(const DrawingObject& metafile, std::span<const PointF> dest,
                                            const RectF& src, Gdiplus::Unit srcUnit, MetafileRoutine routine,
                                            void* data = nullptr, const ImageAttributes* attributes = nullptr);
    bool EnumerateMetafileSrcRectDestPointsI(const DrawingObject& metafile, std::span<const Point> dest,
                                             const Rect& src, Gdiplus::Unit srcUnit, MetafileRoutine routine,
                                             void* data = nullptr, const ImageAttributes* attributes = nullptr);
    bool EnumerateMetafileSrcRectDestRect(const DrawingObject& metafile, const RectF& dest, const RectF& src,
                                          Gdiplus::Unit srcUnit, MetafileRoutine routine, void* data = nullptr,
                                          const ImageAttributes* attributes = nullptr);
    bool EnumerateMetafileSrcRectDestRectI(const DrawingObject& metafile, const Rect& dest, const Rect& src,
                                           Gdiplus::Unit srcUnit, MetafileRoutine routine, void* data = nullptr,
                                           const ImageAttributes* attributes = nullptr);

    // Clipping (an omitted combine mode replaces the clip).
    bool SetClip(const GraphicsOperations& other, CombineMode mode = Gdiplus::CombineModeReplace) {
        // Takes the other context's current clip and combines it with this one by mode; other is
        // only read.
        return Call(Gdip().GdipSetClipGraphics, context(), other.context(), mode);
    }
    bool SetClipPath(const GraphicsPath& path, CombineMode mode = Gdiplus::CombineModeReplace) {
        return Call(Gdip().GdipSetClipPath, context(), path.native(), mode);
    }
    // With CombineModeIntersect, repeated calls narrow the clip to the overlap of every rectangle
    // given.
    bool SetClipRect(float x, float y, float width, float height, CombineMode mode = Gdiplus::CombineModeReplace) {
        return Call(Gdip().GdipSetClipRect, context(), x, y, width, height, mode);
    }
    bool SetClipRectI(int x, int y, int width, int height, CombineMode mode = Gdiplus::CombineModeReplace) {
        return Call(Gdip().GdipSetClipRectI, context(), x, y, width, height, mode);
    }
    bool SetClipRegion(const Region& region, CombineMode mode = Gdiplus::CombineModeReplace) {
        return Call(Gdip().GdipSetClipRegion, context(), region.native(), mode);
    }
    bool SetClipHrgn(HRGN region, CombineMode mode = Gdiplus::CombineModeReplace) {
        return Call(Gdip().GdipSetClipHrgn, context(), region, mode);
    }
    // Back to an infinite clip, so nothing is clipped.
    bool ResetClip() { return Call(Gdip().GdipResetClip, context()); }
    // Moves the clip by (dx, dy) in world units without changing its shape.
    bool TranslateClip(float dx, float dy) { return Call(Gdip().GdipTranslateClip, context(), dx, dy); }
    bool TranslateClipI(int dx, int dy) { return Call(Gdip().GdipTranslateClipI, context(), dx, dy); }
    // Fills the target's own region; false when the target holds none.
    bool GetClip(Region& target) const {
        // Same short-circuit as GetWorldTransform: no native region means no GDI+ call and
        // LastStatus untouched.
        return target.native() && Call(Gdip().GdipGetClip, context(), target.native());
    }
    // A failed call gives the all-zero rectangle Get returns on failure.
    RectF GetClipBounds() const { return Get<RectF>(Gdip().GdipGetClipBounds, context()); }
    Rect GetClipBoundsI() const { return Get<Rect>(Gdip().GdipGetClipBoundsI, context()); }
    // The clip intersected with the device's visible area, so it can be smaller than
    // GetClipBounds.
    RectF GetVisibleClipBounds() const { return Get<RectF>(Gdip().GdipGetVisibleClipBounds, context()); }
    Rect GetVisibleClipBoundsI() const { return Get<Rect>(Gdip().GdipGetVisibleClipBoundsI, context()); }
    // A failed call yields BOOL 0 and so reads as not empty.
    bool IsClipEmpty() const { return Get<BOOL>(Gdip().GdipIsClipEmpty, context()) != FALSE; }
    bool IsVisibleClipEmpty() const { return Get<BOOL>(Gdip().GdipIsVisibleClipEmpty, context()) != FALSE; }
    // A failed call reads as not visible, the same as a point outside the clip.
    bool IsVisiblePoint(float x, float y) const {
        return Get<BOOL>(Gdip().GdipIsVisiblePoint, context(), x, y) != FALSE;
    }
    bool IsVisiblePointI(int x, int y) const { return Get<BOOL>(Gdip().GdipIsVisiblePointI, context(), x, y) != FALSE; }
    bool IsVisibleRect(float x, float y, float width, float height) const {
        return Get<BOOL>(Gdip().GdipIsVisibleRect, context(), x, y, width, height) != FALSE;
    }
    bool IsVisibleRectI(int x, int y, int width, int height) const {
        return Get<BOOL>(Gdip().GdipIsVisibleRectI, context(), x, y, width, height) != FALSE;
    }

    // Pair each state with Restore; restoring an earlier state also drops the states saved after
    // it.
    Gdiplus::GraphicsState Save() const { return Get<Gdiplus::GraphicsState>(Gdip().GdipSaveGraphics, context()); }
    bool Restore(Gdiplus::GraphicsState state) { return Call(Gdip().GdipRestoreGraphics, context(), state); }
    // Maps src onto dest, in unit, for drawing inside the container; close containers with
    // EndContainer in the reverse order of opening.
    Gdiplus::GraphicsContainer BeginContainer(const RectF& dest, const RectF& src,
                                              Gdiplus::Unit unit = Gdiplus::UnitWorld) {
        return Get<Gdiplus::GraphicsContainer>(Gdip().GdipBeginContainer, context(), &dest, &src, unit);
    }
    Gdiplus::GraphicsContainer BeginContainerI(const Rect& dest, const Rect& src,
                                               Gdiplus::Unit unit = Gdiplus::UnitWorld) {
        return Get<Gdiplus::GraphicsContainer>(Gdip().GdipBeginContainerI, context(), &dest, &src, unit);
    }
    // A container with no mapping; later state changes stay inside it until EndContainer.
    Gdiplus::GraphicsContainer BeginContainer2() {
        return Get<Gdiplus::GraphicsContainer>(Gdip().GdipBeginContainer2, context());
    }
    bool EndContainer(Gdiplus::GraphicsContainer state) { return Call(Gdip().GdipEndContainer, context(), state); }
    // Adds the bytes as a comment record when this context is recording a metafile; the size is
    // cast to UINT.
    bool Comment(std::span<const std::uint8_t> data) {
        return Call(Gdip().GdipComment, context(), static_cast<UINT>(data.size()), data.data());
    }

protected:
    // Protected, so the class exists only as the base of a derived context.
    GraphicsOperations() = default;
    // Copying is protected so only derived classes copy, and a bare GraphicsOperations cannot be
    // sliced off one.
    GraphicsOperations(const GraphicsOperations&) = default;
    GraphicsOperations& operator=(const GraphicsOperations&) = default;

    // Each operation reads this once per call; it may return null when the derived object holds no
    // context.
    virtual Gdiplus::GpGraphics* context() const = 0;

    // What a hooked operation tells its hook: the operation code, its integers (built only when
    // a hook will see them) and its text or image address (the image encoded as PNG, valid until
    // the hook returns).
    struct HookedDraw {
        // The code the hook routine receives, one of the eleven above.
        DrawHookCode code;
        // Run only when a hook reads it, so the truncated copies of points, paths and layouts are
        // skipped when no hook is called.
        std::function<std::vector<std::int32_t>()> arguments;
        // 0 when the operation has no text; otherwise an ANSI or UTF-16 address, told apart by
        // code.
        std::uintptr_t text = 0;
        // Set only by DrawImageAt and DrawImageRect; null for the other nine operations.
        const Bitmap* image = nullptr;
    };
    // Draws through draw(), which makes the GDI+ call. Here: just draws.
    virtual bool DrawHooked(const HookedDraw& what, const std::function<bool()>& draw);
};

}  // namespace drawing
