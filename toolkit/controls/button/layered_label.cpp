/*
 * Draws a text label into a layered control's surface. Create stores the alignment, line and
 * ellipsis options and then registers the label with the base control. The alignment setters store
 * a value and repaint with reason 9. Redraw prepares the surface, clips to the skin's inner
 * rounded rectangle, fills the background, draws the skin face, then draws the text with a glow
 * block or a shared font. It then calls the draw hook and presents the result for reason 9.
 * WM_DESTROY clears the options through Reset.
 */
#include "toolkit/controls/button/layered_label.h"

#include "drawing/brush.h"
#include "drawing/graphics.h"
#include "drawing/graphics_path.h"
#include "drawing/text_objects.h"
#include "toolkit/window/effect_text.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/paint_numbers.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

constexpr char kLabelTypeName[] = "分层_标签";
constexpr INT kLineLimit = 0x2000;           // StringFormatFlagsLineLimit
constexpr INT kMeasureTrailingSpaces = 0x800;  // StringFormatFlagsMeasureTrailingSpaces

// The accepted range 0 to 2 is the range of Gdiplus::StringAlignment (near, centre, far), which
// Redraw casts the stored values to.
bool IsAlignment(int value) {
    return value >= 0 && value <= 2;
}

}  // namespace

std::string SingleLineLabelText(std::string text) {
    // The search restarts at the same position because the erase shifts the following characters
    // there: "a\r\n\r\nb" becomes "ab", while "a\r\r\nb" keeps its first "\r" and becomes "a\rb".
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 2);
    return text;
}

int LayeredLabel::Create(HWND host, const LabelCreateOptions& o) {
    // A second Create returns the existing ID without touching the stored options.
    if (GetControlId() > 0) return GetControlId();
    // The host is checked before any option is stored, so a foreign host leaves the label
    // unchanged.
    if (!WindowRecordOf(host)) return 0;
    horizontalAlign_ = o.horizontalAlign;
    multiLine_ = o.multiLine;
    ellipsis_ = o.ellipsis;
    verticalAlign_ = 1;
    const int id = LayeredControl::Create({.host = host,
                                           .container = o.container,
                                           .left = o.left,
                                           .top = o.top,
                                           .width = o.width.value_or(100),
                                           .height = o.height.value_or(30),
                                           .title = o.title,
                                           .backColor = o.backColor.value_or(-1),
                                           .backAlpha = o.backAlpha,
                                           .tabStop = o.tabStop,
                                           .visible = 1,
                                           .disabled = 0,
                                           .skin = o.skin,
                                           .kind = kKindLabel,
                                           .typeName = kLabelTypeName});
    if (id == 0) return 0;
    return id;
}

int LayeredLabel::HorizontalAlign(std::optional<int> value) {
    if (value && IsAlignment(*value)) {
        horizontalAlign_ = *value;
        // Reason 9 repaints the surface and presents it, so the new alignment shows at once.
        Redraw(9);
    }
    return horizontalAlign_;
}

int LayeredLabel::VerticalAlign(std::optional<int> value) {
    if (value && IsAlignment(*value)) {
        verticalAlign_ = *value;
        Redraw(9);
    }
    return verticalAlign_;
}

// verticalAlign_ and the draw hook fields are left as they are.
void LayeredLabel::Reset() {
    horizontalAlign_ = 0;
    multiLine_ = 0;
    ellipsis_ = 0;
    surface_ = nullptr;
}

void LayeredLabel::SetDrawHook(std::uintptr_t routine, int mode) {
    drawHookRoutine_ = routine;
    drawHookMode_ = mode;
}

std::optional<std::intptr_t> LayeredLabel::OnMessage(HWND, UINT message, WPARAM, LPARAM) {
    // No message gets an answer of its own; WM_DESTROY only clears the label's state.
    if (message == WM_DESTROY) Reset();
    return std::nullopt;
}

