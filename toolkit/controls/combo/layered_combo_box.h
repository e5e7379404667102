// LayeredComboBox: the drop-down combo box (kind 2). It shows the current item (an optional icon,
// the text and a drop-down arrow) inside its host window's picture and, on demand, opens its
// items as a GenericListBox in a layered popup window below the box (above it when the screen
// ends first).
//
//     LayeredComboBox devices;
//     devices.Create(host, {.left = 50, .top = 65, .width = 456, .height = 25, .maxListHeight = 150,
//                           .backAlpha = 254, .itemHeight = 25});
//     devices.AddItem("扬声器");
//     devices.CurrentIndex(1);
//     devices.SetSelectedHandler([](std::intptr_t id, std::intptr_t index) { ... });
//
// Two styles: editable (0), whose text lives in an inner LayeredEditBox placed on the text area,
// and drop list (1), which draws its text and drops down on any click. Creating an editable box
// takes one entry of the window's control table for the box, then the edit box's entry and its
// spin button's, in that order.
//
// Items are numbered from 1; CurrentIndex -1 means none, and so does 0, which the current item
// leaves when it is deleted as the last item left. A pick in the list fires the selected
// event {ID, index} and then the close-up event {ID}, once each; a popup that loses activation
// closes and fires close-up alone. The popup is made anew at each drop-down and filled from the
// items before DropDown returns. Close-up comes as the popup starts closing; its close effect
// then plays, and the list-gone event {ID} comes once its window has gone.
//
// The object can be neither copied nor moved: its window entry, its popup and its routines point
// at it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/conversions.h"
#include "drawing/graphics.h"
#include "drawing/skin_image.h"
#include "toolkit/controls/list/generic_list_box.h"
#include "toolkit/controls/base/layered_control.h"
#include "toolkit/controls/edit/layered_edit_box.h"
#include "toolkit/window/event_routine.h"
#include "toolkit/window/layered_window.h"

namespace toolkit {

inline constexpr int kComboEditable = 0;
inline constexpr int kComboDropList = 1;

// One item: its own copies of the icon bytes and the text, and a data value.
struct ComboItem {
    drawing::Bytes Icon;
    std::string Text;
    int Data = 0;
};

// What lies under a point of the box.
enum ComboHitPart : int {
    kComboHitNone = 0,   // the text area or the frame
    kComboHitArrow = 1,  // inside ArrowRect (edges included)
    kComboHitIcon = 2,   // inside IconRect (edges included)
};

// The arguments of LayeredComboBox::Create after the host window; each value left empty takes the
// default noted.
struct ComboBoxCreateOptions {
    int container = 0;
    int left = 0;
    int top = 0;
    std::optional<int> width{};   // 120
    std::optional<int> height{};  // 22; below 20 becomes 20
    std::string title{};
    std::optional<int> maxListHeight{};  // 160
    int style = kComboEditable;
    drawing::Bytes icon{};
    std::optional<int> backColor{};  // 0xFFFFFF
    std::optional<int> backAlpha{};  // 200
    int frameColor = 0;              // the frame without a skin, and the popup's border
    const drawing::SkinImage* skin = nullptr;  // loaded: its inset is the border, its states the look
    int arrowSize = 0;                // 0: a 16-pixel arrow area with the box's own glyph
    std::optional<int> itemHeight{};  // 20
};

// The popup's height for count items: count x item height + 2 x border + 2; 6 or less becomes 26;
// the maximum or more becomes the maximum.
int ComboPopupHeight(int count, int itemHeight, int border, int maxHeight);

class LayeredComboBox : public LayeredControl {
public:
    LayeredComboBox() = default;
    // The control goes while the popup, the list and the edit box still exist.
    ~LayeredComboBox() override;
    LayeredComboBox(const LayeredComboBox&) = delete;
    LayeredComboBox& operator=(const LayeredComboBox&) = delete;

    // Enters the box in host (tab stop, shown) and, in the editable style, its edit box inside
    // it. The control ID; the ID when created already (nothing changes); 0 when host is no
    // toolkit window (nothing is set).
    int Create(HWND host, const ComboBoxCreateOptions& options = {});

