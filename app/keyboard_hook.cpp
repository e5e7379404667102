#include "app/keyboard_hook.h"

#include <system_error>

#include "platform/timer_routines.h"
#include "platform/unique_handle.h"

namespace {

constexpr DWORD kRightShiftScanCode = 54;
constexpr UINT kKeyDownMessage = WM_APP + 1;  // wParam: scan code, lParam: flags
constexpr char kWindowClass[] = "SoundBoardKeyboardHook";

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
    if (hook_) return true;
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
    UniqueHandle ready(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!ready) return false;
    try {
        hookThread_ = std::thread(&KeyboardHook::RunHookThread, this, ready.get());
    } catch (const std::system_error&) {
        return false;
    }
    WaitForSingleObject(ready.get(), INFINITE);
    return hook_ != nullptr;
}

void KeyboardHook::RunHookThread(HANDLE ready) {
    hookThreadId_ = GetCurrentThreadId();
    // The thread's message queue exists before anyone may post to it.
    MSG msg;
    PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    // Answering the hook is all this thread does: let it come first when the machine is busy.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    hook_ = SetWindowsHookExA(WH_KEYBOARD_LL, hookThunk_.As<HOOKPROC>(), GetModuleHandleA(nullptr), 0);
    const HHOOK hook = hook_;
    SetEvent(ready);  // ready belongs to Install, which returns after this
    if (!hook) return;
    // Windows calls the hook from inside this loop.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchOwnMessage(msg);
    UnhookWindowsHookEx(hook);
}

void KeyboardHook::StopHookThread() {
    if (!hookThread_.joinable()) return;
    if (hook_) PostThreadMessageA(hookThreadId_, WM_QUIT, 0, 0);
    hookThread_.join();
    hook_ = nullptr;
}

LRESULT KeyboardHook::HookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == WM_KEYDOWN) {
        const auto* event = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        PostMessageA(window_, kKeyDownMessage, event->scanCode, static_cast<LPARAM>(event->flags));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT KeyboardHook::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kKeyDownMessage) {
        if (onKeyDown_) onKeyDown_(KeyName(static_cast<DWORD>(wParam), static_cast<DWORD>(lParam)));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
