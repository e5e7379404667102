#include "app/keyboard_hook.h"

#include <system_error>

#include "platform/timer_routines.h"
#include "platform/unique_handle.h"

namespace {

constexpr DWORD kRightShiftScanCode = 54;
// wParam: the scan code (low word) and the flags (high word); lParam: the event's time.
constexpr UINT kKeyDownMessage = WM_APP + 1;
constexpr char kWindowClass[] = "SoundBoardKeyboardHook";
// Looks again for held keys that may go on, while mouse input is waiting before them.
constexpr UINT_PTR kHeldKeysTimer = 1;

// Whether a mouse message that came no later than time still waits in this thread's queue.
bool MouseInputWaitsBefore(DWORD time) {
    MSG msg;
    return PeekMessageA(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE | PM_NOYIELD | PM_QS_INPUT) &&
           static_cast<LONG>(msg.time - time) <= 0;
}

}  // namespace

LONG KeyNameRequest(DWORD scanCode, DWORD flags) {
    LONG request = static_cast<LONG>((scanCode & 0xFF) << 16);
    if ((flags & LLKHF_EXTENDED) && scanCode != kRightShiftScanCode) request |= 1 << 24;
    return request;
}

std::string KeyName(DWORD scanCode, DWORD flags) {
    char name[256] = {};
    const int n = GetKeyNameTextA(KeyNameRequest(scanCode, flags), name, sizeof(name));
    return n > 0 ? std::string(name, static_cast<std::size_t>(n)) : std::string();
}

KeyboardHook::KeyboardHook(KeyDownHandler onKeyDown) : onKeyDown_(std::move(onKeyDown)) {}

KeyboardHook::~KeyboardHook() {
    StopHookThread();
    if (window_) DestroyWindow(window_);
}

bool KeyboardHook::Install() {
    if (!InstallInBackground()) return false;
    WaitUntilReady();
    return Installed();
}

bool KeyboardHook::InstallInBackground() {
    WaitUntilReady();
    if (Installed()) return true;
    return StartHookThread();
}

bool KeyboardHook::StartHookThread() {
    if (!window_) {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kWindowClass;
        RegisterClassExA(&windowClass);  // fails harmlessly when a second hook registered it
        window_ = CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        windowThunk_ = MethodThunk(this, &KeyboardHook::WindowProc);
        if (!window_ || !windowThunk_) return false;
        SetWindowLongPtrA(window_, GWLP_WNDPROC, static_cast<LONG_PTR>(windowThunk_.Address()));
    }
    StopHookThread();  // a thread whose hook was refused before
    hookThunk_ = MethodThunk(this, &KeyboardHook::HookProc);
    if (!hookThunk_) return false;
    ready_.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!ready_) return false;
    try {
        hookThread_ = std::thread(&KeyboardHook::RunHookThread, this);
    } catch (const std::system_error&) {
        ready_.reset();
        return false;
    }
    return true;
}

void KeyboardHook::WaitUntilReady() {
    if (hookThread_.joinable() && ready_) WaitForSingleObject(ready_.get(), INFINITE);
}

void KeyboardHook::RunHookThread() {
    hookThreadId_ = GetCurrentThreadId();
    // The thread's message queue exists before anyone may post to it.
    MSG msg;
    PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    // A timer routine posted to the thread, or to a window of it, never runs.
    const TimerMessageGuard timerGuard;
    // Answering the hook is all this thread does: let it come first when the machine is busy.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    const HHOOK hook = SetWindowsHookExA(WH_KEYBOARD_LL, hookThunk_.As<HOOKPROC>(), GetModuleHandleA(nullptr), 0);
    hook_ = hook;
    SetEvent(ready_.get());
    if (!hook) return;
    // Windows calls the hook from inside this loop.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    UnhookWindowsHookEx(hook);
}

void KeyboardHook::StopHookThread() {
    if (!hookThread_.joinable()) return;
    // The thread's queue and hook are settled once it is ready: a quit posted then is taken.
    WaitUntilReady();
    if (Installed()) PostThreadMessageA(hookThreadId_, WM_QUIT, 0, 0);
    hookThread_.join();
    hook_ = nullptr;
}

LRESULT KeyboardHook::HookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == WM_KEYDOWN) {
        const auto* event = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        const WPARAM key = (event->scanCode & 0xFFFF) | ((event->flags & 0xFFFF) << 16);
        PostMessageA(window_, kKeyDownMessage, key, static_cast<LPARAM>(event->time));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT KeyboardHook::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kKeyDownMessage) {
        const auto key = static_cast<DWORD>(wParam);
        held_.push_back({key & 0xFFFF, key >> 16, static_cast<DWORD>(lParam)});
        HandOnHeldKeys();
        return 0;
    }
    if (message == WM_TIMER && wParam == kHeldKeysTimer) {
        HandOnHeldKeys();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void KeyboardHook::HandOnHeldKeys() {
    while (!held_.empty()) {
        if (MouseInputWaitsBefore(held_.front().time)) {
            // The timer's message comes only once the thread has taken the input before it.
            if (!heldTimerOn_) heldTimerOn_ = SetTimer(window_, kHeldKeysTimer, USER_TIMER_MINIMUM, nullptr) != 0;
            return;
        }
        const HeldKey key = held_.front();
        held_.pop_front();
        if (onKeyDown_) onKeyDown_(KeyName(key.scanCode, key.flags));
    }
    if (heldTimerOn_) {
        KillTimer(window_, kHeldKeysTimer);
        heldTimerOn_ = false;
    }
}