    // --- Items ---
    // Appends (no position, or -1: the new count is answered) or inserts at position, clamped to
    // 1..count + 1 (the position is answered). The current index follows its item; nothing is
    // redrawn.
    int AddItem(const std::string& text, const drawing::Bytes& icon = {}, int data = 0,
                std::optional<int> position = std::nullopt);
    // The count afterwards; an index outside 1..count changes nothing. The current index follows
    // its item; deleting the current item makes the item that takes its place current (the last
    // one when it was last), and 0 when it was the only one (-1, none before, stays).
    int DeleteItem(int index);
    // No items; the current index -1. Nothing is redrawn.
    void ClearItems();
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    // -1 for an index outside 1..count.
    int GetItemData(int index) const;
    // 1, or 0 for a bad index.
    int SetItemData(int index, int data);
    // Replaces the text and the icon given; for the current item the title follows (the icon
    // shown does not) and the box redraws when redraw is exactly 1. 0 for a bad index.
    int SetItem(int index, std::optional<std::string> text, std::optional<drawing::Bytes> icon = std::nullopt,
                int redraw = 1);
    // "" / empty bytes for a bad index.
    std::string GetItemText(int index) const;
    drawing::Bytes GetItemIcon(int index) const;
    // Makes current the first item whose text begins with the bytes of text; its index, or -1
    // (nothing changes) when none does.
    int FindPrefix(const std::string& text);
    // Without an index: the current index. With one: it becomes current (icon, title or edit
    // text follow; redrawn unless redraw is 0) and is answered; an index outside 1..count
    // answers 0 and changes nothing. No event is fired.
    int CurrentIndex(std::optional<int> index = std::nullopt, int redraw = 1);
    const std::vector<ComboItem>& Items() const { return items_; }

    // --- Properties ---
    // Without bytes nothing happens; empty bytes take the icon away. Laid out again, the edit box
    // placed, redrawn when redraw is 1.
    void SetIcon(std::optional<drawing::Bytes> icon, int redraw = 1);
    // The icon the box shows.
    const drawing::Bytes& Icon() const { return icon_; }
    // The colour is always stored, the alpha and the select-all flag when given (to the edit box
    // as its selection colour and alpha); the select-all flag is answered.
    int SetSelectionColour(int colour, std::optional<int> alpha = std::nullopt,
                           std::optional<int> selectAll = std::nullopt);
    void SetDrawHook(std::uintptr_t routine, int mode) {
        drawHookRoutine_ = routine;
        drawHookMode_ = mode;
    }
    // Left button down and up are ignored while set.
    void SetMouseIgnored(int flag) { buttonsIgnored_ = flag != 0; }
    // The edit box's right-button-up routine, handed over at the next Create.
    void SetEditRightUpHandler(EventRoutine routine) { editRightUpRoutine_ = std::move(routine); }
    // Without a text: the title. With one: stored, handed to the edit box (with the same redraw
    // flag) and, unless notify is given as 0, the box redrawn; the text is answered.
    std::string Title(std::optional<std::string> text = std::nullopt,
                      std::optional<int> notify = std::nullopt) override;

    // --- Events ---
    // Text changed {ID} (the edit box's text), selected {ID, index}, drop-down {ID}, close-up {ID},
    // list gone {ID} (the popup's window went: closed, its close effect over, or destroyed with
    // the box).
    void SetTextChangedHandler(EventRoutine routine) { textChangedRoutine_ = std::move(routine); }
    void SetSelectedHandler(EventRoutine routine) { selectedRoutine_ = std::move(routine); }
    void SetDropDownHandler(EventRoutine routine) { dropDownRoutine_ = std::move(routine); }
    void SetCloseUpHandler(EventRoutine routine) { closeUpRoutine_ = std::move(routine); }
    void SetListGoneHandler(EventRoutine routine) { listGoneRoutine_ = std::move(routine); }

    // --- Drop-down ---
    // Opens the popup under the box (above it when it does not fit on the screen below) with the
    // items in its list, the current one selected. Nothing while the list is open; a popup still
    // closing is destroyed first.
    void DropDown();
    // The popup's creation routine: creates the list in it and fills it. 0.
    std::intptr_t BuildDropList(HWND window);
    // The list's item-click routine: the item becomes current, selected and close-up fire, the
    // popup closes. 1.
    std::intptr_t OnItemPicked(std::intptr_t listId, std::intptr_t index);
    // The popup's deactivated routine: closes an open popup and fires close-up. 0.
    std::intptr_t CloseUp(std::intptr_t argument);
    // The edit box's changed routine: the title follows its text, text-changed fires. 0.
    std::intptr_t OnEditTextChanged(std::intptr_t argument);
    // The popup's destroyed routine: list gone fires. 0.
    std::intptr_t OnListGone(std::intptr_t argument);
    bool IsDropped() const { return dropped_; }
    // The popup is on the screen: open, or closed already and still playing its close effect.
    bool ListOnScreen() const;
    LayeredWindow& Popup() { return popup_; }
    GenericListBox& DropList() { return dropList_; }
    LayeredEditBox& EditBox() { return editBox_; }

    // --- Layout, hit test, painting ---
    // IconRect, TextRect and ArrowRect for the given (else current) size.
    void Layout(std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt);
    // The part under a point in host-window client coordinates.
    int HitTest(int x, int y) const;
    // Places the edit box on TextRect.
    void MoveEdit();
    RECT IconRect() const { return iconRect_; }
    RECT TextRect() const { return textRect_; }
    RECT ArrowRect() const { return arrowRect_; }
    int BorderWidth() const { return borderWidth_; }
    int Style() const { return style_; }
    int MaxListHeight() const { return maxListHeight_; }
    int ItemHeight() const { return itemHeight_; }
    int ArrowSize() const { return arrowSize_; }
    int FrameColour() const { return frameColour_; }
    int SelectionColour() const { return selectionColour_; }
    int SelectionAlpha() const { return selectionAlpha_; }
    bool ArrowHot() const { return arrowHot_; }
    bool ArrowPressed() const { return arrowPressed_; }
    bool Hovering() const { return hovering_; }
    bool PressedLook() const { return pressedLook_; }
    int HotPart() const { return hotPart_; }

