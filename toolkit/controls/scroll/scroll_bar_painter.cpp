/*
 * Paints a scroll bar's track, thumb and two arrow buttons onto a graphics context, using each
 * part's skin image when one is loaded and otherwise drawing filled, outlined paths from the bar's
 * base colour. PaintScrollBar runs the track pass and then the over-track pass. Each pass first
 * checks ShowsNothing and sets the smoothing and interpolation modes, then builds a fresh
 * BarPainter over the model's state, skins and rules. TrackLookOf gathers the inputs of a drawn
 * track into a comparable value and yields none when the track comes from a skin or nothing is
 * shown.
 */
#include "toolkit/controls/scroll/scroll_bar_painter.h"

#include <cmath>

#include "drawing/bitmap.h"
#include "drawing/brush.h"
#include "drawing/gradient_brush.h"
#include "drawing/pen.h"
#include "platform/numbers.h"
#include "toolkit/controls/base/glyph_images.h"
#include "toolkit/controls/base/pill_path.h"
#include "toolkit/window/layered_output.h"
#include "toolkit/window/paint_numbers.h"

namespace toolkit {

namespace {

int Trunc(double value) { return TruncateToInt(value); }

// Every fill and outline helper quietly skips drawing when its brush or pen cannot be created, so
// a failed resource leaves that layer out without raising an error.
void FillSolid(drawing::GraphicsOperations& g, const drawing::GraphicsPath& path, drawing::Argb colour) {
    drawing::SolidBrush brush;
    if (brush.Create(colour)) g.FillPath(brush, path);
}

void FillGradient(drawing::GraphicsOperations& g, const drawing::GraphicsPath& path, drawing::PointF from,
                  drawing::PointF to, drawing::Argb start, drawing::Argb end) {
    drawing::LinearGradientBrush brush;
    if (brush.Create(from, to, start, end)) g.FillPath(brush, path);
}

void Outline(drawing::GraphicsOperations& g, const drawing::GraphicsPath& path, drawing::Argb colour) {
    drawing::Pen pen;
    if (pen.Create(colour, 1.0f, Gdiplus::UnitPixel)) g.DrawPath(pen, path);
}

// The painting of one bar: its data, its axis and the bar rectangle truncated to whole pixels.
class BarPainter {
public:
    // The bar rectangle is truncated once here, so every part measures from the same whole-pixel
    // origin and size.
    BarPainter(drawing::GraphicsOperations& g, ScrollBarModel& bar)
        : g_(g),
          s_(bar.State()),
          skins_(bar.Skins()),
          rules_(bar.Rules()),
          v_(rules_.vertical),
          rounded_(s_.RoundedStyle != 0),
          a_(s_.ArrowSize),
          bx_(Trunc(s_.BarRect.X)),
          by_(Trunc(s_.BarRect.Y)),
          bw_(Trunc(s_.BarRect.Width)),
          bh_(Trunc(s_.BarRect.Height)) {}

    void Track();
    void Thumb();
    void Arrow(int code, drawing::SkinImage& skin, const drawing::RectF& rect);

private:
    // The figure of a drawn track or thumb: capsule (vertical) or pill (horizontal) in the
    // rounded style, a rectangle in the square style.
    void AddBody(drawing::GraphicsPath& path, double x, double y, double width, double height) const {
        // The square style uses a plain rectangle on both axes; the rounded style picks the
        // capsule for vertical bars and the pill for horizontal ones.
        if (!rounded_) {
            path.AddRectangle(float(x), float(y), float(width), float(height));
        } else if (v_) {
            AddCapsulePath(path, float(x), float(y), float(width), float(height));
        } else {
            AddPillPath(path, float(x), float(y), float(width), float(height));
        }
    }
    // A thumb or arrow skin state over rect, centred across the bar at the skin's own breadth.
    void DrawPartSkin(drawing::SkinImage& skin, const drawing::RectF& rect, int state) {
        // The skin is centred across the bar at its own size. For example, bw_ 17 and a skin 9
        // wide give x = bx_ + 4. Along the bar it takes the part's rectangle less one pixel.
        const SIZE size = skin.GetSize0();
        if (v_) {
            skin.SetDestRect(Trunc(bx_ + (bw_ - double(size.cx)) / 2), Trunc(rect.Y), size.cx,
                             Trunc(double(rect.Height) - 1));
        } else {
            skin.SetDestRect(Trunc(rect.X), Trunc(by_ + (bh_ - double(size.cy)) / 2), Trunc(double(rect.Width) - 1),
                             size.cy);
        }
        skin.DrawState(state, g_);
    }
    // Skin state of a part: 2 pressed, 1 hot, 0 otherwise.
    int PartState(int code) const {
        // A pressed look needs the part to be hot as well, so holding the button while the pointer
        // is off the part shows state 0.
        if (s_.HotPart != code) return 0;
        return s_.ButtonHeld != 0 ? 2 : 1;
    }

