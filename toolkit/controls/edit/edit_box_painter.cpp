// The edit box's picture: background, border or skin state, the selection highlight, the visible
// rows (drawn glyph by glyph at the model's positions, selected characters white on the
// highlight, or with a soft shadow when the font has an effect), the icon, and the caret-free
// copy that the caret blinks over.
#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/brush.h"
#include "drawing/device_context.h"
#include "drawing/gradient_brush.h"
#include "drawing/graphics.h"
#include "drawing/graphics_path.h"
#include "drawing/pen.h"
#include "drawing/region.h"
#include "drawing/text_objects.h"
#include "toolkit/controls/edit/edit_box_painting.h"
#include "toolkit/controls/edit/layered_edit_box.h"
#include "toolkit/window/effect_text.h"
#include "toolkit/window/layered_output.h"
#include "toolkit/window/paint_numbers.h"
#include "toolkit/window/painter_helpers.h"

namespace toolkit {
namespace {

// Marks a paint as running for as long as it lives.
class PaintGuard {
public:
    explicit PaintGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~PaintGuard() { flag_ = false; }
    PaintGuard(const PaintGuard&) = delete;
    PaintGuard& operator=(const PaintGuard&) = delete;

private:
    bool& flag_;
};

std::vector<drawing::PointF> ToPoints(const std::vector<EditCharPoint>& points) {
    std::vector<drawing::PointF> out;
    out.reserve(points.size());
    for (const EditCharPoint& p : points) out.emplace_back(p.x, p.y);
    return out;
}

}  // namespace

// ---- The box's painting -----------------------------------------------------------------------

void LayeredEditBox::Redraw(int reason, std::optional<int>, std::optional<int>) { Paint(reason); }

void LayeredEditBox::Paint(int reason) {
    if (painting_) return;
    PaintGuard guard(painting_);
    // This picture holds every typed character; one that is presented (reason 9) shows them.
    if (typedRedraw_ && reason != 9) typedShow_ = true;
    typedRedraw_ = false;
    if (reason == 9) typedShow_ = false;
    const HDC surface = PrepareSurface(reason);
    if (!surface) return;
    const int width = LayeredObject::Width();
    const int height = LayeredObject::Height();
    const int id = GetControlId();
    drawing::SkinImage skin;
    GetSkin(skin);
    const bool focused = IsFocused() != 0;

    // Without a skin the background and the border rings depend on nothing but the size and the
    // colours: they are drawn once and copied in afterwards (a draw hook sees every picture whole).
    const bool layerKept = !skin.IsLoaded() && drawHookRoutine_ == 0;
    const BaseLayerKey baseKey{width, height, BackgroundColor, BackgroundAlpha, borderWidth_, borderColor_};
    const bool layerCopied = layerKept && baseLayer_ && baseLayerKey_ == baseKey;
    if (layerCopied) BitBlt(surface, 0, 0, width, height, baseLayer_.GetHDC(), 0, 0, SRCCOPY);

    drawing::Graphics graphics;
    if (graphics.CreateFromHDC(surface, std::nullopt, drawHookRoutine_, id, drawHookMode_)) {
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        drawing::GraphicsPath path;
        path.Create();
        if (!layerCopied) PaintBaseLayer(graphics, path, skin, focused);
        if (layerKept && !layerCopied) {
            graphics.Flush(Gdiplus::FlushIntentionSync);
            baseLayer_ = CreateSurfaceDC();
            if (baseLayer_) BitBlt(baseLayer_.GetHDC(), 0, 0, width, height, surface, 0, 0, SRCCOPY);
            baseLayerKey_ = baseKey;
        }
        const int corner = skin.IsLoaded() ? skin.GetCornerSize() : 0;
        // The text area's clip.
        const EditRect& area = model_.TextArea();
        if (corner > 0) {
            path.Reset();
            if (scrollBarWanted_)
                AddLeftBevelRectToPath(path, area.left, area.top, area.Width(), area.Height(), corner - 1);
            else
                AddRoundRectToPath(path, static_cast<float>(area.left), static_cast<float>(area.top),
                                   static_cast<float>(area.Width()), static_cast<float>(area.Height()),
                                   static_cast<float>(corner - 1));
            graphics.SetClipPath(path);
        } else {
            graphics.SetClipRectI(area.left, area.top, area.Width(), area.Height());
        }

        // Selection, shown only while the box has the focus.
        if (focused) {
            const std::vector<EditRect> rects = SelectionRectangles(model_, borderWidth_);
            if (!rects.empty()) {
                drawing::Region region;
                if (region.CreateFromRectI(drawing::Rect(0, 0, 0, 0))) {
                    for (const EditRect& r : rects)
                        region.CombineRectI(drawing::Rect(r.left, r.top, r.Width(), r.Height()), Gdiplus::CombineModeUnion);
                    drawing::SolidBrush fill;
                    if (fill.Create(Colour(selectionColor_, selectionAlpha_))) {
                        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
                        graphics.FillRegion(fill, region);
                        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeDefault);
                    }
                }
            }
        }

        // Text of the visible rows.
        int firstLine = 0, firstRow = 0, lastLine = 0, lastRow = 0;
        model_.GetVisibleRows(firstLine, firstRow, lastLine, lastRow);
        if (firstLine >= 1) {
            const FontRecord font = BuildFontRecord();
            // One font object for every row (text with an effect makes its own).
            drawing::Font rowFont;
            const bool fontMade = font.GlowOn == 0 &&
                                  CreateToolkitFont(rowFont, font.FaceName, static_cast<float>(font.Size), font.Style);
            const std::optional<EditSelectionSpan> span = focused ? SelectionSpanOf(model_) : std::nullopt;
            for (int line = firstLine; line <= lastLine; ++line) {
                const int rows = model_.Lines().RowCount(line);
                const int from = line == firstLine ? firstRow : 1;
                const int to = line == firstLine ? rows : line == lastLine ? lastRow : rows;
                for (int row = std::max(from, 1); row <= std::min(to, rows); ++row)
                    PaintRow(graphics, font, fontMade ? &rowFont : nullptr, span ? &*span : nullptr, line, row);
            }
        }

        // Icon at the left of the text area, blended straight onto the surface (the graphics'
        // clip does not reach it). The clip stays set for the draw hook.
        if (icon_.GetWidth() > 0) {
            int w = icon_.GetWidth();
            int h = icon_.GetHeight();
            if (h > area.Height()) w = h = area.Height();
            const int x = borderWidth_ + 1;
            const int y = TruncToInt(std::floor(area.top + (area.Height() - h) / 2.0));
            drawing::DeviceContext dc(surface);
            dc.DrawImageStretched(icon_, x, y, w, h, 255);
        }

        CallDrawHookPainted(drawHookRoutine_, drawHookMode_, id, static_cast<std::intptr_t>(graphics.GetHandle()),
                            surface);
        graphics.Flush(Gdiplus::FlushIntentionSync);
        graphics.Delete();
    }

