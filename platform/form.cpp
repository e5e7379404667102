#include "platform/form.h"

#include <utility>

#include "platform/message_loop.h"
#include "platform/window_class.h"

namespace {

constexpr char kFormClass[] = "SoundBoardForm";

}  // namespace

Form::~Form() {
    if (!window_) return;
    // The program is done with the form: nothing of it runs any more.
    controls_ = nullptr;
    created_ = nullptr;
    destroying_ = nullptr;
    const HWND window = window_;
    GiveBackOwner();
    DestroyWindow(window);
    // A window that outlives the call (another thread's) must not find this object again.
    if (IsWindow(window)) ForgetWindowObject(window);
    window_ = nullptr;
}

bool Form::Create(const FormDescription& description) {
    if (window_) return false;
    if (!EnsureWindowClass(kFormClass, WindowProcedure, CS_DBLCLKS)) return false;
    position_ = kFormNormal;
    // The window procedure takes the handle from WM_NCCREATE on.
    const HWND window = CreateWindowExA(description.extendedStyle, kFormClass, description.title.c_str(),
                                        description.style & ~WS_VISIBLE, description.left, description.top,
                                        description.width, description.height, description.owner, nullptr,
                                        GetModuleHandleA(nullptr), this);
    if (!window) return false;
    if (controls_) controls_(*this);
    if (created_ && window_) created_(*this);
    return true;
}

bool Form::IsVisible() const { return window_ && IsWindowVisible(window_); }

void Form::SetVisible(bool visible) {
    if (window_) ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
}

bool Form::IsTopmost() const { return window_ && (GetWindowLongPtrA(window_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

void Form::SetTopmost(bool topmost) {
    if (!window_) return;
    SetWindowPos(window_, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form::SetPosition(int position) {
    if (position < kFormNormal || position > kFormMaximised) return;
    position_ = position;
    if (IsVisible()) ApplyPosition();
}

void Form::ApplyPosition() {
    const bool minimised = IsIconic(window_) != FALSE;
    const bool maximised = IsZoomed(window_) != FALSE;
    switch (position_) {
        case kFormNormal:
            if (minimised || maximised) ShowWindow(window_, SW_SHOWNOACTIVATE);
            break;
        case kFormCentred: {
            if (minimised || maximised) ShowWindow(window_, SW_SHOWNOACTIVATE);
            RECT place{};
            GetWindowRect(window_, &place);
            const int left = (GetSystemMetrics(SM_CXSCREEN) - (place.right - place.left)) / 2;
            const int top = (GetSystemMetrics(SM_CYSCREEN) - (place.bottom - place.top)) / 2;
            if (place.left != left || place.top != top) {
                SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            break;
        }
        case kFormMinimised:
            if (!minimised) ShowWindow(window_, SW_SHOWMINNOACTIVE);
            break;
        case kFormMaximised:
            if (!maximised) ShowWindow(window_, SW_SHOWMAXIMIZED);
            break;
    }
}

bool Form::ShowModal() {
    if (!window_) return false;
    const HWND window = window_;
    const HWND owner = GetWindow(window, GW_OWNER);
    if (owner && IsWindowEnabled(owner)) {
        EnableWindow(owner, FALSE);
        disabledOwner_ = owner;
    }
    ShowWindow(window, SW_SHOW);
    bool quit = false;
    WPARAM exitCode = 0;
    // Ends when the window is gone, even if a procedure that subclassed it kept WM_NCDESTROY.
    while (window_ && IsWindow(window)) {
        MSG msg;
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            quit = true;
            exitCode = msg.wParam;
            break;
        }
        if (got == -1) break;
        DispatchThreadMessage(msg);
    }
    GiveBackOwner();
    if (IsWindow(window)) DestroyWindow(window);
    if (window_ == window) window_ = nullptr;
    // A form hidden before it went took the activation elsewhere: back to the owner.
    if (owner && IsWindowVisible(owner) && !GetActiveWindow()) SetActiveWindow(owner);
    if (quit) PostQuitMessage(static_cast<int>(exitCode));
    return !quit;
}

void Form::Destroy() {
    if (!window_) return;
    GiveBackOwner();
    DestroyWindow(window_);
}

void Form::GiveBackOwner() {
    // Enabled while the form is still shown and active: when the form goes, the system passes the
    // activation to its owner. Enabled only once the form has gone, the owner would be passed by
    // (it was disabled) and the activation would go to another window, another program's too.
    if (disabledOwner_) EnableWindow(std::exchange(disabledOwner_, nullptr), TRUE);
}

LRESULT CALLBACK Form::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = static_cast<Form*>(WindowObjectOf(window, message, lParam));
    if (form) {
        switch (message) {
            case WM_NCCREATE:
                form->window_ = window;
                break;
            case WM_CLOSE:
                // The default processing destroys the window.
                form->GiveBackOwner();
                break;
            case WM_DESTROY:
                // Destroyed by anyone else (with its owner, say): the owner is enabled all the same.
                form->GiveBackOwner();
                if (form->destroying_) {
                    const Event destroying = form->destroying_;
                    destroying(*form);
                }
                break;
            case WM_NCDESTROY:
                ForgetWindowObject(window);
                form->window_ = nullptr;
                break;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
