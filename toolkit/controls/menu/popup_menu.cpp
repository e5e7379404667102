// The popup menu's window: creation with its own class and window-list entry, the window
// procedure (hot tracking, hover and leave, press and release, keys, show, activation), popping
// up inside the work area, sub-menus and closing with the parent chain; and WaitPumping.
#include "toolkit/controls/menu/popup_menu.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/unique_handle.h"
#include "toolkit/controls/menu/menu_geometry.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/toolkit_startup.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {

namespace {

constexpr DWORD kMenuExStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
constexpr DWORD kMenuStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kWindowHeightBeforeLayout = 100;
// The pause before a before-close routine is asked, in milliseconds.
constexpr int kBeforeCloseWait = 100;
// A parent chain longer than this is broken (its marks form a loop).
constexpr std::size_t kMaxParentChain = 64;

RECT WorkArea() {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

SIZE WindowSize(const RECT& r) { return SIZE{r.right - r.left, r.bottom - r.top}; }

// Sent by a menu to its parent menu when the pointer has left every menu of their chain.
constexpr UINT kPointerLeftChainMessage = WM_USER + 0x4C;

// Whether menu is window itself or one of its parent menus (marks followed at most
// kMaxParentChain steps, so that a loop of marks ends).
bool IsInParentChain(HWND window, HWND menu) {
    HWND at = window;
    for (std::size_t step = 0; at && step <= kMaxParentChain; ++step) {
        if (at == menu) return true;
        at = GetPropWindow(at, kPropSubmenuOwner);
    }
    return false;
}

// The first menu of window's chain: the menu without a parent mark above it.
HWND ChainRoot(HWND window) {
    HWND root = window;
    for (std::size_t step = 0; step < kMaxParentChain; ++step) {
        const HWND parent = GetPropWindow(root, kPropSubmenuOwner);
        if (!parent || !IsWindow(parent) || parent == window) break;
        root = parent;
    }
    return root;
}

struct MenuSearch {
    HWND menu;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectShownMenuBelow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<MenuSearch*>(lParam);
    if (IsWindowVisible(window) && IsInParentChain(window, search->menu)) search->found.push_back(window);
    return TRUE;
}

// The shown menu windows of this thread whose parent chain passes through menu (menu included).
std::vector<HWND> ShownMenusBelow(HWND menu) {
    MenuSearch search{menu, {}};
    EnumThreadWindows(GetCurrentThreadId(), &CollectShownMenuBelow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Whether the pointer is on a shown menu of window's chain (the menus that share its root).
bool PointerInChain(HWND window) {
    POINT cursor{};
    if (!GetCursorPos(&cursor)) return false;
    for (const HWND menu : ShownMenusBelow(ChainRoot(window))) {
        RECT r{};
        if (GetWindowRect(menu, &r) && PtInRect(&r, cursor)) return true;
    }
    return false;
}

}  // namespace

PopupMenu::PopupMenu() {
    model_.SetLayoutHandler([this](int width, int height) { ResizeWindow(width, height); });
}

PopupMenu::~PopupMenu() {
    if (window_) DestroyWindow(window_);
    ReleaseClass();
}

// ---- Window ---------------------------------------------------------------------------------------

HWND PopupMenu::Create(HWND parent, const MenuCreateOptions& options) {
    if (window_) return window_;
    hovered_ = 0;
    itemChosen_ = {};
    model_.Create(options);

    // A class left registered by a window that Windows destroyed goes before a new one is made.
    ReleaseClass();
    const int entry = TakeWindowRecord();
    LayeredWindowRecord* record = GetWindowRecord(entry);
    record->WindowRoutine = MethodThunk(this, &PopupMenu::HandleMessage);
    const std::string className = kMenuClassPrefix + std::to_string(entry);
    const auto procedure = record->WindowRoutine.As<WNDPROC>();
    UnregisterWindowClass(className);
    if (!procedure || !RegisterWindowClass(className, procedure)) {
        ReleaseWindowRecord(entry);
        model_.Reset();
        return nullptr;
    }
    entry_ = entry;
    className_ = className;
    registeredClass_ = className;

    const HWND window = CreateWindowExA(kMenuExStyle, className.c_str(), "", kMenuStyle, 0, 0, options.width,
                                        kWindowHeightBeforeLayout, parent, nullptr, ProgramModule(), nullptr);
    if (!window) {
        // A refused creation may have sent WM_NCDESTROY already; resetting twice changes nothing.
        OnWindowDestroyed();
        ReleaseClass();
        return nullptr;
    }
    window_ = window;
    return window_;
}

void PopupMenu::DestroyMenuWindow() {
    if (window_) DestroyWindow(window_);
    ReleaseClass();
}

void PopupMenu::ReleaseClass() {
    if (registeredClass_.empty()) return;
    // Windows refuses while a window of the class exists; the name is then kept for later.
    if (UnregisterClassA(registeredClass_.c_str(), ProgramModule()) || GetLastError() == ERROR_CLASS_DOES_NOT_EXIST) {
        registeredClass_.clear();
    }
}

void PopupMenu::OnWindowDestroyed() {
    // A window destroyed while shown gets no hide notification: the shown flag follows here.
    if (window_ && !hidden_ && picture_) OnHidden(window_);
    const int entry = entry_;
    window_ = nullptr;
    className_.clear();
    entry_ = 0;
    model_.Reset();
    picture_.Reset();
    itemChosen_ = {};
    openSubmenu_ = nullptr;
    tracking_ = 0;
    hidden_ = 0;
    if (entry >= 1) ReleaseWindowRecord(entry);
}

void PopupMenu::ResizeWindow(int width, int height) {
    if (window_) SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOACTIVATE);
}

int PopupMenu::InsertItem(const MenuItemOptions& options) {
    const int result = model_.InsertItem(options);
    if (result != 0 && options.submenu) SetPropValue(options.submenu, kPropSubmenuOwner, window_);
    return result;
}

// ---- Routines and flags ---------------------------------------------------------------------------

void PopupMenu::SetMessageHook(EventRoutine routine, int mode) {
    messageHook_ = std::move(routine);
    messageHookMode_ = mode;
}

void PopupMenu::SetDrawHook(std::uintptr_t routine, int mode) {
    drawHookRoutine_ = routine;
    drawHookMode_ = mode;
}

int PopupMenu::CloseOnLeave(std::optional<int> value) {
    if (value) closeOnLeave_ = *value;
    return closeOnLeave_;
}

// ---- Window procedure -----------------------------------------------------------------------------

LRESULT PopupMenu::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (messageHookMode_ == 0) CallMessageHook(window, message, wParam, lParam);
    switch (message) {
        case WM_ACTIVATEAPP:
            Close(0);
            break;
        case WM_NCDESTROY:
            OnWindowDestroyed();
            break;
        case WM_SHOWWINDOW:
            if (wParam != 0) {
                OnShown();
            } else {
                OnHidden(window);
            }
            break;
        case WM_MOUSEMOVE:
            OnMouseMove(window, lParam);
            break;
        case WM_MOUSEHOVER:
            hovered_ = 1;
            tracking_ = 1;
            if (model_.LastHotItem() > 0) PaintItem(model_.LastHotItem());
            break;
        case WM_MOUSELEAVE:
            OnMouseLeave(window);
            break;
        case kPointerLeftChainMessage:
            OnPointerLeftChain(window, static_cast<std::size_t>(wParam));
            break;
        case WM_LBUTTONDOWN:
            model_.OnPress();
            break;
        case WM_LBUTTONUP:
            OnLeftButtonUp(window);
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE && hidden_ == 0) CloseUnlessSubmenu();
            break;
        case WM_MOUSEACTIVATE:
            // A click never activates the menu, as its no-activate style says (Wine activates such
            // windows on a click otherwise, and the program's activation change would close the
            // menu under the press).
            if (messageHookMode_ == 1) CallMessageHook(window, message, wParam, lParam);
            return MA_NOACTIVATE;
        case WM_KEYUP:
            OnKeyUp(window, wParam);
            break;
        default:
            break;
    }
    if (messageHookMode_ == 1) CallMessageHook(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

void PopupMenu::CallMessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!messageHook_) return;
    const EventRoutine hook = messageHook_;  // a copy: the hook may replace itself
    hook({ToArg(window), -1, static_cast<std::intptr_t>(message), static_cast<std::intptr_t>(wParam),
          static_cast<std::intptr_t>(lParam)});
}