void LayeredLabel::Redraw(int reason, std::optional<int>, std::optional<int>) {
    // Any other reason returns before surface_ or the surface is touched.
    if (reason != 0 && reason != 9) return;
    const HDC surface = PrepareSurface(reason);
    if (!surface) return;
    // surface_ changes only when PrepareSurface succeeds, so a failed prepare keeps the previous
    // handle.
    surface_ = surface;
    const FontRecord font = BuildFontRecord();
    const int width = LayeredObject::Width();
    const int height = LayeredObject::Height();
    const int id = GetControlId();

    drawing::Graphics graphics;
    // The hook routine, its mode and the control ID go to the graphics, so the hook sees each
    // drawing operation on this label.
    if (graphics.CreateFromHDC(surface, std::nullopt, drawHookRoutine_, id, drawHookMode_)) {
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        const drawing::SkinImage& skin = Skin();
        drawing::GraphicsPath clip;
        // The clip is the skin's inner area; for example, a 100x30 label with inset 2 is clipped
        // to a rectangle at (2,2) of size 96x26 with the skin's corner size.
        if (skin.IsLoaded()) {
            const auto inset = static_cast<float>(skin.GetInset());
            clip.Create();
            AddRoundRectToPath(clip, inset, inset, static_cast<float>(width) - 2 * inset,
                               static_cast<float>(height) - 2 * inset, static_cast<float>(skin.GetCornerSize()));
            graphics.SetClipPath(clip);
        }
        // A colour of -1 (the default) or an alpha of 0 skips the fill, leaving the surface as
        // PrepareSurface made it.
        if (BackgroundColor >= 0 && BackgroundAlpha > 0) {
            drawing::SolidBrush back;
            back.Create(drawing::RgbToArgb(static_cast<COLORREF>(BackgroundColor), BackgroundAlpha));
            graphics.FillRectangle(back, 0, 0, static_cast<float>(width), static_cast<float>(height));
        }
        if (skin.IsLoaded()) {
            // The clip is lifted so the skin face covers the whole control, frame included, and is
            // set again so the text stays inside the inner area.
            graphics.ResetClip();
            drawing::SkinImage face(skin);
            face.SetDestRect(0, 0, width, height);
            // Disabled wins over hot: state 3 when disabled, else 1 when hot, else 0.
            face.DrawState(GetDisabledFlag() ? 3 : IsHot() ? 1 : 0, graphics);
            graphics.SetClipPath(clip);
        }

        drawing::StringFormat format;
        format.Create(0);
        std::string title = GetTitle();
        if (ellipsis_ != 0) format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
        // A single-line label always trims with an ellipsis, whatever ellipsis_ holds, and its
        // "\r\n" pairs are removed.
        if (multiLine_ == 0) {
            format.SetFlags(kLineLimit | kMeasureTrailingSpaces | kNoWrap);
            format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
            title = SingleLineLabelText(std::move(title));
        }
        format.SetAlign(static_cast<Gdiplus::StringAlignment>(horizontalAlign_));
        format.SetLineAlign(static_cast<Gdiplus::StringAlignment>(verticalAlign_));
        const drawing::RectF box(0, 0, static_cast<float>(width), static_cast<float>(height));
        // With glow on, the text goes through DrawTextBlock with the glow colour and blur.
        // Otherwise it is drawn with a shared font, and no text is drawn when no font is found.
        if (font.GlowOn != 0) {
            TextBlockOptions options;
            options.blur = font.GlowBlur;
            options.face = font.FaceName;
            options.style = font.Style;
            options.size = static_cast<float>(font.Size);
            options.format = &format;
            DrawTextBlock(graphics, title, box, font.TextColour, font.GlowColour, options);
        } else if (const auto drawn = SharedFont(font.FaceName, static_cast<float>(font.Size), font.Style)) {
            drawing::SolidBrush brush;
            brush.Create(drawing::RgbToArgb(static_cast<COLORREF>(font.TextColour), 254));
            graphics.DrawString(title, *drawn, brush, box, &format);
        }
        // The painted hook runs after all the label's drawing and before the flush, with the
        // graphics handle and the surface.
        CallDrawHookPainted(drawHookRoutine_, drawHookMode_, id, static_cast<std::intptr_t>(graphics.GetHandle()),
                            surface);
        graphics.Flush(Gdiplus::FlushIntentionSync);
        graphics.Delete();
    }
    // Reason 0 leaves the drawn surface unpresented.
    if (reason == 9) Present();
}

}  // namespace toolkit