    // Reasons 0 (draw only) and 9 (draw and present); others draw nothing.
    void Redraw(int reason, std::optional<int> value1 = std::nullopt, std::optional<int> value2 = std::nullopt) override;
    void Paint(drawing::Graphics& graphics, HDC dc);
    // The arrow in its state: pointing up while pressed or open, else down. Outside a paint the
    // arrow area alone is drawn again on the box's surface and presented.
    void DrawArrow(bool hot, bool pressed, drawing::Graphics* graphics, bool fromPaint);
    // The title in TextRect (drop-list style); outside a paint the text area alone is redrawn.
    void DrawText(drawing::Graphics* graphics, bool fromPaint);
    // The arrow pictures in use (down, up): decoded once per box, the grey pair once, on the first
    // disabled drawing.
    const drawing::Bitmap& ArrowImage(bool up, bool grey = false) const;
    const drawing::Bytes& GreyArrow() const { return greyArrow_; }

    std::optional<std::intptr_t> OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    MethodThunk MakeOwnMethodThunk(int n, int argumentCount) override;

private:
    // The box's list defaults and the numbers of its own routines, shared by its two source files.
    static constexpr int kDefaultMaxListHeight = 160;
    static constexpr int kDefaultItemHeight = 20;
    static constexpr int kDefaultArrowArea = 16;
    enum ComboOperation : int {
        kCloseUpOperation = 1,
        kEditTextChangedOperation = 2,
        kBuildDropListOperation = 3,
        kItemPickedOperation = 4,
        kListGoneOperation = 5,
    };

    // The two turned copies of one glyph.
    struct ArrowPair {
        drawing::Bitmap down;
        drawing::Bitmap up;
        bool loaded = false;
    };
    // Loads the pair in use (the grey one when disabled) on first need; null when it does not decode.
    const ArrowPair* LoadArrow();
    // The state after the box's window went away; the item height, the hooks and the members stay.
    void OnDestroyMessage();
    void OnMouseMove(int x, int y);
    void OnLeftButtonDown(int x, int y);
    void OnLeftButtonUp(int x, int y);
    // Opens a graphics context on the box's current surface for a single repaint of area; false
    // when there is none (hidden, or never drawn).
    bool OpenPartial(drawing::Graphics& graphics, const RECT& area);
    void PaintIcon(drawing::Graphics& graphics, HDC dc);
    // Sets the current item's icon and text without firing anything.
    void ShowItem(int index, int redraw);
    // No current item: an empty title and no icon.
    void ShowNothing();
    // The focus to the edit box (editable style).
    void FocusEdit();
    // Every field of the box's font, for the edit box and the list.
    FontSettings BoxFont();
    void Fire(const EventRoutine& routine, std::initializer_list<std::intptr_t> args) const {
        if (routine) routine(args);
    }
    bool HasEdit() const { return editBox_.GetControlId() > 0; }

    // Members: the popup first, so that it goes after its list.
    LayeredWindow popup_;
    GenericListBox dropList_;
    LayeredEditBox editBox_;

    int style_ = kComboEditable;
    int maxListHeight_ = 0;
    drawing::Bytes icon_;
    int borderWidth_ = 0;
    int frameColour_ = 0;
    int arrowSize_ = 0;
    RECT arrowRect_{};
    RECT iconRect_{};
    RECT textRect_{};
    int hotPart_ = kComboHitNone;
    bool dropped_ = false;
    // The popup closed on losing activation: the press that took it away (on the box) opens
    // nothing while that popup is still there.
    bool closedByDeactivation_ = false;
    std::vector<ComboItem> items_;
    int currentIndex_ = -1;
    EventRoutine textChangedRoutine_;
    EventRoutine selectedRoutine_;
    EventRoutine dropDownRoutine_;
    EventRoutine closeUpRoutine_;
    EventRoutine listGoneRoutine_;
    bool arrowHot_ = false;
    bool arrowPressed_ = false;
    bool hovering_ = false;
    bool pressedLook_ = false;
    int selectionColour_ = 0xB26600;
    int selectionAlpha_ = 255;
    bool selectAllOnPick_ = false;
    int itemHeight_ = 20;
    std::uintptr_t drawHookRoutine_ = 0;
    int drawHookMode_ = 0;
    EventRoutine editRightUpRoutine_;
    bool buttonsIgnored_ = false;
    drawing::Bytes greyArrow_;
    ArrowPair arrow_;
    ArrowPair greyArrowPair_;
    bool painting_ = false;
};

}  // namespace toolkit
