/*
 * Implements the GraphicsOperations members that need more than one GDI+ call: the eleven
 * hook-aware operations, the image forms built on the rect-to-rect and point-to-rect draws,
 * character-range measuring and metafile enumeration. Each hooked operation packs a HookedDraw,
 * made of its code, a lambda that builds its numbers truncated to integers, and a text or image
 * address, together with a second lambda that makes the real GDI+ call, and hands both to the
 * virtual DrawHooked. The base DrawHooked only runs the drawing lambda; an override decides
 * whether and when it runs. Failures come back as false with the status in LastStatus, and the
 * local checks set InvalidParameter there before refusing.
 */
#include "drawing/graphics_operations.h"

#include <cmath>
#include <limits>

#include "drawing/call_with_arguments.h"

namespace drawing {

namespace {

// Counts UTF-16 units with lstrlenW rather than size(), so text is drawn and measured only up to
// its first zero: a wstring holding a, b, a zero and then c, d gives 2.
int Length(const std::wstring& text) { return static_cast<int>(lstrlenW(text.c_str())); }

// Builds the integer list a hook receives from float arguments, each truncated toward zero by
// TruncateToInt and kept in call order: {1.9, -1.9, 3.0} gives {1, -1, 3}.
std::vector<std::int32_t> Truncated(std::initializer_list<double> values) {
    std::vector<std::int32_t> out;
    out.reserve(values.size());
    for (double v : values) out.push_back(TruncateToInt(v));
    return out;
}

// Flattens points into X, Y pairs with twice as many entries as points: (1.5, 2.5) and (3.7, -0.2)
// give {1, 2, 3, 0}, and no points give an empty list.
std::vector<std::int32_t> TruncatedPoints(std::span<const PointF> points) {
    std::vector<std::int32_t> out;
    out.reserve(points.size() * 2);
    for (const PointF& p : points) {
        out.push_back(TruncateToInt(p.X));
        out.push_back(TruncateToInt(p.Y));
    }
    return out;
}

// Only data.points is passed on, copied out of the path and truncated; no other part of the path
// data reaches the hook.
std::vector<std::int32_t> PathPoints(const GraphicsPath& path) {
    PathData data;
    path.GetData(data);
    return TruncatedPoints(data.points);
}

// GDI+ reads one position per character (only the first with realized advance), so a shorter list
// is refused here instead of being read past its end.
bool DrawDriverCharacters(Gdiplus::GpGraphics* graphics, const std::wstring& text, const Font& font,
                          const Brush& brush, std::span<const PointF> positions, int flags, const Matrix* matrix) {
    // Stops at the first zero, which is also the length GDI+ is given below, so the check and the
    // draw agree on the count.
    const int length = Length(text);
    // With realized advance only the first position is read: "abc" needs 1 and empty text needs 0.
    // Without it, "abc" needs 3 positions.
    const size_t needed = (flags & Gdiplus::DriverStringOptionsRealizedAdvance) ? (length > 0 ? 1 : 0)
                                                                                 : static_cast<size_t>(length);
    // Refusing sets LastStatus as a failed GDI+ call would, so the caller sees the usual false
    // plus InvalidParameter.
    if (positions.size() < needed) {
        LastStatus = Gdiplus::InvalidParameter;
        return false;
    }
    // The wide text is reinterpreted as UINT16 for GDI+, and the optional matrix goes through
    // NativeOf, as other optional objects do in this file.
    return Call(Gdip().GdipDrawDriverString, graphics, reinterpret_cast<const UINT16*>(text.c_str()), length,
                font.native(), brush.native(), positions.data(), flags, NativeOf<Gdiplus::GpMatrix>(matrix));
}

}  // namespace

// Without a hook the description is ignored, so its argument lambda never runs and no integers are
// built; the result is simply the GDI+ call's.
bool GraphicsOperations::DrawHooked(const HookedDraw&, const std::function<bool()>& draw) { return draw(); }

// ox and oy start at 0 and are copied out whether or not the call succeeds, so x and y are always
// assigned, and a failure that writes nothing leaves them 0.
bool GraphicsOperations::GetRenderingOrigin(int& x, int& y) const {
    INT ox = 0, oy = 0;
    const bool ok = Call(Gdip().GdipGetRenderingOrigin, context(), &ox, &oy);
    x = ox;
    y = oy;
    return ok;
}

// nearest starts as the input and GDI+ adjusts it in place, so a failed call returns the colour
// unchanged while LastStatus records the failure.
Argb GraphicsOperations::GetNearestColor(Argb colour) const {
    Gdiplus::ARGB nearest = colour;
    Call(Gdip().GdipGetNearestColor, context(), &nearest);
    return nearest;
}

// Not hooked, and it draws through FillEllipse, which is not hooked either, so a draw hook never
// sees points.
bool GraphicsOperations::DrawPoint(const Pen& pen, float x, float y) {
    SolidBrush brush;
    // A temporary brush takes the pen's colour; it is used for this one fill and goes away when
    // the method returns.
    brush.Create(pen.GetColor());
    // trunc comes before the 0.4 is added, so widths 1.0 and 1.9 both give a 1.4 disc, width 3.7
    // gives 3.4 and width 0.5 gives 0.4.
    const float d = static_cast<float>(std::trunc(pen.GetWidth()) + 0.4);
    return FillEllipse(brush, x, y, d, d);
}

// The hook gets {x1, y1, x2, y2} truncated while GDI+ gets the untouched floats. Both lambdas
// capture by reference, which holds because DrawHooked uses them before this call returns.
bool GraphicsOperations::DrawLine(const Pen& pen, float x1, float y1, float x2, float y2) {
    return DrawHooked({kHookDrawLine, [&] { return Truncated({x1, y1, x2, y2}); }},
                      [&] { return Call(Gdip().GdipDrawLine, context(), pen.native(), x1, y1, x2, y2); });
}

// Same pattern with code kHookDrawRectangle: (10.6, 2.2, 5.9, 5.9) reaches the hook as {10, 2, 5,
// 5} and GDI+ as given.
bool GraphicsOperations::DrawRectangle(const Pen& pen, float x, float y, float width, float height) {
    return DrawHooked({kHookDrawRectangle, [&] { return Truncated({x, y, width, height}); }},
                      [&] { return Call(Gdip().GdipDrawRectangle, context(), pen.native(), x, y, width, height); });
}

// Hooked as kHookFillRectangle, with the same four truncated numbers as DrawRectangle; only the
// GDI+ entry point and the brush differ.
bool GraphicsOperations::FillRectangle(const Brush& brush, float x, float y, float width, float height) {
    return DrawHooked({kHookFillRectangle, [&] { return Truncated({x, y, width, height}); }}, [&] {
        return Call(Gdip().GdipFillRectangle, context(), brush.native(), x, y, width, height);
    });
}

// The path's points are copied and truncated only if a hook will read them, through the lazily run
// PathPoints lambda.
bool GraphicsOperations::DrawPath(const Pen& pen, const GraphicsPath& path) {
    return DrawHooked({kHookDrawPath, [&] { return PathPoints(path); }},
                      [&] { return Call(Gdip().GdipDrawPath, context(), pen.native(), path.native()); });
}

// Same as DrawPath with code kHookFillPath and a brush; the hook sees the same flattened point
// list.
bool GraphicsOperations::FillPath(const Brush& brush, const GraphicsPath& path) {
    return DrawHooked({kHookFillPath, [&] { return PathPoints(path); }},
                      [&] { return Call(Gdip().GdipFillPath, context(), brush.native(), path.native()); });
}

bool GraphicsOperations::DrawString(const std::string& text, const Font& font, const Brush& brush,
                                    const RectF& layout, const StringFormat* format) {
    // The wide copy is made before DrawHooked, so it exists even when the hook then keeps the text
    // from being drawn.
    const std::wstring wide = TextToWideZ(text);
    // The hook receives the layout rectangle truncated plus the address that TextAddress gives for
    // the original ANSI text, not for the wide copy.
    return DrawHooked(
        {kHookDrawString, [&] { return Truncated({layout.X, layout.Y, layout.Width, layout.Height}); },
         TextAddress(text)},
        [&] {
            // Draws the wide copy, whose Length stops at its first zero; a null format reaches
            // GDI+ through NativeOf like any omitted object.
            return Call(Gdip().GdipDrawString, context(), wide.c_str(), Length(wide), font.native(), &layout,
                        NativeOf<Gdiplus::GpStringFormat>(format), brush.native());
        });
}

// Unlike DrawString, the hook gets the wide text's own address, and the code kHookDrawStringW lets
// a routine tell the two encodings apart.
bool GraphicsOperations::DrawStringW(const std::wstring& text, const Font& font, const Brush& brush,
                                     const RectF& layout, const StringFormat* format) {
    return DrawHooked(
        {kHookDrawStringW, [&] { return Truncated({layout.X, layout.Y, layout.Width, layout.Height}); },
         reinterpret_cast<std::uintptr_t>(text.c_str())},
        [&] {
            return Call(Gdip().GdipDrawString, context(), text.c_str(), Length(text), font.native(), &layout,
                        NativeOf<Gdiplus::GpStringFormat>(format), brush.native());
        });
}

// Not hooked; the two trailing nulls decline GDI+'s code points fitted and lines filled counts, so
// only bounds is filled.
bool GraphicsOperations::MeasureStringW(const std::wstring& text, const Font& font, const RectF& layout,
                                        const StringFormat* format, RectF& bounds) const {
    return Call(Gdip().GdipMeasureString, context(), text.c_str(), Length(text), font.native(), &layout,
                NativeOf<Gdiplus::GpStringFormat>(format), &bounds, nullptr, nullptr);
}

// All count regions are made before the call, since GdipMeasureCharacterRanges fills regions the
// caller created; results arrive one per range, in the format's range order.
bool GraphicsOperations::MeasureCharacterRangesW(const std::wstring& text, const Font& font, const RectF& layout,
                                                 const StringFormat& format, int count,
                                                 std::vector<Region>& regions) const {
    // Checked before anything is allocated: a negative count converted to the vector's size type
    // would otherwise become an enormous size.
    if (count < 1) {
        LastStatus = Gdiplus::InvalidParameter;
        return false;
    }
    // made owns the new regions until success, and natives holds their handles in the same order
    // for GDI+.
    std::vector<Region> made(count);
    std::vector<Gdiplus::GpRegion*> natives(count, nullptr);
    for (int i = 0; i < count; ++i) {
        // A failed Create returns at once, leaving regions untouched; the regions already made go
        // away with made.
        if (!made[i].Create()) return false;
        natives[i] = made[i].native();
    }
    if (!Call(Gdip().GdipMeasureCharacterRanges, context(), text.c_str(), Length(text), font.native(), layout,
              format.native(), count, natives.data()))
        return false;
    // Moving the vector hands over its buffer without moving the Region objects, so the handles
    // GDI+ just filled are the ones the caller gets; regions is replaced only here.
    regions = std::move(made);
    return true;
}

// The hook gets the positions as truncated X, Y pairs and the ANSI text address; the
// position-count check in DrawDriverCharacters applies only when drawing, not to what the hook is
// told.
bool GraphicsOperations::DrawDriverString(const std::string& text, const Font& font, const Brush& brush,
                                          std::span<const PointF> positions, int flags, const Matrix* matrix) {
    // Converted up front, as in DrawString, so the wide text exists even if the hook suppresses
    // the draw.
    const std::wstring wide = TextToWideZ(text);
    return DrawHooked({kHookDrawDriverString, [&] { return TruncatedPoints(positions); }, TextAddress(text)}, [&] {
        return DrawDriverCharacters(context(), wide, font, brush, positions, flags, matrix);
    });
}

// Wide form: the hook gets the wstring's own address with code kHookDrawDriverStringW, and the
// text is drawn without conversion.
bool GraphicsOperations::DrawDriverStringW(const std::wstring& text, const Font& font, const Brush& brush,
                                           std::span<const PointF> positions, int flags, const Matrix* matrix) {
    return DrawHooked(
        {kHookDrawDriverStringW, [&] { return TruncatedPoints(positions); },
         reinterpret_cast<std::uintptr_t>(text.c_str())},
        [&] { return DrawDriverCharacters(context(), text, font, brush, positions, flags, matrix); });
}

// Unhooked core of the float image forms: the src part of the image is stretched onto dest. The
// two trailing nulls give GDI+ no abort callback, so the draw cannot be cancelled midway.
bool GraphicsOperations::DrawImageRectRect(const Bitmap& image, const RectF& dest, const RectF& src,
                                           Gdiplus::Unit unit, const ImageAttributes* attributes) {
    return Call(Gdip().GdipDrawImageRectRect, context(), image.image(), dest.X, dest.Y, dest.Width, dest.Height,
                src.X, src.Y, src.Width, src.Height, unit, NativeOf<Gdiplus::GpImageAttributes>(attributes),
                nullptr, nullptr);
}

// Integer twin of DrawImageRectRect, also unhooked; all integer image forms end here or in
// DrawImagePointsRectI.
bool GraphicsOperations::DrawImageRectRectI(const Bitmap& image, const Rect& dest, const Rect& src,
                                            Gdiplus::Unit unit, const ImageAttributes* attributes) {
    return Call(Gdip().GdipDrawImageRectRectI, context(), image.image(), dest.X, dest.Y, dest.Width, dest.Height,
                src.X, src.Y, src.Width, src.Height, unit, NativeOf<Gdiplus::GpImageAttributes>(attributes),
                nullptr, nullptr);
}

// Always three points: the destination's upper-left, upper-right and lower-left corners, the
// fourth implied, so the image can be sheared or rotated.
bool GraphicsOperations::DrawImagePointsRect(const Bitmap& image, const std::array<PointF, 3>& points,
                                             const RectF& src, Gdiplus::Unit unit,
                                             const ImageAttributes* attributes) {
    return Call(Gdip().GdipDrawImagePointsRect, context(), image.image(), points.data(), 3, src.X, src.Y,
                src.Width, src.Height, unit, NativeOf<Gdiplus::GpImageAttributes>(attributes), nullptr, nullptr);
}

bool GraphicsOperations::DrawImagePointsRectI(const Bitmap& image, const std::array<Point, 3>& points,
                                              const Rect& src, Gdiplus::Unit unit,
                                              const ImageAttributes* attributes) {
    return Call(Gdip().GdipDrawImagePointsRectI, context(), image.image(), points.data(), 3, src.X, src.Y,
                src.Width, src.Height, unit, NativeOf<Gdiplus::GpImageAttributes>(attributes), nullptr, nullptr);
}

// Hooked as kHookDrawImageAt with {x, y} truncated and the image itself; the draw maps the whole
// image onto an equal-sized rectangle, so a 64x32 image at (5.5, 7) fills (5.5, 7, 64, 32).
bool GraphicsOperations::DrawImageAt(const Bitmap& image, float x, float y, Gdiplus::Unit unit,
                                     const ImageAttributes* attributes) {
    // The size is read before the hook is consulted, so it is taken even when the hook prevents
    // drawing.
    const float w = static_cast<float>(image.GetWidth()), h = static_cast<float>(image.GetHeight());
    return DrawHooked({kHookDrawImageAt, [&] { return Truncated({x, y}); }, 0, &image},
                      [&] { return DrawImageRectRect(image, RectF(x, y, w, h), RectF(0, 0, w, h), unit, attributes); });
}

// Integer form, not hooked: it goes straight to DrawImageRectRectI, so a hook never hears of it.
bool GraphicsOperations::DrawImageAtI(const Bitmap& image, int x, int y, Gdiplus::Unit unit,
                                      const ImageAttributes* attributes) {
    const int w = static_cast<int>(image.GetWidth()), h = static_cast<int>(image.GetHeight());
    return DrawImageRectRectI(image, Rect(x, y, w, h), Rect(0, 0, w, h), unit, attributes);
}

// The hook is told 0 for an omitted size while the draw uses the image's own: width 100 with no
// height on a 40x30 image tells the hook {x, y, 100, 0} and draws into 100x30.
bool GraphicsOperations::DrawImageRect(const Bitmap& image, float x, float y, std::optional<float> width,
                                       std::optional<float> height, Gdiplus::Unit unit,
                                       const ImageAttributes* attributes) {
    const float w = static_cast<float>(image.GetWidth()), h = static_cast<float>(image.GetHeight());
    return DrawHooked(
        {kHookDrawImageRect, [&] { return Truncated({x, y, width.value_or(0), height.value_or(0)}); }, 0, &image},
        [&] {
            return DrawImageRectRect(image, RectF(x, y, width.value_or(w), height.value_or(h)), RectF(0, 0, w, h),
                                     unit, attributes);
        });
}

// Not hooked; an omitted width or height takes the image's, so with neither given this matches
// DrawImageAtI.
bool GraphicsOperations::DrawImageRectI(const Bitmap& image, int x, int y, std::optional<int> width,
                                        std::optional<int> height, Gdiplus::Unit unit,
                                        const ImageAttributes* attributes) {
    const int w = static_cast<int>(image.GetWidth()), h = static_cast<int>(image.GetHeight());
    return DrawImageRectRectI(image, Rect(x, y, width.value_or(w), height.value_or(h)), Rect(0, 0, w, h), unit,
                              attributes);
}

namespace {

// The image's size and its destination size when scaled: a size given alone sets the other by the
// image's aspect.
struct ScaledSize {
    // imageWidth and imageHeight become the source rectangle, and width and height the destination
    // size.
    double imageWidth, imageHeight, width, height;
};

// T is float or int, but w and h are double, so every division is floating even for the integer
// form.
template <class T>
ScaledSize Scaled(const Bitmap& image, std::optional<T> width, std::optional<T> height) {
    const double w = image.GetWidth(), h = image.GetHeight();
    // Both sizes given: used as they are, with no aspect ratio kept.
    if (width && height) return {w, h, double(*width), double(*height)};
    // Height alone: w / ((h / height) x 100) x 100 equals w x height / h. A 200x100 image at
    // height 50 gives 2, then 200, then 1, then 100, so 100x50. A given height of 0 makes h /
    // height infinite and the width 0.
    if (height) return {w, h, (w / ((h / *height) * 100)) * 100, double(*height)};
    // Width alone mirrors this: a 10x7 image at width 3 gives 10 / 3 = 3.333, then 333.3, 7 /
    // 333.3 = 0.021, so height 2.1.
    if (width) return {w, h, double(*width), (h / ((w / *width) * 100)) * 100};
    return {w, h, w, h};
}

}  // namespace

// Unhooked; the whole image is the source, drawn into the scaled size from Scaled.
bool GraphicsOperations::DrawImageScaled(const Bitmap& image, float x, float y, std::optional<float> width,
                                         std::optional<float> height, Gdiplus::Unit unit,
                                         const ImageAttributes* attributes) {
    const ScaledSize s = Scaled(image, width, height);
    return DrawImageRectRect(image, RectF(x, y, float(s.width), float(s.height)),
                             RectF(0, 0, float(s.imageWidth), float(s.imageHeight)), unit, attributes);
}

// The scaled size is truncated toward zero for the integer call: height 3 on a 10x7 image gives a
// width of about 4.29, drawn as 4.
bool GraphicsOperations::DrawImageScaledI(const Bitmap& image, int x, int y, std::optional<int> width,
                                          std::optional<int> height, Gdiplus::Unit unit,
                                          const ImageAttributes* attributes) {
    const ScaledSize s = Scaled(image, width, height);
    return DrawImageRectRectI(image, Rect(x, y, TruncateToInt(s.width), TruncateToInt(s.height)),
                              Rect(0, 0, int(s.imageWidth), int(s.imageHeight)), unit, attributes);
}

// Whole image onto the parallelogram of the three points; unhooked, and built on
// DrawImagePointsRect.
bool GraphicsOperations::DrawImagePoints(const Bitmap& image, float x1, float y1, float x2, float y2, float x3,
                                         float y3, Gdiplus::Unit unit, const ImageAttributes* attributes) {
    const float w = static_cast<float>(image.GetWidth()), h = static_cast<float>(image.GetHeight());
    return DrawImagePointsRect(image, {PointF(x1, y1), PointF(x2, y2), PointF(x3, y3)}, RectF(0, 0, w, h), unit,
                               attributes);
}

// Integer form of DrawImagePoints, through DrawImagePointsRectI with the whole image as source.
bool GraphicsOperations::DrawImagePointsI(const Bitmap& image, int x1, int y1, int x2, int y2, int x3, int y3,
                                          Gdiplus::Unit unit, const ImageAttributes* attributes) {
    const int w = static_cast<int>(image.GetWidth()), h = static_cast<int>(image.GetHeight());
    return DrawImagePointsRectI(image, {Point(x1, y1), Point(x2, y2), Point(x3, y3)}, Rect(0, 0, w, h), unit,
                                attributes);
}

namespace {

// Any DrawingObject is accepted and asked through NativeOf for its GpMetafile form; every
// enumerate call below goes through this.
const Gdiplus::GpMetafile* Metafile(const DrawingObject& m) { return NativeOf<Gdiplus::GpMetafile>(&m); }
// Shortens NativeOf for the optional image attributes shared by the enumerate calls.
const Gdiplus::GpImageAttributes* Attributes(const ImageAttributes* a) {
    return NativeOf<Gdiplus::GpImageAttributes>(a);
}

}  // namespace

// Each enumerate method is one GDI+ call that hands the metafile's records to routine, with data
// passed through. Dest forms place the metafile by a point, points or a rectangle, and SrcRect
// forms first pick a source rectangle measured in srcUnit.
bool GraphicsOperations::EnumerateMetafileDestPoint(const DrawingObject& metafile, PointF dest,
                                                    MetafileRoutine routine, void* data,
                                                    const ImageAttributes* attributes) {
    return Call(Gdip().GdipEnumerateMetafileDestPoint, context(), Metafile(metafile), dest, routine, data,
                Attributes(attributes));
}

bool GraphicsOperations::EnumerateMetafileDestPointI(const DrawingObject& metafile, Point dest,
                                                     MetafileRoutine routine, void* data,
                                                     const ImageAttributes* attributes) {
    return Call(Gdip().GdipEnumerateMetafileDestPointI, context(), Metafile(metafile), dest, routine, data,
                Attributes(attributes));
}

// The span's data and Count(dest) travel together, so GDI+ is told exactly the span's point count.
bool GraphicsOperations::EnumerateMetafileDestPoints(const DrawingObject& metafile, std::span<const PointF> dest,
                                                     MetafileRoutine routine, void* data,
                                                     const ImageAttributes* attributes) {
    return Call(Gdip().GdipEnumerateMetafileDestPoints, context(), Metafile(metafile), dest.data(), Count(dest),
                routine, data, Attributes(attributes));
}

bool GraphicsOperations::EnumerateMetafileDestPointsI(const DrawingObject& metafile, std::span<const Point> dest,
                                                      MetafileRoutine routine, void* data,
                                                      const ImageAttributes* attributes) {
    return Call(Gdip().GdipEnumerateMetafileDestPointsI, context(), Metafile(metafile), dest.data(), Count(dest),
                routine, data, Attributes(attributes));
}

bool GraphicsOperations::EnumerateMetafileDestRect(const DrawingObject& metafile, const RectF& dest,
                                                   MetafileRoutine routine, void* data,
                                                   const ImageAttributes* attributes) {
    return Call(Gdip().GdipEnumerateMetafileDestRect, context(), Metafile(metafile), dest, routine, data,
                Attributes(attributes));
}

bool GraphicsOperations::EnumerateMetafileDestRectI(const DrawingObject& metafile, const Rect& dest,
                                                    MetafileRoutine routine, void* data,
                                                    const ImageAttributes* attributes) {
    return Call(Gdip().GdipEnumerateMetafileDestRectI, context(), Metafile(metafile), dest, routine, data,
                Attributes(attributes));
}

// The src rectangle, read in srcUnit, selects the part of the metafile placed at dest.
bool GraphicsOperations::EnumerateMetafileSrcRectDestPoint(const DrawingObject& metafile, PointF dest,
                                                           const RectF& src, Gdiplus::Unit srcUnit,
                                                           MetafileRoutine routine, void* data,
                                                           const ImageAttributes* attributes) {
    return Call(Gdip().GdipEnumerateMetafileSrcRectDestPoint, context(), Metafile(metafile), dest, src, srcUnit,
                routine, data, Attributes(attributes));
}

bool GraphicsOperations::EnumerateMetafileSrcRectDestPointI(const DrawingObject& metafile, Point dest,
                                                            const Rect& src, Gdiplus::Unit srcUnit,
                                                            MetafileRoutine routine, void* data,
                                                            const ImageAttributes* attributes) {
    return Call(Gdip().GdipEnumerateMetafileSrcRectDestPointI, context(), Metafile(metafile), dest, src,
                srcUnit, routine, data, Attributes(attributes));
}

// Combines a source rectangle with a destination point list; as with the other Points forms, the
// count comes from the span.
bool GraphicsOperations::EnumerateMetafileSrcRectDestPoints(const DrawingObject& metafile,
                                                            std::span<const PointF> dest, const RectF& src,
                                                            Gdiplus::Unit srcUnit, MetafileRoutine routine,
                                                            void* data, const ImageAttributes* attributes) {
    return Call(Gdip().GdipEnumerateMetafileSrcRectDestPoints, context(), Metafile(metafile), dest.data(),
                Count(dest), src, srcUnit, routine, data, Attributes(attributes));
}

bool GraphicsOperations::EnumerateMetafileSrcRectDestPointsI(const DrawingObject& metafile,
                                                             std::span<const Point> dest, const Rect& src,
                                                             Gdiplus::Unit srcUnit, MetafileRoutine routine,
                                                             void* data, const ImageAttributes* attributes) {
    return Call(Gdip().GdipEnumerateMetafileSrcRectDestPointsI, context(), Metafile(metafile), dest.data(),
                Count(dest), src, srcUnit, routine, data, Attributes(attributes));
}

// Maps the src part of the metafile onto the dest rectangle, the enumerate counterpart of
// DrawImageRectRect.
bool GraphicsOperations::EnumerateMetafileSrcRectDestRect(const DrawingObject& metafile, const RectF& dest,
                                                          const RectF& src, Gdiplus::Unit srcUnit,
                                                          MetafileRoutine routine, void* data,
                                                          const ImageAttributes* attributes) {
    return Call(Gdip().GdipEnumerateMetafileSrcRectDestRect, context(), Metafile(metafile), dest, src, srcUnit,
                routine, data, Attributes(attributes));
}

bool GraphicsOperations::EnumerateMetafileSrcRectDestRectI(const DrawingObject& metafile, const Rect& dest,
                                                           const Rect& src, Gdiplus::Unit srcUnit,
                                                           MetafileRoutine routine, void* data,
                                                           const ImageAttributes* attributes) {
    return Call(Gdip().GdipEnumerateMetafileSrcRectDestRectI, context(), Metafile(metafile), dest, src,
                srcUnit, routine, data, Attributes(attributes));
}

}  // namespace drawing
