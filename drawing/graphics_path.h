// GraphicsPath: a GDI+ path of figures (lines, arcs, curves, shapes, text outlines).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "drawing/drawing_object.h"
#include "drawing/matrix.h"

namespace drawing {

using Gdiplus::FillMode;
using Gdiplus::FillModeAlternate;

// Largest distance allowed between a curve and the line segments that replace it when Flatten,
// Widen, WindingModeOutline or Warp turn curves into lines; smaller values give more segments.
inline constexpr float kDefaultFlatness = 0.25f;

// A path's points and types side by side, as GetData fills them: points[i] and types[i] describe
// the same point.
struct PathData {
    // Count as read from GDI+; the vectors hold max(count, 0) entries, so a negative count leaves
    // them empty.
    int count = 0;
    std::vector<PointF> points;
    Bytes types;  // one GDI+ path point type per point
};

// Graphics, pens, font families and string formats are passed as their DrawingObject; null
// passes no object.
class GraphicsPath : public NativeObject<Gdiplus::GpPath, &GdiplusApi::GdipDeletePath> {
public:
    GraphicsPath() = default;
    // Being explicit, this constructor allows only direct copies such as GraphicsPath b(a), not
    // copy-initialisation or passing by value. Copy assignment is implicitly deleted because a
    // move assignment is declared; Clone gives target its own copy of the GDI+ path.
    explicit GraphicsPath(const GraphicsPath&) = default;
    GraphicsPath(GraphicsPath&&) noexcept = default;
    GraphicsPath& operator=(GraphicsPath&&) noexcept = default;


    bool Delete() { return ReleaseNative(); }
    // Create, the CreateFromPoints overloads and Clone place a GDI+ path in an object; the other
    // members pass native() to GDI+ and act on that path.
    bool Create(FillMode mode = FillModeAlternate) {
        return CreateInto<Gdiplus::GpPath>(Gdip().GdipCreatePath, mode);
    }
    // Points and types must be as many; otherwise nothing is created (InvalidParameter).
    bool CreateFromPoints(std::span<const PointF> points, std::span<const BYTE> types,
                          FillMode mode = FillModeAlternate);
    // Integer points under the same size rule; types holds one GDI+ PathPointType value per point.
    bool CreateFromPointsI(std::span<const Point> points, std::span<const BYTE> types,
                           FillMode mode = FillModeAlternate);
    // Fills target, not this object, with the path that GdipClonePath returns.
    bool Clone(GraphicsPath& target) const {
        return MakeInto<Gdiplus::GpPath>(target, Gdip().GdipClonePath, native());
    }
    // Empties the path of all points and figures and sets the fill mode back to alternate.
    bool Reset() { return Call(Gdip().GdipResetPath, native()); }
    FillMode GetFillMode() const { return Get<FillMode>(Gdip().GdipGetPathFillMode, native()); }
    // Alternate fills by even-odd crossing count, winding by nonzero winding number.
    bool SetFillMode(FillMode mode) { return Call(Gdip().GdipSetPathFillMode, native(), mode); }
    // False for an empty path (count 0, empty lists).
    bool GetData(PathData& data) const;
    // count 0: all points. False, and the variable untouched, for an empty path.
    bool GetTypes(Bytes& types, int count = 0) const;
    // GetPoints and GetPointsI keep the count rules given for GetTypes, since all three share
    // GetPathArray.
    bool GetPoints(std::vector<PointF>& points, int count = 0) const;
    bool GetPointsI(std::vector<Point>& points, int count = 0) const;
    // Starts a new figure without closing the current one, so the next Add call is not joined to
    // the previous point by a line.
    bool StartFigure() { return Call(Gdip().GdipStartPathFigure, native()); }
    // Joins the current figure's last point to its first; CloseFigures does this for every open
    // figure.
    bool CloseFigure() { return Call(Gdip().GdipClosePathFigure, native()); }
    bool CloseFigures() { return Call(Gdip().GdipClosePathFigures, native()); }
    // Ends the current section of the path at its last point, so a path iterator can split the
    // path there; ClearMarkers removes every such mark.
    bool SetMarker() { return Call(Gdip().GdipSetPathMarker, native()); }
    bool ClearMarkers() { return Call(Gdip().GdipClearPathMarkers, native()); }
    bool Reverse() { return Call(Gdip().GdipReversePath, native()); }
    PointF GetLastPoint() const { return Get<PointF>(Gdip().GdipGetPathLastPoint, native()); }

