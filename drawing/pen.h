// Pen: a GDI+ pen (colour or brush, width and unit, caps and joins, dashes, compound lines,
// alignment and a transform of its own).
#pragma once

#include <vector>

#include "drawing/brush.h"
#include "drawing/drawing_object.h"
#include "drawing/matrix.h"
#include "drawing/transform_operations.h"

namespace drawing {

// Owns a GDI+ pen handle; each method forwards to one GDI+ call, and the pen's own transform
// methods come from TransformOperations over the pen transform calls listed here.
class Pen : public NativeObject<Gdiplus::GpPen, &GdiplusApi::GdipDeletePen>,
            public TransformOperations<Pen, Gdiplus::GpPen, &GdiplusApi::GdipGetPenTransform,
                                       &GdiplusApi::GdipSetPenTransform, &GdiplusApi::GdipResetPenTransform,
                                       &GdiplusApi::GdipMultiplyPenTransform, &GdiplusApi::GdipTranslatePenTransform,
                                       &GdiplusApi::GdipScalePenTransform, &GdiplusApi::GdipRotatePenTransform> {
public:
    Pen() = default;
    explicit Pen(const Pen&) = default;
    Pen(Pen&&) noexcept = default;
    Pen& operator=(Pen&&) noexcept = default;

    bool Delete() { return ReleaseNative(); }
    // width is measured in unit; UnitWorld, the default, makes it follow the graphics' world
    // transform.
    bool Create(Argb colour, float width, Gdiplus::Unit unit = Gdiplus::UnitWorld) {
        return CreateInto<Gdiplus::GpPen>(Gdip().GdipCreatePen1, colour, width, unit);
    }
    // The pen paints with the brush's fill instead of a single colour; GetFillType tells which
    // kind the pen has.
    bool CreateFromBrush(const Brush& brush, float width, Gdiplus::Unit unit = Gdiplus::UnitWorld) {
        return CreateInto<Gdiplus::GpPen>(Gdip().GdipCreatePen2, brush.native(), width, unit);
    }
    bool Clone(Pen& target) const { return MakeInto<Gdiplus::GpPen>(target, Gdip().GdipClonePen, native()); }

    float GetWidth() const { return Get<float>(Gdip().GdipGetPenWidth, native()); }
    bool SetWidth(float width) { return Call(Gdip().GdipSetPenWidth, native(), width); }
    Gdiplus::Unit GetUnit() const { return Get<Gdiplus::Unit>(Gdip().GdipGetPenUnit, native()); }
    // The unit's integer part (toward zero) is used.
    bool SetUnit(float unit) {
        // e.g. 2.9 gives unit 2 and -1.5 gives -1; the cast happens before GDI+ sees the value.
        return Call(Gdip().GdipSetPenUnit, native(), static_cast<Gdiplus::Unit>(static_cast<int>(unit)));
    }
    // Sets the start, end and dash caps in one call.
    bool SetLineCap(Gdiplus::LineCap start, Gdiplus::LineCap end, Gdiplus::DashCap dash) {
        return Call(Gdip().GdipSetPenLineCap197819, native(), start, end, dash);
    }
    // Same as SetLineCap; it only forwards there.
    bool SetLineCap2(Gdiplus::LineCap start, Gdiplus::LineCap end, Gdiplus::DashCap dash) {
        return SetLineCap(start, end, dash);
    }
    bool SetStartCap(Gdiplus::LineCap cap) { return Call(Gdip().GdipSetPenStartCap, native(), cap); }
    bool SetEndCap(Gdiplus::LineCap cap) { return Call(Gdip().GdipSetPenEndCap, native(), cap); }
    // The dash cap shapes both ends of each dash.
    bool SetDashCap(Gdiplus::DashCap cap) { return Call(Gdip().GdipSetPenDashCap197819, native(), cap); }
    Gdiplus::LineCap GetStartCap() const { return Get<Gdiplus::LineCap>(Gdip().GdipGetPenStartCap, native()); }
    Gdiplus::LineCap GetEndCap() const { return Get<Gdiplus::LineCap>(Gdip().GdipGetPenEndCap, native()); }
    Gdiplus::DashCap GetDashCap() const { return Get<Gdiplus::DashCap>(Gdip().GdipGetPenDashCap197819, native()); }
    Gdiplus::DashCap GetDashCap2() const { return GetDashCap(); }
    bool SetLineJoin(Gdiplus::LineJoin join) { return Call(Gdip().GdipSetPenLineJoin, native(), join); }
    Gdiplus::LineJoin GetLineJoin() const { return Get<Gdiplus::LineJoin>(Gdip().GdipGetPenLineJoin, native()); }
    // Custom caps: any object that holds a GDI+ custom line cap (its native handle is passed).
    bool SetCustomStartCap(const DrawingObject& cap) {
        return Call(Gdip().GdipSetPenCustomStartCap, native(), NativeOf<Gdiplus::GpCustomLineCap>(&cap));
    }
    // GDI+ hands back a new custom cap, which target takes over through MakeInto.
    bool GetCustomStartCap(DrawingObject& target) const {
        return MakeInto<Gdiplus::GpCustomLineCap>(target, Gdip().GdipGetPenCustomStartCap, native());
    }
    bool SetCustomEndCap(const DrawingObject& cap) {
        return Call(Gdip().GdipSetPenCustomEndCap, native(), NativeOf<Gdiplus::GpCustomLineCap>(&cap));
    }
    bool GetCustomEndCap(DrawingObject& target) const {
        return MakeInto<Gdiplus::GpCustomLineCap>(target, Gdip().GdipGetPenCustomEndCap, native());
    }
    // Limits how far a mitered join may reach, as a ratio of the miter's length to the pen width,
    // before the corner is cut off.
    bool SetMiterLimit(float limit) { return Call(Gdip().GdipSetPenMiterLimit, native(), limit); }
    float GetMiterLimit() const { return Get<float>(Gdip().GdipGetPenMiterLimit, native()); }
    // Alignment of the stroke to the line: centred on it, or inset within a closed shape.
    bool SetMode(Gdiplus::PenAlignment alignment) { return Call(Gdip().GdipSetPenMode, native(), alignment); }
    Gdiplus::PenAlignment GetMode() const { return Get<Gdiplus::PenAlignment>(Gdip().GdipGetPenMode, native()); }

    Argb GetColor() const { return Get<Gdiplus::ARGB>(Gdip().GdipGetPenColor, native()); }
    bool SetColor(Argb colour) { return Call(Gdip().GdipSetPenColor, native(), colour); }
    // Replaces the pen's fill by the brush, so the pen paints with it from then on.
    bool SetBrushFill(const Brush& brush) { return Call(Gdip().GdipSetPenBrushFill, native(), brush.native()); }
    // GDI+'s copy of the pen's brush, into target (untouched on failure).
    bool GetBrushFill(Brush& target) const {
        return MakeInto<Gdiplus::GpBrush>(target, Gdip().GdipGetPenBrushFill, native());
    }
    Gdiplus::PenType GetFillType() const { return Get<Gdiplus::PenType>(Gdip().GdipGetPenFillType, native()); }
    // A custom style uses the array given to SetDashArray.
    bool SetDashStyle(Gdiplus::DashStyle style) { return Call(Gdip().GdipSetPenDashStyle, native(), style); }
    Gdiplus::DashStyle GetDashStyle() const { return Get<Gdiplus::DashStyle>(Gdip().GdipGetPenDashStyle, native()); }
    float GetDashOffset() const { return Get<float>(Gdip().GdipGetPenDashOffset, native()); }
    // Shifts where the dash pattern starts along the line, in units of the pen width.
    bool SetDashOffset(float offset) { return Call(Gdip().GdipSetPenDashOffset, native(), offset); }
    // The count; the array becomes the values (left alone when the count cannot be read).
    int GetDashArray(std::vector<float>& dashes) const;
    // Dash and gap lengths alternate, each a multiple of the pen width; e.g. {3, 1} draws a dash
    // three widths long, then a gap one width long.
    bool SetDashArray(const std::vector<float>& dashes) {
        return Call(Gdip().GdipSetPenDashArray, native(), dashes.data(), Count(dashes));
    }
    // Values from 0 to 1 in ascending order, taken in pairs as where each sub-line starts and ends
    // across the pen's width; e.g. {0, 0.2, 0.8, 1} draws two thin lines along the edges.
    bool SetCompoundArray(const std::vector<float>& values) {
        return Call(Gdip().GdipSetPenCompoundArray, native(), values.data(), Count(values));
    }
    // As GetDashArray, for the compound values.
    int GetCompoundArray(std::vector<float>& values) const;
};

}  // namespace drawing
