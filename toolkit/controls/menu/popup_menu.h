// PopupMenu: the toolkit's popup menu, a layered, top-most tool window of its own that is never
// activated (WS_EX_NOACTIVATE, shown with SW_SHOWNA). It shows the items of its MenuModel, tracks
// the mouse over them, opens the sub-menus of its items beside them, takes accelerator keys and
// reports the chosen item; it closes itself and every parent menu when an item is chosen, when
// the application loses the activation, or (close-on-leave) when the mouse leaves it and every
// other menu of its chain (its parent and sub-menus).
//
// Each menu takes one window-list entry (its window routine is the menu's HandleMessage) and
// registers one window class "MeCDck_<entry>"; it stores no window object and no "Fc_lbID" in
// it. A sub-menu is another PopupMenu whose window is given to InsertItem: its window then
// carries the parent menu's window in "Cd_Fckjb", and that chain leads to the root menu.
//
// Painting: a 32-bit premultiplied picture of the window's client size (the picture DC, one
// owner) is drawn whole with GDI+ on every show and pushed with UpdateLayeredWindow; a change of
// the hot item redraws and pushes only the two items concerned. The picture is released when the
// window hides; single-item paints while hidden are skipped.
//
// The object can be neither copied nor moved: its window routine is bound to its address. (The
// model's Copy gives a deep copy of the items and the look.) Destroying the object destroys its
// window. User-interface thread only. An event routine must not destroy the menu object.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "drawing/bitmap.h"
#include "drawing/graphics.h"
#include "drawing/text_objects.h"
#include "toolkit/controls/menu/menu_model.h"
#include "toolkit/window/event_routine.h"
#include "toolkit/window/layered_output.h"

namespace toolkit {

// The prefix of a menu's window class; the entry number follows as decimal text.
inline constexpr char kMenuClassPrefix[] = "MeCDck_";

class PopupMenu {
public:
    PopupMenu();
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    // ---- Window ----------------------------------------------------------------------------------
    // Makes the menu window (hidden, width x 100 until the first layout) with parent as owner,
    // after storing the defaults of a new menu (MenuModel::Create: no items, no item-chosen
    // routine). A menu that has its window changes nothing and answers it. Null when no entry,
    // class or window can be made (the menu then stays uncreated).
    HWND Create(HWND parent, const MenuCreateOptions& options = {});
    HWND GetWindow() const { return window_; }
    // The window-list entry the menu holds (0: none) and its class name.
    int EntryNumber() const { return entry_; }
    const std::string& ClassName() const { return className_; }
    // DestroyWindow of the menu window, then its class is unregistered. WM_NCDESTROY (however
    // the window goes: with its owner too) returns the menu to its state before Create and frees
    // its entry; close-on-leave, the hooks and the before-close routine stay. A class left by a
    // window that went with its owner is unregistered by the next Create or the object's end.
    void DestroyMenuWindow();