    // The picture without the caret, which the caret blinks over.
    if (!caretFree_ || caretFree_.GetWidth() != width || caretFree_.GetHeight() != height) caretFree_ = CreateSurfaceDC();
    if (caretFree_) BitBlt(caretFree_.GetHDC(), 0, 0, width, height, surface, 0, 0, SRCCOPY);
    if (caretShown_) DrawCaretLine(surface);
    if (reason == 9) Present();
}

void LayeredEditBox::PaintBaseLayer(drawing::Graphics& graphics, drawing::GraphicsPath& path, drawing::SkinImage& skin,
                                    bool focused) {
    const int width = LayeredObject::Width();
    const int height = LayeredObject::Height();
    // Background, inside the skin's rounded outline when there is one.
    if (skin.IsLoaded()) {
        const int corner = skin.GetCornerSize();
        const auto inset = static_cast<float>(borderWidth_ - 1);
        AddRoundRectToPath(path, inset, inset, static_cast<float>(width - borderWidth_ - 1),
                           static_cast<float>(height - borderWidth_ - 1), static_cast<float>(corner));
        graphics.SetClipPath(path);
    }
    if (BackgroundColor != -1) {
        drawing::SolidBrush back;
        if (back.Create(Colour(BackgroundColor, BackgroundAlpha))) graphics.FillRectangleI(back, 0, 0, width, height);
    }
    graphics.ResetClip();

    // Border: the skin's state, or two drawn rings.
    if (borderWidth_ > 0) {
        if (skin.IsLoaded()) {
            skin.SetDestRect(0, 0, width, height);
            const int state = GetDisabledFlag() != 0 ? 3 : focused ? 2 : mouseOver_ ? 1 : 0;
            skin.DrawState(state, graphics);
        } else if (borderColor_ != -1) {
            drawing::Pen outer;
            if (outer.Create(Colour(borderColor_, 200), 1.0f)) graphics.DrawRectangleI(outer, 0, 0, width - 1, height - 1);
            drawing::Pen inner;
            if (inner.Create(Colour(0xFFFFFF, 100), 1.0f)) graphics.DrawRectangleI(inner, 1, 1, width - 3, height - 3);
        }
    }
}