void PopupMenu::OnShown() {
    Paint();
    hidden_ = 0;
    SetMenuShownFlag(1);
}

void PopupMenu::OnHidden(HWND window) {
    picture_.Reset();
    hidden_ = 1;
    // A sub-menu whose parent stays shown leaves the flag as it is.
    const HWND parent = GetPropWindow(window, kPropSubmenuOwner);
    if (!parent || !WindowVisible(parent)) SetMenuShownFlag(0);
}

void PopupMenu::OnMouseMove(HWND window, LPARAM lParam) {
    if (tracking_ == 0) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_HOVER | TME_LEAVE;
        track.hwndTrack = window;
        track.dwHoverTime = 1;
        TrackMouseEvent(&track);
    }
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    const MenuHotChange change = model_.OnMouseMove(x, y);
    if (change.unhot > 0) PaintItem(change.unhot);
    // The open sub-menu hides once the mouse is on another row than its item's (also when it came
    // there through the margin beside the item, where no item is hot).
    if (openSubmenu_ && model_.GetItemSubmenu(model_.HitTestEnabled(x, y)) != openSubmenu_) {
        ShowWindow(std::exchange(openSubmenu_, nullptr), SW_HIDE);
    }
    if (change.hot > 0) {
        PaintItem(change.hot);
        OpenSubmenu(change.hot);
    }
}