    drawing::GraphicsOperations& g_;
    const ScrollBarState& s_;
    ScrollBarSkins& skins_;
    const ScrollBarRules& rules_;
    const bool v_;
    const bool rounded_;
    const int a_;
    const int bx_, by_, bw_, bh_;
};

// When a track skin is loaded it fills the space between the arrows, less the end gap. For
// example, bh_ 200, a_ 17 and a gap of 1 give a height of 165 starting at by_ + 17.
void BarPainter::Track() {
    if (skins_.Track.IsLoaded()) {
        const SIZE size = skins_.Track.GetSize0();
        if (v_) {
            skins_.Track.SetDestRect(Trunc(bx_ + (bw_ - double(size.cx)) / 2), by_ + a_, size.cx,
                                     Trunc(double(bh_) - 2.0 * a_ - rules_.trackEndGap));
        } else {
            skins_.Track.SetDestRect(bx_ + a_, Trunc(by_ + (bh_ - double(size.cy)) / 2),
                                     Trunc(double(bw_) - 2.0 * a_ - rules_.trackEndGap), size.cy);
        }
        skins_.Track.DrawState0(g_);
        return;
    }
    const double gap = rules_.trackEndGap;
    drawing::GraphicsPath path;
    // If the path cannot be created, no track is drawn.
    if (!path.Create()) return;
    if (a_ > 0) {
        if (v_) {
            AddBody(path, bx_, by_ + a_, bw_, bh_ - 2.0 * a_ - gap);
        } else {
            AddBody(path, bx_ + a_, by_, bw_ - 2.0 * a_ - gap, bh_);
        }
        // In the square style the track also gets a one-pixel outline one pixel narrower across
        // the bar, drawn before the body fill.
        if (!rounded_) {
            drawing::GraphicsPath outline;
            if (outline.Create()) {
                if (v_) {
                    outline.AddRectangle(float(bx_), float(by_ + a_), float(bw_ - 1), float(bh_ - 2.0 * a_ - gap));
                } else {
                    outline.AddRectangle(float(bx_ + a_), float(by_), float(bw_ - 2.0 * a_ - gap), float(bh_ - 1));
                }
                Outline(g_, outline, Colour(s_.BaseColor, 80));
            }
        }
    } else if (v_) {
        // Without arrows the track narrows to half the bar's breadth.
        AddBody(path, bx_ + bw_ / 4.0 - 1, by_, bw_ / 2.0, bh_ - gap);
    } else {
        // A horizontal bar without arrows uses the middle half of its height. For example, bh_ 16
        // gives a band 8 high starting at by_ + 4.
        AddBody(path, bx_, by_ + bh_ / 4.0, bw_, bh_ / 2.0);
    }
    FillSolid(g_, path, Colour(s_.BaseColor, 40));
}

void BarPainter::Thumb() {
    const drawing::RectF& t = s_.ThumbRect;
    if (skins_.Thumb.IsLoaded()) {
        DrawPartSkin(skins_.Thumb, t, PartState(kScrollPartThumb));
        return;
    }
    drawing::GraphicsPath path;
    if (!path.Create()) return;
    // One pixel is taken from each size so the outline drawn at the end stays inside the thumb
    // rectangle.
    AddBody(path, t.X, t.Y, double(t.Width) - 1, double(t.Height) - 1);
    // The gradient runs across the thumb.
    const drawing::PointF from = v_ ? drawing::PointF(t.X - 1, t.Y) : drawing::PointF(t.X, t.Y - 1);
    const drawing::PointF to = v_ ? drawing::PointF(t.X + t.Width, t.Y) : drawing::PointF(t.X, t.Y + t.Height);
    // A hot thumb gets a solid base-colour fill with a white-to-black gradient laid over it.
    if (s_.HotPart == kScrollPartThumb) {
        FillSolid(g_, path, Colour(s_.BaseColor, 200));
        FillGradient(g_, path, from, to, Colour(kWhite, 100), Colour(kBlack, 30));
    } else {
        // With no arrows, an opaque white fill goes down first, so the tinted gradient shows over
        // white instead of over the track.
        if (a_ == 0) FillSolid(g_, path, Colour(kWhite, 255));
        FillGradient(g_, path, from, to, Colour(s_.BaseColor, 60), Colour(s_.BaseColor, 60));
    }
    Outline(g_, path, rounded_ ? Colour(kBlack, 100) : Colour(s_.BaseColor, 60));
}

void BarPainter::Arrow(int code, drawing::SkinImage& skin, const drawing::RectF& rect) {
    if (skin.IsLoaded()) {
        DrawPartSkin(skin, rect, PartState(code));
        return;
    }
    drawing::GraphicsPath path;
    if (!path.Create()) return;
    // The button body is a rectangle with radius 1 corners, one pixel smaller than the part
    // rectangle.
    AddRoundRectToPath(path, rect.X, rect.Y, rect.Width - 1, rect.Height - 1, 1.0f);
    // The background shown depends on the style. A hot button always gets a gradient and an
    // outline, a non-hot button gets a fill only in the square style, and a non-hot rounded button
    // shows just its glyph.
    if (s_.HotPart == code) {
        const drawing::PointF from(rect.X, rect.Y);
        const drawing::PointF to = v_ ? drawing::PointF(rect.X + rect.Width, rect.Y)
                                      : drawing::PointF(rect.X, rect.Y + rect.Height);
        if (s_.ButtonHeld != 0) {
            // A held button shades from a rules-chosen black at the start edge to near-white.
            FillGradient(g_, path, from, to, Colour(kBlack, rules_.heldArrowShadeAlpha), Colour(kWhite, 250));
        } else {
            FillGradient(g_, path, from, to, Colour(kWhite, 250), Colour(kWhite, 100));
        }
        Outline(g_, path, Colour(kBlack, 80));
    } else if (!rounded_) {
        FillSolid(g_, path, Colour(kWhite, 100));
        Outline(g_, path, Colour(kBlack, 60));
    }

    // The glyph points up (left) on the first arrow and down (right) on the second.
    const bool first = code == kScrollPartFirstArrow;
    // The stored glyph is drawn as it is for the second vertical arrow. It is turned 180° for the
    // first, and 90° or 270° on a horizontal bar.
    Gdiplus::RotateFlipType turn = Gdiplus::RotateNoneFlipNone;
    if (v_) {
        if (first) turn = Gdiplus::Rotate180FlipNone;
    } else {
        turn = first ? Gdiplus::Rotate90FlipNone : Gdiplus::Rotate270FlipNone;
    }
    drawing::Bitmap glyph;
    // The glyph comes from the state: the arrow glyph in the rounded style, the chevron in the
    // square one. If decoding fails the glyph is left out, but any background is already drawn.
    if (!DecodeGlyph(rounded_ ? s_.ArrowGlyph : s_.ChevronGlyph, turn, glyph)) return;
    const double gw = glyph.GetWidth(), gh = glyph.GetHeight();
    // The rounded style's triangle sits one pixel farther from the middle than centred.
    const double k = rounded_ ? (first ? -1 : 1) : 0;
    const double x = rect.X + (rect.Width - gw) / 2 + (v_ ? 0 : k);
    const double y = rect.Y + (rect.Height - gh) / 2 + (v_ ? k : 0);
    // The position is truncated to whole pixels so the glyph bitmap is not blurred across pixel
    // edges.
    g_.DrawImageRect(glyph, float(Trunc(x)), float(Trunc(y)), float(gw), float(gh));
}

}  // namespace

bool AddCapsulePath(drawing::GraphicsPath& path, float x, float y, float width, float height) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height)) return false;
    // For example, a width of 9.7 gives d = 9. The arcs keep the full 9.7 width, so their ends are
    // slightly wider than they are tall.
    const float d = std::trunc(width);
    if (d < 1.0f) return false;
    bool ok = path.AddArc(x, y + height - d, width, d, 0.0f, 180.0f);
    // The second arc is added even if the first one failed; the result is false if any step fails.
    ok = path.AddArc(x, y, width, d, 180.0f, 180.0f) && ok;
    return path.CloseFigure() && ok;
}