    bool AddLine(float x1, float y1, float x2, float y2) {
        return Call(Gdip().GdipAddPathLine, native(), x1, y1, x2, y2);
    }
    bool AddLineI(int x1, int y1, int x2, int y2) {
        return Call(Gdip().GdipAddPathLineI, native(), x1, y1, x2, y2);
    }
    // Count(p) becomes the point count, and the points are joined in order as one polyline.
    bool AddLine2(std::span<const PointF> p) { return Call(Gdip().GdipAddPathLine2, native(), p.data(), Count(p)); }
    bool AddLine2I(std::span<const Point> p) { return Call(Gdip().GdipAddPathLine2I, native(), p.data(), Count(p)); }
    // Angles are in degrees, clockwise from the x axis, on the ellipse bounded by x, y, width and
    // height; a negative sweep runs counterclockwise.
    bool AddArc(float x, float y, float width, float height, float start, float sweep) {
        return Call(Gdip().GdipAddPathArc, native(), x, y, width, height, start, sweep);
    }
    bool AddArcI(int x, int y, int width, int height, float start, float sweep) {
        return Call(Gdip().GdipAddPathArcI, native(), x, y, width, height, start, sweep);
    }
    // Points 1 and 4 are the ends; points 2 and 3 steer the curve.
    bool AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
        return Call(Gdip().GdipAddPathBezier, native(), x1, y1, x2, y2, x3, y3, x4, y4);
    }
    bool AddBezierI(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
        return Call(Gdip().GdipAddPathBezierI, native(), x1, y1, x2, y2, x3, y3, x4, y4);
    }
    // Takes 3n+1 points, since each curve starts where the last one ended: seven points give two
    // curves.
    bool AddBeziers(std::span<const PointF> p) { return Call(Gdip().GdipAddPathBeziers, native(), p.data(), Count(p)); }
    bool AddBeziersI(std::span<const Point> p) { return Call(Gdip().GdipAddPathBeziersI, native(), p.data(), Count(p)); }
    // Cardinal spline through every point, at GDI+'s default tension of 0.5.
    bool AddCurve(std::span<const PointF> p) { return Call(Gdip().GdipAddPathCurve, native(), p.data(), Count(p)); }
    // Tension 0 gives straight segments; larger values bend the curve more.
    bool AddCurve2(std::span<const PointF> p, float tension) {
        return Call(Gdip().GdipAddPathCurve2, native(), p.data(), Count(p), tension);
    }
    // All points shape the spline, but only segments pieces starting at point offset are added:
    // offset 1 and segments 2 on five points add p[1] to p[3].
    bool AddCurve3(std::span<const PointF> p, int offset, int segments, float tension) {
        return Call(Gdip().GdipAddPathCurve3, native(), p.data(), Count(p), offset, segments, tension);
    }
    bool AddCurveI(std::span<const Point> p) { return Call(Gdip().GdipAddPathCurveI, native(), p.data(), Count(p)); }
    bool AddCurve2I(std::span<const Point> p, float tension) {
        return Call(Gdip().GdipAddPathCurve2I, native(), p.data(), Count(p), tension);
    }
    bool AddCurve3I(std::span<const Point> p, int offset, int segments, float tension) {
        return Call(Gdip().GdipAddPathCurve3I, native(), p.data(), Count(p), offset, segments, tension);
    }
    // Like AddCurve, but the spline returns to the first point and forms a closed figure.
    bool AddClosedCurve(std::span<const PointF> p) {
        return Call(Gdip().GdipAddPathClosedCurve, native(), p.data(), Count(p));
    }
    bool AddClosedCurve2(std::span<const PointF> p, float tension) {
        return Call(Gdip().GdipAddPathClosedCurve2, native(), p.data(), Count(p), tension);
    }
    bool AddClosedCurveI(std::span<const Point> p) {
        return Call(Gdip().GdipAddPathClosedCurveI, native(), p.data(), Count(p));
    }
    bool AddClosedCurve2I(std::span<const Point> p, float tension) {
        return Call(Gdip().GdipAddPathClosedCurve2I, native(), p.data(), Count(p), tension);
    }
    bool AddRectangle(float x, float y, float width, float height) {
        return Call(Gdip().GdipAddPathRectangle, native(), x, y, width, height);
    }
    // A circle of the given diameter whose bounding box starts at (x, y).
    bool AddCircle(float x, float y, float diameter) { return AddRoundRect(x, y, diameter, diameter, 100); }
    // A closed figure of four quarter arcs; each corner's ellipse is roundness per cent (1..100)
    // of the width and height. Joins an open figure by a line. True when the figure closes.
    bool AddRoundRect(float x, float y, float width, float height, int roundness);
    // Each rectangle becomes its own closed figure.
    bool AddRectangles(std::span<const RectF> r) {
        return Call(Gdip().GdipAddPathRectangles, native(), r.data(), Count(r));
    }
    bool AddRectangleI(int x, int y, int width, int height) {
        return Call(Gdip().GdipAddPathRectangleI, native(), x, y, width, height);
    }
    bool AddRectanglesI(std::span<const Rect> r) {
        return Call(Gdip().GdipAddPathRectanglesI, native(), r.data(), Count(r));
    }
    bool AddEllipse(float x, float y, float width, float height) {
        return Call(Gdip().GdipAddPathEllipse, native(), x, y, width, height);
    }
    bool AddEllipseI(int x, int y, int width, int height) {
        return Call(Gdip().GdipAddPathEllipseI, native(), x, y, width, height);
    }
    // Adds the arc and two radii to the ellipse's centre as one closed figure.
    bool AddPie(float x, float y, float width, float height, float start, float sweep) {
        return Call(Gdip().GdipAddPathPie, native(), x, y, width, height, start, sweep);
    }
    bool AddPieI(int x, int y, int width, int height, float start, float sweep) {
        return Call(Gdip().GdipAddPathPieI, native(), x, y, width, height, start, sweep);
    }
    // Closed from the last point back to the first, as its own figure.
    bool AddPolygon(std::span<const PointF> p) { return Call(Gdip().GdipAddPathPolygon, native(), p.data(), Count(p)); }
    bool AddPolygonI(std::span<const Point> p) { return Call(Gdip().GdipAddPathPolygonI, native(), p.data(), Count(p)); }
    // With connect true, the first figure of other joins this path's open figure by a line; with
    // false it stays separate.
    bool AddPath(const GraphicsPath& other, bool connect = false) {
        return Call(Gdip().GdipAddPathPath, native(), other.native(), BOOL(connect));
    }
    // Text outlines; the text ends at its first zero character.
    bool AddString(const std::string& text, const DrawingObject* family, int emSize,
                   const RectF& layout, int style, const DrawingObject* format) {
        return AddStringW(TextToWideZ(text), family, emSize, layout, style, format);
    }
    // style holds GDI+ FontStyle bits combined by OR; emSize is the em height in the layout's
    // units.
    bool AddStringW(const std::wstring& text, const DrawingObject* family, int emSize,
                    const RectF& layout, int style, const DrawingObject* format);
    bool AddStringI(const std::string& text, const DrawingObject* family, int emSize,
                    const Rect& layout, int style, const DrawingObject* format) {
        return AddStringIW(TextToWideZ(text), family, emSize, layout, style, format);
    }
    bool AddStringIW(const std::wstring& text, const DrawingObject* family, int emSize,
                     const Rect& layout, int style, const DrawingObject* format);

