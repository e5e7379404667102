// The window's caption: an optional icon at the top left and the title beside it, drawn into the
// window picture during a repaint, or alone when the title or the caption font changes.
#include <cmath>

#include "drawing/brush.h"
#include "drawing/decoded_image_cache.h"
#include "toolkit/window/effect_text.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/paint_numbers.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/window_helpers.h"

namespace toolkit {
namespace {

// The one face whose caption text sits 3 pixels higher.
constexpr char kRaisedFace[] = "微软雅黑";

// The caption's layout: a copy of the generic typographic format, one line, trimmed with an
// ellipsis, near-aligned.
drawing::StringFormat CaptionFormat() {
    // The caption format is copied from generic; when getting or cloning it fails, the returned
    // format is left without these settings, and DrawString then passes it only if IsCreated
    // reports it was made.
    drawing::StringFormat generic;
    drawing::StringFormat format;
    if (!generic.GetGenericTypographic() || !generic.Clone(format)) return format;
    format.SetFlags(kNoWrap);
    format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    format.SetLineAlign(Gdiplus::StringAlignmentNear);
    format.SetAlign(Gdiplus::StringAlignmentNear);
    return format;
}

}  // namespace

void LayeredWindow::LayoutCaption() {
    // The margin is never below 3. Example: a BorderWidth of 2 gives a margin of 3, so with an
    // icon left = 3 + 23 = 26 and top = 6.
    const int margin = BorderWidth >= 3 ? BorderWidth : 3;
    const int left = margin + (CaptionIcon.empty() ? 3 : 23);
    const int top = margin + 3;
    const int textWidth = MeasureTextSize(GetWindowTextAny(WindowHandle), CaptionFontFace, CaptionFontSize,
                                          CaptionFontStyle);
    int right = left + textWidth;
    const int width = LayeredObject::Width();
    // A caption wider than the window less 100 pixels ends there, in a window over 100 pixels high.
    if (static_cast<double>(right - left) - (width - 100) > kTolerance && LayeredObject::Height() > 100) {
        right = width - 100;
    }
    // The rectangle's height is the font size plus 3 pixels.
    CaptionTextRect = RECT{left, top, right, top + CaptionFontSize + 3};
}

RECT LayeredWindow::CaptionBackgroundRect() const {
    RECT kept{};
    const RECT picture = PictureRect();
    // The result is empty when the caption lies wholly outside the picture.
    IntersectRect(&kept, &CaptionTextRect, &picture);
    return kept;
}

void LayeredWindow::DrawCaptionText() {
    if (!PictureDC) return;
    // A local Graphics is passed with inRender false, so the caption-only path below creates it on
    // PictureDC and deletes it itself.
    drawing::Graphics graphics;
    DrawCaptionText(graphics, false);
}

void LayeredWindow::DrawCaptionText(drawing::Graphics& graphics, bool inRender) {
    // A hidden caption returns before anything is measured or drawn.
    if (ShowCaptionText == 0) return;
    const std::string title = GetTitle();
    RECT client{};
    GetClientRect(WindowHandle, &client);
    drawing::StringFormat format = CaptionFormat();

    float boxWidth = static_cast<float>(
        MeasureTextSize(title, CaptionFontFace, CaptionFontSize, CaptionFontStyle));
    // The clamp uses the client width and applies only when client.right exceeds 100. Example:
    // client 250 and text 180 give a box width of 150.
    if (boxWidth - static_cast<float>(client.right - 100) > kTolerance && client.right > 100) {
        boxWidth = static_cast<float>(client.right - 100);
    }
    float boxY = static_cast<float>(CaptionTextRect.top);
    if (CaptionFontFace == kRaisedFace) boxY -= 3;
    // The box is 3 pixels taller than CaptionTextRect, so glyphs drawn from the raised top still
    // fit.
    const auto boxHeight = static_cast<float>(CaptionFontSize + 6);
    // Placement 4 is set by DrawCaptionIcon. The text then starts at the icon's left margin plus
    // its width plus 3; for example, 6 + 17 + 3 = 26.
    const float boxX = CaptionTextPlacement == 4 ? CaptionMargins[0] + CaptionMargins[2] + 3
                                                 : static_cast<float>(CaptionTextRect.left);
    const drawing::RectF box(boxX, boxY, boxWidth, boxHeight);

    if (!inRender) {
        // A caption-only update: the picture under the caption goes back to the copy the last
        // repaint kept, then the title is drawn over it.
        if (!PictureDC || !graphics.CreateFromHDC(PictureDC.GetHDC(), std::nullopt, DrawHookRoutine,
                                                   ToArg(WindowHandle), DrawHookMode)) {
            return;
        }
        const RECT& r = CaptionTextRect;
        graphics.SetClipRect(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
                             static_cast<float>(r.bottom - r.top), Gdiplus::CombineModeReplace);
        // Inside the clip, the caption area is cleared to transparent black; the kept background
        // is then blended back at alpha 255.
        graphics.Clear(0);
        graphics.ResetClip();
        graphics.Flush(Gdiplus::FlushIntentionSync);
        const RECT kept = CaptionBackgroundRect();
        if (CaptionBackgroundDC && !IsRectEmpty(&kept)) {
            // CaptionBackgroundDC holds only the kept rectangle, filled by the last Repaint, so it
            // is read from its own origin.
            AlphaBlendDC(PictureDC.GetHDC(), kept.left, kept.top, kept.right - kept.left, kept.bottom - kept.top,
                         CaptionBackgroundDC.GetHDC(), 0, 0, kept.right - kept.left, kept.bottom - kept.top, 255);
        }
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    }

    // A non-zero mode draws effect text with blur and an effect colour; mode 0 draws plain text
    // with a solid brush at alpha 254.
    if (CaptionTextMode != 0) {
        TextBlockOptions options;
        options.blur = CaptionTextOption;
        options.face = CaptionFontFace;
        options.style = CaptionFontStyle;
        options.size = static_cast<float>(CaptionFontSize);
        options.format = &format;
        DrawTextBlock(graphics, title, box, CaptionTextColor, CaptionEffectColor, options);
    } else if (const auto font = SharedFont(CaptionFontFace, static_cast<float>(CaptionFontSize), CaptionFontStyle)) {
        drawing::SolidBrush brush;
        brush.Create(drawing::RgbToArgb(static_cast<COLORREF>(CaptionTextColor), 254));
        graphics.DrawString(title, *font, brush, box, format.IsCreated() ? &format : nullptr);
    }

    if (!inRender) {
        // The drawing is flushed and the Graphics deleted before OnPaint, so the picture already
        // holds the new title when it is shown.
        graphics.Flush(Gdiplus::FlushIntentionSync);
        graphics.Delete();
        OnPaint();
    }
}

void LayeredWindow::DrawCaptionIcon(drawing::Graphics& graphics) {
    // Without an icon, CaptionTextPlacement keeps its value and the text stays at
    // CaptionTextRect.left.
    if (CaptionIcon.empty()) return;
    const float defaults[4] = {static_cast<float>(BorderWidth + 3), static_cast<float>(BorderWidth + 3), 17, 17};
    for (int i = 0; i < 4; ++i) {
        // Margins that are zero within the tolerance are written back with the defaults, so later
        // text placement reads the final values.
        if (std::fabs(CaptionMargins[i]) <= kTolerance) CaptionMargins[i] = defaults[i];
    }
    drawing::Bitmap icon;
    if (drawing::DecodedImageCache::Decode(CaptionIcon, icon)) {
        graphics.DrawImageRect(icon, CaptionMargins[0], CaptionMargins[1], CaptionMargins[2], CaptionMargins[3]);
    }
    // This is set even when decoding fails, so the text still leaves room for the icon.
    CaptionTextPlacement = 4;
}

void LayeredWindow::SetCompositePicture(HDC source) {
    if (!CompositeDC || !source) return;
    const RECT r = PictureRect();
    // Only the picture rectangle is copied, at the same coordinates in source and composite.
    BitBlt(CompositeDC.GetHDC(), r.left, r.top, r.right - r.left, r.bottom - r.top, source, r.left, r.top, SRCCOPY);
}

}  // namespace toolkit
