// GraphicButtonGroup: a row (or column) of picture buttons cut from one image strip. Each button
// shows one of four cells (normal, hot, pressed, disabled) with an optional caption, has a
// tooltip and a user value, fades between its looks, and a left-button release calls the group's
// click routine with [control ID, button index]. In check mode each button keeps a checked value
// and a checked button shows its pressed look. Every toolkit window's title-bar buttons are one
// group.
//
// The group's one tooltip window is made when a button first turns hot under the mouse.
//
// A click counts only when the release is over the same enabled button as the press: a press
// that slides onto another button (or comes from elsewhere) reports button 0.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drawing/image_strip.h"
#include "drawing/skin_image.h"
#include "toolkit/controls/base/layered_control.h"
#include "toolkit/controls/base/tooltip_helper.h"

namespace toolkit {

// One button of a group.
struct GroupButtonItem {
    int Checked = 0;  // check mode only
    int Disabled = 0;
    int Width = 0;
    int Height = 0;
    std::string Caption{};
    std::string Tooltip{};
    int NormalCell = 0;
    int HotCell = 0;
    int PressedCell = 0;
    int DisabledCell = 0;
    int UserValue = 0;
};

// The arguments of GraphicButtonGroup::Create after the host window and the strip.
struct GroupCreateOptions {
    int container = 0;
    int left = 0;
    int top = 0;
    std::optional<int> width{};   // the strip's total width
    std::optional<int> height{};  // the strip's total height
    int spacing = 0;            // pixels between buttons
    int checkMode = 0;
    int vertical = 0;  // non-zero: buttons top to bottom
};

// The values of AddButton after the normal cell; those not given take the default noted.
struct GroupButtonOptions {
    std::optional<int> hot{};       // the normal cell
    std::optional<int> pressed{};   // the normal cell
    std::optional<int> disabled{};  // the normal cell
    std::string text{};
    std::string tooltip{};
    std::optional<int> position{};  // appended; -1 appends too
    std::optional<int> width{};     // the normal cell's width
    std::optional<int> height{};    // the normal cell's height
    int checked = 0;              // kept in check mode only
    int userValue = 0;
};

// The values of UpdateButton; those not given stay.
struct GroupButtonChange {
    std::optional<int> normal{};
    std::optional<int> hot{};
    std::optional<int> pressed{};
    std::optional<int> disabled{};
    std::optional<std::string> text{};
    std::optional<std::string> tooltip{};
};

class GraphicButtonGroup : public LayeredControl {
public:
    // Enters the group in host with a copy of strip (a tab stop, visible, kind 19) and makes its
    // tooltip: the control ID, its ID when created already, 0 when the host is no toolkit window.
    int Create(HWND host, const drawing::ImageStrip& strip, const GroupCreateOptions& options = {});
    // Adds a button at its position (1-based; later ones move up), lays the group out again and
    // redraws it: the position, 0 for a position below 1 other than -1.
    int AddButton(int normalCell, const GroupButtonOptions& options = {});
    // 1, or 0 for an index outside 1..n. Each lays out (where sizes can change) and redraws.
    int SetButtonDisabled(int index, std::optional<int> disabled = std::nullopt);
    int UpdateButton(int index, const GroupButtonChange& change);
    int RemoveButton(int index);
    // Every button removed (the group stays created).
    void RemoveAllButtons();
    // The group takes a copy of strip in place of its own; the buttons keep their cell numbers.
    void ReplaceStrip(const drawing::ImageStrip& strip);
    // The buttons' rectangles from their sizes, the spacing and the direction, each centred
    // across the group.
    void Layout();
    // Draws button index into the surface (all flags 0 when not given): with fade through a fade
    // of the control (unless the window has a paint pending), else copied in place and shown
    // when present is set. Nothing for an index outside 1..n.
    void DrawButton(int index, std::optional<int> present = std::nullopt, std::optional<int> fade = std::nullopt,
                    std::optional<int> hot = std::nullopt, std::optional<int> pressed = std::nullopt);
    // The enabled button under a point of the host window's client area; 0 for none. Edges count.
    int HitTest(int x, int y) const;
    // Back to an empty group (on WM_DESTROY): tooltip window gone, fades stopped, strip and
    // buttons released, numbers 0, no click routine. The hooks stay.
    void Reset();
    // The group's click routine, called on every left-button release with [control ID, index of
    // the enabled button under the release] (0 when there is none), wherever the press was. This
    // is the group's own routine, not the click event of the window's click rule.
    void SetClickHandler(EventRoutine routine) { clickRoutine_ = std::move(routine); }
    // Check mode only (0 otherwise and for a bad index); a change is drawn at once.
    int SetChecked(int index, int value);
    int GetChecked(int index) const;
    // Unchecks button index, or every button: 1; 0 outside check mode or for a bad index.
    int Uncheck(std::optional<int> index = std::nullopt);
    // The button's tooltip; "" for a bad index.
    std::string GetTooltip(int index) const;
    int SetButtonValue(int index, int value);
    int GetButtonValue(int index) const;
    // The draw hook handed to each button's graphics (a routine address), with the control ID.
    void SetDrawHook(std::uintptr_t routine, int mode);

    void Redraw(int reason, std::optional<int> value1 = std::nullopt, std::optional<int> value2 = std::nullopt) override;
    std::optional<std::intptr_t> OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    // Button index (1-based) and its rectangle relative to the group; null / empty outside 1..n.
    const GroupButtonItem* Button(int index) const;
    RECT ButtonRect(int index) const;
    int GetHotButton() const { return hotButton_; }
    int GetPressedButton() const { return pressedButton_; }
    const drawing::ImageStrip& Strip() const { return strip_; }
    const ToolTipHelper& Tooltip() const { return tooltip_; }

private:
    bool ValidIndex(int index) const { return index >= 1 && index <= ButtonCount(); }
    // The button's rectangle in host-window client coordinates.
    RECT ButtonRectInWindow(int index) const;
    SIZE ParentSize() const;

    drawing::ImageStrip strip_;
    std::vector<GroupButtonItem> buttons_;
    std::vector<RECT> rects_;
    int hotButton_ = 0;
    int lastHotButton_ = 0;
    int pressedButton_ = 0;
    EventRoutine clickRoutine_;
    int spacing_ = 0;
    ToolTipHelper tooltip_;
    int checkMode_ = 0;
    int vertical_ = 0;
    int parentWidth_ = 0;
    int parentHeight_ = 0;
    drawing::SkinImage stateSkin_;
    std::uintptr_t drawHookRoutine_ = 0;
    int drawHookMode_ = 0;
};

}  // namespace toolkit
