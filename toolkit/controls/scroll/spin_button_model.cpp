/*
 * Holds a two-part spin button's state and paints it. Configure sets the axis and colour, and Init
 * lays out the part rectangles and builds the arrow glyph. Mouse events update HotPart, Hovered
 * and Pressed and ask the view to redraw. A left press steps once and starts a repeat timer whose
 * accepted ticks step again until release or leave. Step reports -1 for the first part and +1 for
 * the second to the change routine. PaintSpinButton draws, for each part, a gradient background
 * (non-flat style only) and a rotated glyph, using DrawImageCentered to tint the flat style's
 * hovered triangle.
 */
#include "toolkit/controls/scroll/spin_button_model.h"

#include <cmath>

#include "drawing/brush.h"
#include "drawing/gradient_brush.h"
#include "drawing/image_attributes.h"
#include "drawing/pen.h"
#include "embedded/control_artwork.h"
#include "toolkit/controls/base/glyph_images.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/paint_numbers.h"

namespace toolkit {

std::span<const std::uint8_t> SpinTriangleImage() { return embedded::SpinTriangleImage(); }

void SpinButtonModel::Configure(const SpinButtonCreateOptions& options) {
    // Options that are not given fall back to a horizontal layout and kSpinDefaultColour.
    state_.Vertical = options.vertical.value_or(0);
    state_.BaseColor = options.colour.value_or(kSpinDefaultColour);
}

void SpinButtonModel::Init() {
    Layout();
    // The non-flat glyph is decoded from ArrowGlyph, so Init must run before painting in that
    // style.
    state_.ArrowGlyph = MakeArrowGlyph();
}

// With no flag this only reads the style; with a flag it stores the flag and redraws.
int SpinButtonModel::FlatStyle(std::optional<int> flag) {
    if (flag) {
        state_.FlatStyle = *flag;
        view_.RedrawSpin(9);
    }
    return state_.FlatStyle;
}

void SpinButtonModel::Layout() {
    const SIZE size = view_.ControlSize();
    const int w = size.cx, h = size.cy;
    if (state_.Vertical != 0) {
        // For example, h 21 gives 21 / 2.0 - 1 = 9.5, which truncates to 9. The first part then
        // covers rows 0–9 and the second starts at row 11.
        state_.FirstPartRect = RECT{0, 0, w, static_cast<int>(h / 2.0 - 1)};
        state_.SecondPartRect = RECT{0, state_.FirstPartRect.bottom + 2, w, h};
    } else {
        state_.FirstPartRect = RECT{0, 0, static_cast<int>(w / 2.0 - 1), h};
        state_.SecondPartRect = RECT{state_.FirstPartRect.right + 2, 0, w, h};
    }
}

int SpinButtonModel::HitTest(int x, int y) const {
    const POINT origin = view_.ControlOrigin();
    x -= origin.x;
    y -= origin.y;
    // The test includes both edges. A point on an edge shared by both parts goes to the first,
    // because it is checked first.
    const auto inside = [x, y](const RECT& r) { return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom; };
    if (inside(state_.FirstPartRect)) return kSpinPartFirst;
    if (inside(state_.SecondPartRect)) return kSpinPartSecond;
    return kSpinPartNone;
}

void SpinButtonModel::Reset() {
    repeat_.Stop(view_);
    state_.Vertical = 0;
    changeRoutine_ = EventRoutine();
    state_.Hovered = state_.Pressed = state_.HotPart = 0;
    state_.BaseColor = 0;
}

void SpinButtonModel::Step() {
    // A change is reported only when a routine is set and HotPart is above kSpinPartNone.
    if (changeRoutine_ && state_.HotPart > kSpinPartNone) {
        changeRoutine_({view_.ControlId(), state_.HotPart == kSpinPartFirst ? -1 : 1});
    }
}

void SpinButtonModel::OnMouseMove(std::intptr_t point) {
    const LPARAM packed = static_cast<LPARAM>(point);
    const int part = HitTest(PointX(packed), PointY(packed));
    // A move within the same part causes no redraw.
    if (part == state_.HotPart) return;
    state_.HotPart = part;
    view_.RedrawSpin(9);
}

void SpinButtonModel::OnMouseHover() {
    state_.Hovered = 1;
    view_.RedrawSpin(9);
}

void SpinButtonModel::OnMouseLeave() {
    state_.Hovered = state_.HotPart = state_.Pressed = 0;
    // Stopping the repeat here keeps a held button from stepping after the pointer leaves.
    repeat_.Stop(view_);
    view_.RedrawSpin(9);
}

void SpinButtonModel::OnLeftButtonDown() {
    state_.Pressed = 1;
    view_.RedrawSpin(9);
    // The first step happens at once on press; the timer only adds the repeated steps after it.
    repeat_.Start(view_, kSpinRepeatMs);
    Step();
}

void SpinButtonModel::OnLeftButtonUp() {
    state_.Pressed = 0;
    view_.RedrawSpin(9);
    repeat_.Stop(view_);
}

void SpinButtonModel::OnRepeatTimer(UINT_PTR id) {
    // Ticks that repeat_ does not accept, such as other timer ids, are ignored.
    if (repeat_.Accept(view_, id)) Step();
}

void SpinButtonModel::OnDestroy() { Reset(); }

// --- Painting ---

namespace {

// Nearest integer, halves away from zero.
double Nearest(double value) { return std::round(value); }

void PaintPartBackground(drawing::GraphicsOperations& g, const SpinButtonState& s, int code, const RECT& r) {
    const float l = float(r.left), t = float(r.top), w = float(r.right - r.left), h = float(r.bottom - r.top);
    drawing::SolidBrush white;
    if (white.Create(Colour(RGB(255, 255, 255), 180))) g.FillRectangle(white, l, t, w, h);
    // By default the gradient runs from alpha 100 to 180. Pressing reverses it to 180→100, and
    // hovering the part changes it to 50→100. The white base fill at alpha 180 sits under
    // whichever gradient is drawn.
    int from = 100, to = 180;
    if (s.Pressed != 0 && s.HotPart == code) {
        from = 180;
        to = 100;
    } else if (s.Hovered != 0 && s.HotPart == code) {
        from = 50;
        to = 100;
    }
    // The gradient runs along the button's axis: downward on a vertical spinner, rightward on a
    // horizontal one.
    const drawing::PointF end = s.Vertical != 0 ? drawing::PointF(l, float(r.bottom)) : drawing::PointF(float(r.right), t);
    drawing::LinearGradientBrush gradient;
    if (gradient.Create(drawing::PointF(l, t), end, Colour(s.BaseColor, from), Colour(s.BaseColor, to))) {
        g.FillRectangle(gradient, l, t, w, h);
    }
    drawing::Pen pen;
    if (pen.Create(Colour(RGB(0, 0, 0), 80), 1.0f, Gdiplus::UnitPixel)) g.DrawRectangle(pen, l, t, w - 1, h - 1);
}

void PaintPartGlyph(drawing::GraphicsOperations& g, const SpinButtonState& s, int code, const RECT& r) {
    const bool first = code == kSpinPartFirst;
    const bool vertical = s.Vertical != 0;
    const bool flat = s.FlatStyle != 0;
    Gdiplus::RotateFlipType turn = Gdiplus::RotateNoneFlipNone;
    if (flat) {
        // The triangle points right as stored.
        turn = vertical ? (first ? Gdiplus::Rotate270FlipNone : Gdiplus::Rotate90FlipNone)
                        : (first ? Gdiplus::Rotate180FlipNone : Gdiplus::RotateNoneFlipNone);
    } else {
        // The arrow points down as stored.
        turn = vertical ? (first ? Gdiplus::Rotate180FlipNone : Gdiplus::RotateNoneFlipNone)
                        : (first ? Gdiplus::Rotate90FlipNone : Gdiplus::Rotate270FlipNone);
    }
    drawing::Bitmap glyph;
    if (!DecodeGlyph(flat ? SpinTriangleImage() : std::span<const std::uint8_t>(s.ArrowGlyph), turn, glyph)) return;
    const int gw = static_cast<int>(glyph.GetWidth()), gh = static_cast<int>(glyph.GetHeight());
    const double l = r.left, t = r.top, rr = r.right, b = r.bottom;
    double x = 0, y = 0;
    if (vertical && flat) {
        // For example, in a horizontal non-flat spinner with parts {0,0,9,h} and {11,0,21,h} and a
        // glyph 5 wide, the first glyph lands at x = round(2) = 2 and the second at 11 +
        // round(2.5) = 14.
        x = first ? Nearest((rr - gw) / 2) - 1 : Nearest((rr - l - gw) / 2) - 1;
        y = first ? b - gh - 1 : t + 1;
    } else if (vertical) {
        x = first ? Nearest((rr - gw) / 2) - 1 : Nearest((rr - l - gw) / 2) - 1;
        y = first ? Nearest((b - gh) / 2) - 1 : t + Nearest((b - t - gh) / 2);
    } else if (flat) {
        x = first ? rr - gw - 1 : l + 1;
        y = Nearest((b - gh) / 2);
    } else {
        x = first ? Nearest((rr - gw) / 2) : l + Nearest((rr - l - gw) / 2);
        y = Nearest((b - gh) / 2);
    }
    const int ix = static_cast<int>(std::trunc(x)), iy = static_cast<int>(std::trunc(y));
    if (flat) {
        // In the flat style a hovered hot part is drawn with tint 1 and channel 16, which adds the
        // alpha into the red output; otherwise it is drawn plainly.
        DrawImageCentered(g, glyph, ix, iy, gw, gh, (s.Hovered != 0 && s.HotPart == code) ? 1 : 0, 16);
    } else {
        g.DrawImageRect(glyph, float(ix), float(iy), float(gw), float(gh));
    }
}

}  // namespace

void DrawImageCentered(drawing::GraphicsOperations& graphics, const drawing::Bitmap& image, int x, int y, int width,
                       int height, std::optional<int> tint, std::optional<int> channel) {
    const double iw = image.GetWidth(), ih = image.GetHeight();
    // The image keeps its own size and is centred in the box. For example, x 10, width 16 and an
    // image 7 wide give a left edge of 10 + 8 − 3.5 = 14.5.
    const drawing::RectF dest(float(x + width / 2.0 - iw / 2), float(y + height / 2.0 - ih / 2), float(iw), float(ih));
    if (tint.value_or(0) == 0) {
        graphics.DrawImageRect(image, dest.X, dest.Y, dest.Width, dest.Height);
        return;
    }
    // Rows and columns red, green, blue, alpha, constant; row 3 adds the alpha to the outputs.
    drawing::ColorMatrix matrix{};
    // The diagonal is set to 1, so the matrix starts as an identity that leaves colours unchanged.
    for (int i = 0; i < 5; ++i) matrix[static_cast<std::size_t>(i * 5 + i)] = 1.0f;
    constexpr std::size_t kAlphaToRed = 15, kAlphaToGreen = 16, kAlphaToBlue = 17;
    // A missing channel adds 0.8 of the alpha to red. Channels 16, 17 and 18 add the full alpha to
    // red, green or blue. Any other value adds it to red, green and blue in the ratio 1, 0.3 and
    // 0.5.
    if (!channel) {
        matrix[kAlphaToRed] = 0.8f;
    } else if (*channel == 16) {
        matrix[kAlphaToRed] = 1.0f;
    } else if (*channel == 17) {
        matrix[kAlphaToGreen] = 1.0f;
    } else if (*channel == 18) {
        matrix[kAlphaToBlue] = 1.0f;
    } else {
        matrix[kAlphaToRed] = 1.0f;
        matrix[kAlphaToGreen] = 0.3f;
        matrix[kAlphaToBlue] = 0.5f;
    }
    drawing::ImageAttributes attributes;
    // If the attributes cannot be set up, the tinted image is not drawn at all.
    if (!attributes.Create() || !attributes.SetColorMatrix(matrix)) return;
    graphics.DrawImageRectRect(image, dest, drawing::RectF(0, 0, float(iw), float(ih)), Gdiplus::UnitPixel,
                               &attributes);
}

void PaintSpinButton(drawing::GraphicsOperations& graphics, const SpinButtonModel& spin) {
    const SpinButtonState& s = spin.State();
    for (const int code : {kSpinPartFirst, kSpinPartSecond}) {
        const RECT& r = code == kSpinPartFirst ? s.FirstPartRect : s.SecondPartRect;
        // The flat style draws glyphs only, leaving whatever lies under the parts visible.
        if (s.FlatStyle == 0) PaintPartBackground(graphics, s, code, r);
        PaintPartGlyph(graphics, s, code, r);
    }
}

}  // namespace toolkit