    // Rewrites every point of this path through matrix; the path itself changes.
    bool Transform(const Matrix& matrix) { return Call(Gdip().GdipTransformPath, native(), matrix.native()); }
    // A null matrix flattens without transforming; curves become line segments within flatness.
    bool Flatten(const Matrix* matrix = nullptr, float flatness = kDefaultFlatness) {
        return Call(Gdip().GdipFlattenPath, native(), NativeOf<Gdiplus::GpMatrix>(matrix), flatness);
    }
    // Replaces the path with the outline that a stroke by pen would cover.
    bool Widen(const DrawingObject* pen, const Matrix* matrix = nullptr, float flatness = kDefaultFlatness) {
        return Call(Gdip().GdipWidenPath, native(), NativeOf<Gdiplus::GpPen>(pen),
                    NativeOf<Gdiplus::GpMatrix>(matrix), flatness);
    }
    // Replaces the path with the outline of its winding-mode fill, dropping inner overlaps.
    bool WindingModeOutline(const Matrix* matrix = nullptr, float flatness = kDefaultFlatness) {
        return Call(Gdip().GdipWindingModeOutline, native(), NativeOf<Gdiplus::GpMatrix>(matrix), flatness);
    }
    // Maps the source rectangle onto destination: three points give a parallelogram, four give a
    // quadrilateral.
    bool Warp(std::span<const PointF> destination, const RectF& source, const Matrix* matrix = nullptr,
              Gdiplus::WarpMode mode = Gdiplus::WarpModePerspective, float flatness = kDefaultFlatness) {
        return Call(Gdip().GdipWarpPath, native(), NativeOf<Gdiplus::GpMatrix>(matrix), destination.data(),
                    Count(destination), source.X, source.Y, source.Width, source.Height, mode, flatness);
    }
    // GetPathArray reads this when a reader is called with count 0.
    int GetPointCount() const { return Get<INT>(Gdip().GdipGetPointCount, native()); }
    // With no matrix and no pen the box is tight around the points; a pen grows it by the stroke.
    RectF GetWorldBounds(const Matrix* matrix = nullptr, const DrawingObject* pen = nullptr) const;
    Rect GetWorldBoundsI(const Matrix* matrix = nullptr, const DrawingObject* pen = nullptr) const;
    // Tests the filled area under the current fill mode; a given graphics supplies the
    // world-to-device transform. Any nonzero result counts as visible.
    bool IsVisiblePoint(float x, float y, const DrawingObject* graphics = nullptr) const {
        return Get<BOOL>(Gdip().GdipIsVisiblePathPoint, native(), x, y,
                         NativeOf<Gdiplus::GpGraphics>(graphics)) != FALSE;
    }
    bool IsVisiblePointI(int x, int y, const DrawingObject* graphics = nullptr) const {
        return Get<BOOL>(Gdip().GdipIsVisiblePathPointI, native(), x, y,
                         NativeOf<Gdiplus::GpGraphics>(graphics)) != FALSE;
    }
    // Tests the stroke pen would draw rather than the fill.
    bool IsOutlineVisiblePoint(float x, float y, const DrawingObject* pen,
                               const DrawingObject* graphics = nullptr) const {
        return Get<BOOL>(Gdip().GdipIsOutlineVisiblePathPoint, native(), x, y,
                         NativeOf<Gdiplus::GpPen>(pen), NativeOf<Gdiplus::GpGraphics>(graphics)) != FALSE;
    }
    bool IsOutlineVisiblePointI(int x, int y, const DrawingObject* pen,
                                const DrawingObject* graphics = nullptr) const {
        return Get<BOOL>(Gdip().GdipIsOutlineVisiblePathPointI, native(), x, y,
                         NativeOf<Gdiplus::GpPen>(pen), NativeOf<Gdiplus::GpGraphics>(graphics)) != FALSE;
    }

private:
    // Shared by both CreateFromPoints overloads; P is the float or integer point type.
    template <class P, class CreateFn>
    bool CreateFromPointList(CreateFn create, std::span<const P> points, std::span<const BYTE> types,
                             FillMode mode);
};

}  // namespace drawing
