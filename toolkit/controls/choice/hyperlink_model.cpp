/*
 * The hyperlink's rules over HyperlinkState. The view is asked to redraw whenever the hover or
 * visited state changes. Messages come in through OnLinkMessage: hover and leave set Hot, a click
 * runs ClickRoutine and opens the link, and WM_DESTROY resets the state.
 */
#include "toolkit/controls/choice/hyperlink_model.h"

#include "platform/shell_open.h"
#include "toolkit/window/private_messages.h"

namespace toolkit {

void HyperlinkModel::Setup(const HyperlinkSetup& setup) {
    OpenMode = 1;
    Url = setup.url;
    HoverColor = setup.hoverColor.value_or(kLinkHoverColor);
    VisitedColor = setup.visitedColor.value_or(kLinkVisitedColor);
    // A loaded skin wins over the border flag, and then BorderColor keeps its earlier value.
    if (setup.skinLoaded) {
        BorderWidth = setup.skinInset;
        CornerRadius = setup.skinCorner;
    } else if (setup.border) {
        BorderWidth = 2;
        CornerRadius = 0;
        BorderColor = setup.borderColor.value_or(0);
    } else {
        BorderWidth = 0;
        CornerRadius = 0;
    }
}

std::string HyperlinkModel::GetUrl(std::optional<std::string> text) {
    // With no argument the call only reads; with one, it stores the text and then returns it.
    if (text) Url = std::move(*text);
    return Url;
}

std::string HyperlinkModel::GetExtraText(std::optional<std::string> text) {
    if (text) ExtraText = std::move(*text);
    return ExtraText;
}

int HyperlinkModel::OpenLink() {
    // Only the first open marks the link visited and redraws it; later opens skip this.
    if (!Visited) {
        Visited = 1;
        view_.RedrawLink(9);
    }
    if (OpenMode == 1 && !Url.empty()) OpenUrl(Url);
    return 1;
}

void HyperlinkModel::Reset() {
    OpenMode = 1;
    HoverColor = VisitedColor = 0;
    BorderWidth = 0;
    BorderColor = 0;
    CornerRadius = 0;
    Visited = 0;
    Url.clear();
    ExtraText.clear();
    Hot = 0;
}

void HyperlinkModel::OnLinkMessage(UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_DESTROY:
            Reset();
            break;
        case WM_MOUSEHOVER:
            Hot = 1;
            view_.RedrawLink(9);
            break;
        case WM_MOUSELEAVE:
            Hot = 0;
            view_.RedrawLink(9);
            break;
        case kControlClickedMessage:
            // The routine gets the view's control ID. With no routine set the link opens; with
            // one, it opens only on an answer of 1.
            if (!ClickRoutine || ClickRoutine({view_.LinkId()}) == 1) OpenLink();
            break;
        default:
            break;
    }
}

void OpenUrl(const std::string& address) { OpenAddress(address); }

}  // namespace toolkit