void LayeredEditBox::PaintRow(drawing::Graphics& graphics, const FontRecord& font, const drawing::Font* rowFont,
                              const EditSelectionSpan* span, int line, int row) {
    const EditRow* r = model_.Lines().Row(line, row);
    if (!r || r->count == 0 || r->start < 1) return;
    const EditRect rect = model_.GetRowRect(line, row);
    const EditRect& area = model_.TextArea();
    if (area.bottom < rect.top || area.right < rect.left || rect.right < area.left || rect.bottom < area.top) return;

    // Only the characters that reach into the area are drawn: a long single line draws what shows.
    const EditLines& lines = model_.Lines();
    const auto xAfter = [&](int k) { return static_cast<long long>(rect.left) + lines.RowPrefix(line, row, k); };
    int from = 0;
    int lo = 0, hi = r->count;
    while (lo < hi) {  // the first column whose character ends right of the area's left
        const int mid = lo + (hi - lo) / 2;
        if (xAfter(mid + 1) < area.left) lo = mid + 1;
        else hi = mid;
    }
    from = std::max(lo - 1, 0);
    lo = from;
    hi = r->count;
    while (lo < hi) {  // the first column whose character starts right of the area's right
        const int mid = lo + (hi - lo) / 2;
        if (xAfter(mid) <= area.right) lo = mid + 1;
        else hi = mid;
    }
    const int to = std::min(lo + 1, r->count);
    if (to <= from) return;

    const EditLine& l = *lines.Line(line);
    const std::wstring text = l.text.substr(static_cast<size_t>(r->start - 1 + from), static_cast<size_t>(to - from));
    std::vector<EditCharPoint> charPoints;
    model_.GetRowCharPositions(line, row, charPoints, from, to);
    const std::vector<drawing::PointF> points = ToPoints(charPoints);
    if (points.size() != text.size()) return;

    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    if (font.GlowOn != 0) {
        PaintTextRun(graphics, text, LayeredObject::Width(), LayeredObject::Height(), points,
                     static_cast<COLORREF>(font.TextColour), static_cast<COLORREF>(font.GlowColour),
                     {.face = font.FaceName, .size = static_cast<float>(font.Size), .style = font.Style, .shrinkFactor = 4});
        return;
    }
    if (!rowFont) return;
    const drawing::Font& f = *rowFont;
    const int plain = GetDisabledFlag() != 0 ? static_cast<int>(kDisabledTextColour) : font.TextColour;
    const float s = span ? SelectionStartRatio(model_, *span, line, row) : -1.0f;
    const float e = span ? SelectionEndRatio(model_, *span, line, row) : -1.0f;
    if (s >= 0 && e >= 0) {
        // Hard stops: the selected part of the row white, the rest in the text colour.
        const drawing::Argb t = Colour(font.TextColour, kTextAlpha);
        const drawing::Argb white = Colour(0xFFFFFF, kTextAlpha);
        const float a = std::clamp(s, 0.0f, 1.0f);
        const float b = std::clamp(e, a, 1.0f);
        drawing::LinearGradientBrush brush;
        if (brush.Create(drawing::PointF(static_cast<float>(rect.left - 1), static_cast<float>(rect.top)),
                         drawing::PointF(static_cast<float>(rect.right), static_cast<float>(rect.top)),
                         Colour(0, kTextAlpha), white) &&
            brush.SetPresetBlend({t, t, white, white, t, t}, {0.0f, a, a, b, b, 1.0f})) {
            graphics.DrawDriverStringW(text, f, brush, points);
            return;
        }
    }
    drawing::SolidBrush brush;
    if (brush.Create(Colour(plain, kTextAlpha))) graphics.DrawDriverStringW(text, f, brush, points);
}

}  // namespace toolkit
