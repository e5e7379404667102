/*
 * Paints the slider from its state in a fixed order: panel, groove, marked range, fill, then
 * thumb, each layer over the previous one. The colour look builds rounded rectangles, rectangles
 * and an ellipse into paths and fills them with solid, linear and path-gradient brushes in the
 * slider's colours. The image look places the skins by the track and thumb rectangles and clips
 * the groove, range and fill skins to their boxes. The hot flag selects state 1 of every skin. All
 * geometry comes from Track and ThumbRect, so LayoutTrack and UpdateThumb must already have run.
 */
#include "toolkit/controls/choice/slider_painter.h"

#include "drawing/conversions.h"
#include "drawing/gradient_brush.h"
#include "platform/numbers.h"
#include "toolkit/controls/choice/choice_painting.h"
#include "toolkit/window/layered_output.h"
#include "toolkit/window/paint_numbers.h"

namespace toolkit {

namespace {

using drawing::RgbToArgb;

// A rectangle as x, y, width, height.
struct Box {
    // The fields are the x, y, width and height of a rectangle.
    int x = 0, y = 0, w = 0, h = 0;
};

// The groove's (and the fill skin's) destination in the image look: the track, narrowed to the
// 4-pixel band in range mode, centred across on the image, never narrower than the image.
Box SkinTrackBox(const SliderState& s, SIZE image) {
    const SliderTrack& t = s.Track;
    const int length = t.AlongEnd - t.AlongStart;
    // For example, with a track across from 10 to 14 and an image 8 high, across becomes 10 +
    // trunc(-2) = 8 and the size becomes 8, giving Box{5, 8, 190, 8}. An image 3 high keeps across
    // 10 and size 4.
    int across = t.AcrossStart, size = t.AcrossEnd - t.AcrossStart;
    if (s.RangeMode) {
        across += static_cast<int>((size - 4) / 2.0);
        size = 4;
    }
    const int imageAcross = s.Vertical ? image.cx : image.cy;
    across += static_cast<int>((size - imageAcross) / 2.0);
    if (size < imageAcross) size = imageAcross;
    return s.Vertical ? Box{across, t.AlongStart, size, length} : Box{t.AlongStart, across, length, size};
}

void DrawClippedSkin(drawing::GraphicsOperations& g, drawing::SkinImage& skin, int state, const Box& dest,
                     const Box& clip) {
    skin.SetDestRect(dest.x, dest.y, dest.w, dest.h);
    // The clip intersects any clip already set, and ResetClip afterwards clears the whole clip,
    // not only this rectangle.
    g.SetClipRectI(clip.x, clip.y, clip.w, clip.h, Gdiplus::CombineModeIntersect);
    skin.DrawState(state, g);
    g.ResetClip();
}

void PaintPanel(drawing::GraphicsOperations& g, int width, int height, bool vertical) {
    drawing::GraphicsPath outline;
    // The outer outline is inset one pixel with radius 5, and the face is inset again with radius
    // 3.
    if (outline.Create() && AddRoundRectToPath(outline, 0, 0, width - 1.0f, height - 1.0f, 5.0f)) {
        OutlinePath(g, outline, kBlack, 30);
    }
    drawing::GraphicsPath face;
    if (face.Create() && AddRoundRectToPath(face, 1, 1, width - 2.0f, height - 2.0f, 3.0f)) {
        // The gradient always runs across the slider's axis: left to right on a vertical slider,
        // top to bottom on a horizontal one.
        const drawing::PointF end = vertical ? drawing::PointF(width - 1.0f, 0) : drawing::PointF(0, height - 1.0f);
        FillLinear(g, face, drawing::PointF(0, 0), end, RgbToArgb(kWhite, 160), RgbToArgb(kBlack, 30));
    }
}

}  // namespace

void PaintSlider(drawing::GraphicsOperations& g, int width, int height, SliderState& s) {
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
    const bool image = s.ImageMode != 0;
    // Skins have two states, 0 normal and 1 hot.
    const int state = s.Hot ? 1 : 0;
    const SliderTrack& t = s.Track;
    const int as = t.AlongStart, cs = t.AcrossStart, ae = t.AlongEnd, ce = t.AcrossEnd;
    const int length = ae - as;
    // For a 4-pixel track this is AcrossStart; for example, 10 to 14 gives a band at 10.
    const int band = TruncateToInt(cs + (ce - cs - 4) / 2.0);
    const RECT r = s.ThumbRect;
    const bool vertical = s.Vertical != 0;

    // The panel is painted first so every other layer draws over it.
    if (s.ShowPanel) PaintPanel(g, width, height, vertical);

    // Groove.
    if (image) {
        const Box box = SkinTrackBox(s, s.GrooveSkin.GetSize(state));
        DrawClippedSkin(g, s.GrooveSkin, state, box, box);
    } else {
        const Box box = vertical ? Box{band, as, 4, length} : Box{as, band, length, 4};
        drawing::GraphicsPath path;
        // The groove gets a white ground, then a groove-colour gradient across its 4-pixel width,
        // then a faint black outline.
        if (path.Create() && AddRoundRectToPath(path, float(box.x), float(box.y), float(box.w), float(box.h), 1.0f)) {
            FillSolid(g, path, kWhite, 200);
            const drawing::PointF to = vertical ? drawing::PointF(box.x + 4.0f, float(box.y))
                                                : drawing::PointF(float(box.x), box.y + 4.0f);
            FillLinear(g, path, drawing::PointF(float(box.x), float(box.y)), to, RgbToArgb(s.GrooveColor, 80),
                       RgbToArgb(s.GrooveColor, 60));
            OutlinePath(g, path, kBlack, 80);
        }
    }

    // Marked range; a maximum of 0 has no scale to draw it by.
    if (s.RangeMode && s.Maximum != 0) {
        // The range length is scaled by the maximum, not by the slot count. For example, a length
        // of 3 on a 190-pixel track with a maximum of 10 gives 57 pixels.
        const int n = TruncateToInt(static_cast<double>(s.RangeLength) * length / s.Maximum);
        if (image) {
            if (s.RangeSkin.IsLoaded()) {
                // The range skin starts at the track's start, spans n pixels along and the full
                // track band across.
                const Box box = vertical ? Box{cs, as, ce - cs, n} : Box{as, cs, n, ce - cs};
                DrawClippedSkin(g, s.RangeSkin, state, box, box);
            }
        } else {
            // RangeStart is added as a pixel offset. For example, a RangeStart of 20 on a track
            // starting at 5 gives 24, and the bar starts 2 pixels later.
            const int start = TruncateToInt(static_cast<double>(s.RangeStart) + as - 1);
            drawing::GraphicsPath path;
            const bool made = path.Create() && (vertical ? path.AddRectangle(band + 1.0f, start + 2.0f, 2, n - 3.0f)
                                                         : path.AddRectangle(start + 2.0f, band + 1.0f, n - 3.0f, 2));
            if (made) {
                OutlinePath(g, path, s.RangeColor, 150);
                FillSolid(g, path, s.RangeColor, 200);
            }
        }
    }

    // Fill, from the track's start to the thumb.
    const bool atMaximum = s.CurrentValue == s.Maximum;
    if (image) {
        const Box box = SkinTrackBox(s, s.FillSkin.GetSize(state));
        Box clip = box;
        // The fill reaches the thumb's centre. For example, a thumb at 62 that is 12 wide on a
        // track starting at 5 gives 63; at the maximum it is the whole track.
        const int extent = atMaximum ? length
                           : vertical ? TruncateToInt(r.top - as + (r.bottom - r.top) / 2.0)
                                      : TruncateToInt(r.left - as + (r.right - r.left) / 2.0);
        (vertical ? clip.h : clip.w) = extent;
        DrawClippedSkin(g, s.FillSkin, state, box, clip);
    } else {
        const int thumbNear = vertical ? r.top : r.left;
        const int thumbSize = vertical ? r.bottom - r.top : r.right - r.left;
        // For example, a thumb at 62 that is 12 wide gives 62 - 5 - 1 + 3 = 59. At the maximum, a
        // thumb at 183 gives 180 + 10 = 190, so the bar from 6 ends at 195.
        int extent = TruncateToInt(thumbNear - as - 1 + (thumbSize - 6) / 2.0);
        if (atMaximum) extent += 10;
        drawing::GraphicsPath path;
        const bool made = path.Create() && (vertical ? path.AddRectangle(band + 1.0f, as + 1.0f, 2, extent - 1.0f)
                                                     : path.AddRectangle(as + 1.0f, band + 1.0f, extent - 1.0f, 2));
        if (made) {
            OutlinePath(g, path, s.FillColor, 200);
            FillSolid(g, path, s.FillColor, 200);
        }
    }

    // Thumb.
    const int rw = r.right - r.left, rh = r.bottom - r.top;
    if (image) {
        const SIZE size = s.ThumbSkin.GetSize(state);
        // The skin is centred on the thumb rectangle, with an extra pixel across the axis. The
        // destination keeps the thumb rectangle's size, not the image's.
        const int x = vertical ? TruncateToInt(r.left + (rw - size.cx + 1) / 2.0 + 1)
                               : TruncateToInt(r.left + (rw - size.cx) / 2.0);
        const int y = vertical ? TruncateToInt(r.top + (rh - size.cy) / 2.0)
                               : TruncateToInt(r.top + (rh - size.cy + 1) / 2.0 + 1);
        s.ThumbSkin.SetDestRect(x, y, rw, rh);
        s.ThumbSkin.DrawState(state, g);
    } else {
        // The circle is 12 pixels across while hot and 10 otherwise.
        const int d = s.Hot ? 12 : 10;
        // With a band at 10, a 10-pixel circle spans 7 to 17 and a 12-pixel circle spans 6 to 18,
        // both centred at 12, the middle of the 4-pixel band.
        const int across = TruncateToInt(band - d / 2.0 + 2);
        int along;
        if (vertical) {
            along = TruncateToInt(r.top + (rh - d) / 2.0);
            // Near the ends the circle is pinned to the track. For example, an end of 195 and a
            // circle of 10 give 186. The start check comes last, so it wins when both apply.
            if (r.bottom >= ae) along = ae - d + 1;
            if (r.top <= as) along = as;
        } else {
            along = TruncateToInt(r.left + (rw - d) / 2.0);
            if (r.right >= ae) along = ae - d + 1;
            if (r.left <= as) along = as;
        }
        const float x = float(vertical ? across : along), y = float(vertical ? along : across);
        drawing::GraphicsPath path;
        if (path.Create() && path.AddEllipse(x, y, float(d), float(d))) {
            // The white ground and the glow over it are both filled with a brush made from the
            // path, white at the centre, so that they cover the same pixels: where the smoothing
            // mode is not honoured (Wine), a solid brush fills an ellipse by other rules than a path
            // gradient, and its ground would show at the circle's left corners beside the rim.
            const auto fillFromTheCentre = [&](auto surround) {
                drawing::PathGradientBrush brush;
                if (!brush.CreateFromPath(path)) return;
                brush.SetCenterColor(RgbToArgb(kWhite, 255));
                brush.SetSurroundColorsWithCount({surround});
                g.FillPath(brush, path);
            };
            fillFromTheCentre(RgbToArgb(kWhite, 255));           // the ground
            fillFromTheCentre(RgbToArgb(s.ThumbRimColor, 100));  // the glow
            // The faint black rim is drawn last, over both gradient fills.
            OutlinePath(g, path, kBlack, 80);
        }
    }
}

}  // namespace toolkit
