// The title-bar buttons: made from the stored strip of the window's button style, one button per
// flag, their clicks handed to PressTitleButton.
#include "toolkit/window/title_buttons.h"

#include <bit>

#include "embedded/window_artwork.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

constexpr int kGroupHeight = 21;
constexpr int kButtonWidth = 28;
constexpr int kPressTitleButtonOperation = 1;

enum TitleButtonFlag : int { kSkinFlag = 16, kMenuFlag = 8, kMinimizeFlag = 4, kMaximizeFlag = 2, kCloseFlag = 1 };

// One button of the bar: its flag and its look in each style.
struct TitleButtonKind {
    int flag;
    TitleButtonLook looks[2];
};

// Left to right, as the buttons are added.
const TitleButtonKind kTitleButtonKinds[] = {
    {kSkinFlag, {{6, 7, 8, 9, kTitleButtonSkin}, {16, 17, 18, std::nullopt, kTitleButtonSkin}}},
    {kMenuFlag, {{11, 12, 13, 14, kTitleButtonMenu}, {13, 14, 15, std::nullopt, kTitleButtonMenu}}},
    {kMinimizeFlag, {{15, 16, 17, 18, kTitleButtonMinimize}, {10, 11, 12, std::nullopt, kTitleButtonMinimize}}},
    {kMaximizeFlag, {{19, 20, 21, 22, kTitleButtonMaximize}, {4, 5, 6, std::nullopt, kTitleButtonMaximize}}},
    {kCloseFlag, {{27, 28, 29, 30, kTitleButtonClose}, {1, 2, 3, std::nullopt, kTitleButtonClose}}},
};

drawing::Bytes ToBytes(std::span<const std::uint8_t> data) {
    return drawing::Bytes(data.begin(), data.end());
}

}  // namespace

void TitleButtonGroup::MoveTo(int left, int top) {
    group_.Move({.left = left, .top = top});
}

void TitleButtonGroup::UpdateButton(int index, const TitleButtonLook& look) {
    group_.UpdateButton(index, {.normal = look.normal,
                                .hot = look.hot,
                                .pressed = look.pressed,
                                .disabled = look.disabled,
                                .tooltip = look.tooltip});
}

int TitleButtonsWidth(int flags, int style) {
    int width = kButtonWidth * std::popcount(static_cast<unsigned>(flags & (kSkinFlag | kMenuFlag | kMinimizeFlag | kMaximizeFlag)));
    if ((flags & kCloseFlag) != 0) width += style == 0 ? 42 : style == 1 ? 39 : 0;
    return width;
}

void LayeredWindow::SetTitleButtons(int, int flags) {
    const int style = TitleButtonStyle;
    const int width = TitleButtonsWidth(flags, style);
    if (width == 0) return;
    RECT client{};
    GetClientRect(WindowHandle, &client);
    const int b = BorderWidth;

    if (style == 0 || style == 1) {
        if (style == 0) {
            TitleButtonStrip.Load(ToBytes(embedded::TitleStripStyle0()), 0x7F007F);
        } else {
            TitleButtonStrip.Load(ToBytes(embedded::TitleStripStyle1()));
        }
        if (!OwnedTitleButtons) OwnedTitleButtons = std::make_unique<TitleButtonGroup>();
        GraphicButtonGroup& group = OwnedTitleButtons->Group();
        // Made where a resize puts it: a taken-over form had its WM_SIZE before it became ours,
        // and showing it sends none.
        const std::optional<POINT> origin = TitleButtonsOrigin(style, client.right, width, b);
        if (group.GetControlId() > 0 && group.GetHostWindow() == WindowHandle) {
            // Buttons again: the old set and strip give way to the new ones, and the group takes
            // the new width where a resize would put it.
            group.RemoveAllButtons();
            group.ReplaceStrip(TitleButtonStrip);
            group.SetBounds({.left = origin->x, .top = origin->y, .width = width, .height = kGroupHeight, .repaint = 0});
        } else {
            group.Create(WindowHandle, TitleButtonStrip,
                         {.left = origin->x, .top = origin->y, .width = width, .height = kGroupHeight});
        }
        if (group.GetControlId() > 0) {
            for (const TitleButtonKind& kind : kTitleButtonKinds) {
                if ((flags & kind.flag) == 0) continue;
                const TitleButtonLook& look = kind.looks[style];
                const int index = group.AddButton(
                    look.normal, {.hot = look.hot, .pressed = look.pressed, .disabled = look.disabled, .tooltip = look.tooltip});
                if (kind.flag == kMaximizeFlag) MaximizeButtonIndex = index;
            }
            group.SetClickHandler(EventRoutine::FromAddress(GetMethodThunk(kPressTitleButtonOperation, 2)));
            TitleButtons = OwnedTitleButtons.get();
        }
    }
    SetSizeLimits(width + 2 * b, 30);
}

RECT LayeredWindow::GetTitleButtonsRect() const {
    if (!OwnedTitleButtons || !WindowRecordOf(WindowHandle)) return RECT{};
    const int id = OwnedTitleButtons->Group().GetControlId();
    const ControlRecord* entry = id > 0 ? ControlEntry(WindowHandle, id) : nullptr;
    return entry && !entry->Free ? entry->Rect : RECT{};
}

void LayeredWindow::SetTitleButtonStyle(std::optional<int> flags, std::optional<int> style) {
    if (style) TitleButtonStyle = *style;
    if (flags) {
        TitleButtonFlags = *flags;
        SetTitleButtons(0, *flags);
    }
    RedrawAll();
}

}  // namespace toolkit