namespace {

// A hover-only bar with nothing hot and a bar whose range ends at 1 show nothing.
bool ShowsNothing(const ScrollBarState& s) { return (s.HoverOnly != 0 && s.HotPart < 0) || s.Maximum <= 1; }

// The modes the bar's picture is drawn with; false when nothing is drawn.
bool StartBarPicture(drawing::GraphicsOperations& graphics, const ScrollBarState& s) {
    // The modes are set only when something will be drawn, so a bar that shows nothing leaves the
    // context unchanged.
    if (ShowsNothing(s)) return false;
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    return true;
}

}  // namespace

void PaintScrollBarTrack(drawing::GraphicsOperations& graphics, ScrollBarModel& bar) {
    // Each pass builds its own BarPainter, so the state is read again when the pass starts.
    if (StartBarPicture(graphics, bar.State())) BarPainter(graphics, bar).Track();
}

void PaintScrollBarOverTrack(drawing::GraphicsOperations& graphics, ScrollBarModel& bar, bool disabled) {
    const ScrollBarState& s = bar.State();
    if (!StartBarPicture(graphics, s)) return;
    BarPainter painter(graphics, bar);
    // A disabled bar skips only the thumb; the arrow buttons are still painted.
    if (!disabled) painter.Thumb();
    // Arrow rectangles are read only when ArrowSize is positive.
    if (s.ArrowSize > 0) {
        painter.Arrow(kScrollPartFirstArrow, bar.Skins().FirstArrow, s.FirstArrowRect);
        painter.Arrow(kScrollPartSecondArrow, bar.Skins().SecondArrow, s.SecondArrowRect);
    }
}

void PaintScrollBar(drawing::GraphicsOperations& graphics, ScrollBarModel& bar, bool disabled) {
    // The track must come first, because the thumb and the arrows are painted over it.
    PaintScrollBarTrack(graphics, bar);
    PaintScrollBarOverTrack(graphics, bar, disabled);
}

std::optional<ScrollBarTrackLook> TrackLookOf(ScrollBarModel& bar, SIZE size) {
    const ScrollBarState& s = bar.State();
    // A skinned track yields none, so callers cannot match it against an earlier picture, and
    // neither can a bar that shows nothing.
    if (bar.Skins().Track.IsLoaded() || ShowsNothing(s)) return std::nullopt;
    return ScrollBarTrackLook{.width = size.cx,
                              .height = size.cy,
                              .bar = s.BarRect,
                              .arrowSize = s.ArrowSize,
                              .roundedStyle = s.RoundedStyle,
                              .baseColour = s.BaseColor};
}

}  // namespace toolkit