    // The window procedure, reached through the entry's window routine.
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Shows the menu at (x, y) (screen; each not given: the cursor's), to the left of the point
    // when it would pass the work area's right edge and above it when it would pass the bottom.
    // closeOnLeave, when given, replaces the flag: with 1 the menu closes, with its sub-menus and
    // parents, once the pointer has left every shown menu of the chain. A shown menu only moves.
    void Popup(std::optional<int> x = std::nullopt, std::optional<int> y = std::nullopt,
               std::optional<int> closeOnLeave = std::nullopt);
    // Shows the sub-menu of the item beside it; nothing when it has none. It stays until the mouse
    // is on another row of this menu, or until this menu hides.
    void OpenSubmenu(int index);
    // Hides the menu and every parent menu. Unless forced, a before-close routine is asked first,
    // 100 ms later (messages are dispatched meanwhile); its answer 1 keeps the menu shown.
    void Close(std::optional<int> force = std::nullopt);
    // The hot item's index when it has a sub-menu (nothing closes); else closes and answers 0.
    int CloseUnlessSubmenu();

    // ---- Painting -------------------------------------------------------------------------------
    // Draws the whole picture anew and pushes it.
    void Paint();
    // Draws one item (1..count) into the picture and pushes it; nothing for a hidden item, an
    // index outside the list, or while the menu has no picture (hidden).
    void PaintItem(int index);
    // The picture of the last paint; empty while the menu is hidden.
    const DibSurface& Picture() const { return picture_; }

    // ---- Look and items (the model's operations; a sub-menu window gets its parent mark) ------
    void SetLook(const MenuLookChange& change) { model_.SetLook(change); }
    bool SetItemFont(std::optional<int> index, const MenuFontChange& change) { return model_.SetItemFont(index, change); }
    // 0 before Create; the position when the item went before an existing one; -1 appended.
    int InsertItem(const MenuItemOptions& options);
    int DeleteItem(int index) { return model_.DeleteItem(index); }
    void ClearItems() { model_.ClearItems(); }
    int Checked(int index, std::optional<int> value = std::nullopt) { return model_.Checked(index, value); }
    int Disabled(int index, std::optional<int> value = std::nullopt) { return model_.Disabled(index, value); }
    int Hidden(int index, std::optional<int> value = std::nullopt) { return model_.Hidden(index, value); }
    bool CheckRadioItem(int index) { return model_.CheckRadioItem(index); }
    int SetItem(int index, std::optional<std::string> text, std::optional<int> iconIndex = std::nullopt) {
        return model_.SetItem(index, std::move(text), iconIndex);
    }
    std::string GetItemText(int index) const { return model_.GetItemText(index); }
    int GetItemIcon(int index) const { return model_.GetItemIcon(index); }
    RECT GetItemRect(int index) const { return model_.GetItemRect(index); }
    int SetItemData(int index, std::intptr_t value) { return model_.SetItemData(index, value); }
    std::intptr_t GetItemData(int index) const { return model_.GetItemData(index); }
    int GetItemCount() const { return model_.GetItemCount(); }
    int Layout() { return model_.Layout(); }
    int HitTest(int x, int y) const { return model_.HitTest(x, y); }
    int HitTestEnabled(int x, int y) const { return model_.HitTestEnabled(x, y); }
    const MenuModel& Model() const { return model_; }

    // ---- Routines and flags ---------------------------------------------------------------------
    // Called with {menu window, item index} when an item is chosen (by a click: after the menu
    // closed; by its key: before).
    void SetItemChosenHandler(EventRoutine routine) { itemChosen_ = std::move(routine); }
    // Every window message is offered to the routine with {menu window, -1, message, wParam,
    // lParam} before (mode 0) or after (mode 1) the menu's own handling; its answer is not used.
    void SetMessageHook(EventRoutine routine, int mode = 0);
    // The draw hook handed to every drawing context of the menu (a routine address, as the
    // drawing library calls hooks) and its mode.
    void SetDrawHook(std::uintptr_t routine, int mode = 0);
    // Asked with {menu window} before a close that is not forced: an answer of exactly 1 keeps the
    // menu shown; any other answer, or a callable that returns nothing, lets it close. (A routine
    // handed over already made into an EventRoutine answers for itself.)
    template <class F>
    void SetBeforeCloseHandler(F&& routine) {
        beforeCloseAnswers_ = AnswersSomething<std::decay_t<F>>();
        beforeClose_ = EventRoutine(std::forward<F>(routine));
    }
    // 1 after a hover notification until the mouse leaves or the menu closes.
    int IsHovered() const { return hovered_; }
    // The close-on-leave flag, after storing the value when given.
    int CloseOnLeave(std::optional<int> value = std::nullopt);

private:
    // Whether a routine of that type gives an answer of its own (a callable that returns nothing
    // does not).
    template <class Fn>
    static constexpr bool AnswersSomething() {
        if constexpr (std::is_invocable_v<Fn&, EventArgsView>) {
            return !std::is_void_v<std::invoke_result_t<Fn&, EventArgsView>>;
        } else if constexpr (std::is_invocable_v<Fn&, std::intptr_t>) {
            return !std::is_void_v<std::invoke_result_t<Fn&, std::intptr_t>>;
        } else if constexpr (std::is_invocable_v<Fn&>) {
            return !std::is_void_v<std::invoke_result_t<Fn&>>;
        } else {
            return true;  // an EventRoutine, none, or a routine address
        }
    }

    void OnWindowDestroyed();
    void OnShown();
    void OnHidden(HWND window);
    void OnMouseMove(HWND window, LPARAM lParam);
    void OnMouseLeave(HWND window);
    // The pointer left every shown menu of this menu's chain: with close-on-leave the chain hides
    // (this menu's shown sub-menus, this menu and its parents), else the parent is told (depth: the
    // steps taken up the chain so far).
    void OnPointerLeftChain(HWND window, std::size_t depth);
    void OnLeftButtonUp(HWND window);
    void OnKeyUp(HWND window, WPARAM key);
    void CallMessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void ResizeWindow(int width, int height);
    void ReleaseClass();

    // Painting (popup_menu_paint.cpp).
    bool OpenGraphics(drawing::Graphics& graphics);
    void DrawStrip(drawing::Graphics& graphics, int clientHeight);
    void DrawItem(int index, drawing::Graphics& graphics, const drawing::StringFormat& format);
    const drawing::Bitmap* TurnedArrow();

    MenuModel model_;
    HWND window_ = nullptr;
    std::string className_;
    std::string registeredClass_;  // the class still registered (kept past the window's end)
    int entry_ = 0;
    DibSurface picture_;
    drawing::Bitmap turnedArrow_;  // the sub-menu arrow pointing right, made on first use
    HWND openSubmenu_ = nullptr;  // the sub-menu this menu showed last beside the hot item
    EventRoutine itemChosen_;
    EventRoutine messageHook_;
    int messageHookMode_ = 0;
    std::uintptr_t drawHookRoutine_ = 0;
    int drawHookMode_ = 0;
    EventRoutine beforeClose_;
    bool beforeCloseAnswers_ = true;
    // A close is waiting for its before-close answer: further requests meanwhile (the activation
    // or the pointer leaving during the wait) join it instead of asking again.
    bool closeAsked_ = false;
    int tracking_ = 0;
    int hovered_ = 0;
    int hidden_ = 0;
    int closeOnLeave_ = 0;
};

// The layout of item texts: the generic default format with the "&" prefix shown as an
// underline, one line, centred vertically, trimmed with an ellipsis character.
drawing::StringFormat MenuItemFormat();

// Waits the amount of time units (0 milliseconds, 1 seconds, 2 minutes, 3 hours; any other unit
// is its own number of milliseconds) on a waitable timer while dispatching every message. 1 after
// the wait; 0 at once for an amount of 0 or when no timer can be made or waited on.
int WaitPumping(int amount, int unit = 0);
// The relative due time (100-ns units, below 0) WaitPumping sets its timer to for amount in unit.
std::int64_t WaitPumpingDueTime(int amount, int unit);
// The wait itself on a given timer, which it sets to the relative due time (100-ns units, below
// 0). 0 at once when the timer cannot be set or waited on; a WM_QUIT ends the wait (posted again).
int WaitPumpingOnTimer(HANDLE timer, std::int64_t dueTime);

}  // namespace toolkit