void PopupMenu::OnMouseLeave(HWND window) {
    tracking_ = 0;
    hovered_ = 0;
    const int last = model_.OnMouseLeave();
    // Going from a menu into its sub-menu, or back, leaves the pointer inside the chain: it stays.
    if (!PointerInChain(window)) OnPointerLeftChain(window, 0);
    // Drawn as not hot; skipped when the close hid the menu.
    if (last > 0) PaintItem(last);
}

void PopupMenu::OnPointerLeftChain(HWND window, std::size_t depth) {
    if (closeOnLeave_ == 1) {
        // The whole chain goes: the sub-menus shown below this menu, then this menu and its parents.
        for (const HWND below : ShownMenusBelow(window)) {
            if (below != window) ShowWindow(below, SW_HIDE);
        }
        Close(0);
        return;
    }
    // A parent menu may close on leave for the chain.
    const HWND parent = GetPropWindow(window, kPropSubmenuOwner);
    if (parent && parent != window && IsWindow(parent) && depth < kMaxParentChain) {
        SendMessageA(parent, kPointerLeftChainMessage, depth + 1, 0);
    }
}

void PopupMenu::OnLeftButtonUp(HWND window) {
    // Taken before the close, which dispatches messages that can move the hot item.
    const int chosen = model_.OnRelease();
    if (chosen <= 0) return;
    Close(0);
    if (itemChosen_) itemChosen_({ToArg(window), chosen});
}

void PopupMenu::OnKeyUp(HWND window, WPARAM key) {
    const int chosen = model_.AcceleratorItem(key);
    if (chosen <= 0) return;
    if (itemChosen_) itemChosen_({ToArg(window), chosen});
    Close(0);
}

// ---- Popup, sub-menus and closing -----------------------------------------------------------------

