// What a window asks of its title-bar buttons, and where the buttons go.
//
// The buttons (close, maximise/restore, minimise, menu, skin) are one button group in the
// window's control table. The window reaches the group through TitleButtonBar only: it places
// the group when the window is resized, switches the maximise/restore button between its two
// looks, and reads a button's tooltip, which decides what a press of that button does
// (LayeredWindow::PressTitleButton). A window without title buttons has no bar.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace toolkit {

// The cells of a title-button image strip that one button shows, and its tooltip.
struct TitleButtonLook {
    int normal = 0;
    int hot = 0;
    int pressed = 0;
    std::optional<int> disabled;  // not given: the button keeps its disabled cell
    std::string tooltip;

    bool operator==(const TitleButtonLook&) const = default;
};

class TitleButtonBar {
public:
    virtual ~TitleButtonBar() = default;
    // Button index's tooltip (1-based), exactly as stored; "" for an index with no button.
    virtual std::string Tooltip(int index) const = 0;
    // The group's width in pixels.
    virtual int Width() const = 0;
    // Moves the group to (left, top) of the window's client area; its size stays.
    virtual void MoveTo(int left, int top) = 0;
    // Gives button index the cells and the tooltip of look.
    virtual void UpdateButton(int index, const TitleButtonLook& look) = 0;
};

// The tooltips that choose a title button's action (GBK, compared byte for byte).
inline constexpr char kTitleButtonClose[] = "关闭";
inline constexpr char kTitleButtonMinimize[] = "最小化";
inline constexpr char kTitleButtonMaximize[] = "最大化";
inline constexpr char kTitleButtonRestore[] = "还原";
inline constexpr char kTitleButtonSkin[] = "换肤";
inline constexpr char kTitleButtonMenu[] = "菜单";

// The look of the maximise/restore button in button style 0 or 1: the restore look ("还原")
// while the window is maximised, else the maximise look ("最大化"). None for another style.
std::optional<TitleButtonLook> MaximizeButtonLook(int style, bool maximized);

// Where a group of groupWidth pixels goes in a window of clientWidth pixels with a border of
// borderWidth: at the right edge, 2 pixels over the border and 2 (style 0) or 3 (style 1) above
// it; without a border at the client area's right edge and top (style 0) or 1 pixel above it
// (style 1). The group is made there and put there again at every resize, so it stands in the
// same place from the window's first picture on, whether a WM_SIZE came after its making or not.
// None for a style other than 0 or 1 (the group stays where it is).
std::optional<POINT> TitleButtonsOrigin(int style, int clientWidth, int groupWidth, int borderWidth);

}  // namespace toolkit
