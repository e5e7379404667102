/*
 * Creates and paints the hyperlink control. Create fills the link model's fields with Setup, then
 * enters the control in the host's table. Redraw paints the title through PaintHyperlink onto the
 * layered surface, and every routed message goes to the model's OnLinkMessage. The model reaches
 * the control back through its HyperlinkView side.
 */
#include "toolkit/controls/choice/layered_hyperlink.h"

#include "toolkit/controls/choice/hyperlink_painter.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/paint_numbers.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

constexpr char kHyperlinkTypeName[] = "分层_超连接";
constexpr int kHyperlinkWidth = 150;
constexpr int kHyperlinkHeight = 25;

}  // namespace

int LayeredHyperlink::Create(HWND host, const HyperlinkCreateOptions& o) {
    // A second Create changes nothing and answers the existing ID.
    if (GetControlId() > 0) return GetControlId();
    if (!WindowRecordOf(host)) return 0;
    // The skin counts only when it is given and loaded; otherwise its inset and corner go in as 0.
    const bool skinned = o.skin && o.skin->IsLoaded();
    Setup({.url = o.url,
           .hoverColor = o.hoverColor,
           .visitedColor = o.visitedColor,
           .border = o.border,
           .borderColor = o.borderColor,
           .skinLoaded = skinned,
           .skinInset = skinned ? o.skin->GetInset() : 0,
           .skinCorner = skinned ? o.skin->GetCornerSize() : 0});
    // Setup has already run, so the clip inset and corner passed here read BorderWidth and
    // CornerRadius as Setup left them. A missing width or height takes 150 by 25.
    const int id = LayeredControl::Create({.host = host,
                                           .container = o.container,
                                           .left = o.left,
                                           .top = o.top,
                                           .width = o.width.value_or(kHyperlinkWidth),
                                           .height = o.height.value_or(kHyperlinkHeight),
                                           .title = o.title,
                                           .backColor = o.backColor,
                                           .backAlpha = o.backAlpha,
                                           .tabStop = 1,
                                           .visible = 1,
                                           .skin = o.skin,
                                           .kind = kKindHyperlink,
                                           .clipInset = BorderWidth,
                                           .clipCorner = CornerRadius,
                                           .typeName = kHyperlinkTypeName});
    if (id == 0) return 0;
    SetCursor(kHandCursor);
    return id;
}

void LayeredHyperlink::SetLinkStyle(std::optional<COLORREF> normal, std::optional<COLORREF> hover,
                                    std::optional<COLORREF> visited) {
    // With no normal colour, the font's current text colour is written back, so the text colour
    // stays as it was.
    SetFont({.textColor = static_cast<int>(normal.value_or(static_cast<COLORREF>(BuildFontRecord().TextColour)))});
    if (hover) HoverColor = *hover;
    if (visited) VisitedColor = *visited;
    Redraw(9);
}

void LayeredHyperlink::Redraw(int reason, std::optional<int>, std::optional<int>) {
    // Without a surface to paint on, the redraw ends with nothing drawn.
    const HDC surface = PrepareSurface(reason);
    if (!surface) return;
    drawing::SkinImage skin;
    const int skinMode = LayeredObject::GetSkin(skin);
    const RECT bounds = GetAbsoluteBounds();
    // The picture's size comes from the absolute bounds: left 10 and right 160 give width 150. The
    // skin is handed on only when GetSkin reports a mode other than 0.
    const HyperlinkPicture picture{.width = bounds.right - bounds.left,
                                   .height = bounds.bottom - bounds.top,
                                   .title = GetTitle(),
                                   .font = BuildFontRecord(),
                                   .backColor = BackgroundColor,
                                   .backAlpha = BackgroundAlpha,
                                   .skin = skinMode != 0 ? &skin : nullptr};
    PaintHooked(surface, drawHook_, GetControlId(),
                [&](drawing::GraphicsOperations& graphics) { PaintHyperlink(graphics, *this, picture); });
    // Other reasons leave the surface painted but not shown.
    if (reason == 9) Present();
}

std::optional<std::intptr_t> LayeredHyperlink::OnMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    // The model's answer is not used. nullopt is always returned, so every message goes on to the
    // default processing.
    OnLinkMessage(message, wParam, lParam);
    return std::nullopt;
}

}  // namespace toolkit