void PopupMenu::Popup(std::optional<int> x, std::optional<int> y, std::optional<int> closeOnLeave) {
    POINT cursor{};
    if (!x || !y) GetCursorPos(&cursor);
    const POINT at{x.value_or(cursor.x), y.value_or(cursor.y)};
    if (closeOnLeave) closeOnLeave_ = *closeOnLeave;
    if (!window_) return;
    RECT bounds{};
    GetWindowRect(window_, &bounds);
    const POINT position = MenuPopupPosition(at, WindowSize(bounds), WorkArea());
    SetWindowPos(window_, nullptr, position.x, position.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    // SW_SHOWNA announces a show (and so a paint) even to a shown window: a shown menu only moves.
    if (!IsWindowVisible(window_)) ShowWindow(window_, SW_SHOWNA);
}

void PopupMenu::OpenSubmenu(int index) {
    const HWND submenu = model_.GetItemSubmenu(index);
    if (!submenu || !window_) return;
    RECT menu{};
    RECT sub{};
    GetWindowRect(window_, &menu);
    GetWindowRect(submenu, &sub);
    const POINT position =
        SubmenuPosition(menu, WindowSize(sub), model_.GetItemRect(index), model_.Look().border, WorkArea());
    SetWindowPos(submenu, nullptr, position.x, position.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(submenu, SW_SHOWNA);
    openSubmenu_ = submenu;
}

void PopupMenu::Close(std::optional<int> force) {
    if (beforeClose_ && force.value_or(0) == 0) {
        if (closeAsked_) return;
        closeAsked_ = true;
        WaitPumping(kBeforeCloseWait);
        const EventRoutine routine = beforeClose_;  // a copy: the routine may replace itself
        // Only an answer of exactly 1 keeps the menu; a routine that answers nothing lets it close.
        const bool kept = routine({ToArg(window_)}) == 1 && beforeCloseAnswers_;
        closeAsked_ = false;
        if (kept) return;
    }
    hovered_ = 0;
    // Read after the wait: the window may have gone meanwhile.
    const HWND window = window_;
    if (!window) return;
    ShowWindow(window, SW_HIDE);
    // The parent chain, up to the root menu; a chain whose marks loop is followed once round.
    std::vector<HWND> seen{window};
    HWND parent = GetPropWindow(window, kPropSubmenuOwner);
    while (parent && IsWindow(parent) && seen.size() < kMaxParentChain) {
        if (std::find(seen.begin(), seen.end(), parent) != seen.end()) break;
        seen.push_back(parent);
        ShowWindow(parent, SW_HIDE);
        parent = GetPropWindow(parent, kPropSubmenuOwner);
    }
}

int PopupMenu::CloseUnlessSubmenu() {
    if (const int index = model_.HotSubmenuItem()) return index;
    Close(0);
    return 0;
}

// ---- Waiting ----------------------------------------------------------------------------------------

std::int64_t WaitPumpingDueTime(int amount, int unit) {
    double perUnit = unit;
    switch (unit) {
        case 0: perUnit = 1; break;
        case 1: perUnit = 1000; break;
        case 2: perUnit = 60000; break;
        case 3: perUnit = 3600000; break;
        default: break;
    }
    // Relative due time in 100-ns units, negative; kept inside the 64-bit range.
    const double due = std::trunc(static_cast<double>(amount) * perUnit * -10000.0);
    constexpr double kLimit = 9.0e18;
    return static_cast<std::int64_t>(std::fmax(-kLimit, std::fmin(kLimit, due)));
}

int WaitPumping(int amount, int unit) {
    if (amount == 0) return 0;
    UniqueHandle timer(CreateWaitableTimerA(nullptr, FALSE, nullptr));
    if (!timer) return 0;
    return WaitPumpingOnTimer(timer.get(), WaitPumpingDueTime(amount, unit));
}

int WaitPumpingOnTimer(HANDLE timer, std::int64_t dueTime) {
    if (!timer) return 0;
    LARGE_INTEGER due;
    due.QuadPart = dueTime;
    if (!SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) return 0;
    for (;;) {
        const DWORD result = MsgWaitForMultipleObjects(1, &timer, FALSE, INFINITE, QS_ALLINPUT);
        if (result == WAIT_OBJECT_0) return 1;
        if (result != WAIT_OBJECT_0 + 1) return 0;  // WAIT_FAILED (a handle that cannot be waited on)
        if (PumpMessages()) return 1;               // a WM_QUIT: posted again for the message loop
    }
}

}  // namespace toolkit
