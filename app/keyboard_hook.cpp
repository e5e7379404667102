#include "app/keyboard_hook.h"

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
    if (hook_) UnhookWindowsHookEx(hook_);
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
    hookThunk_ = MethodThunk(this, &KeyboardHook::HookProc);
    if (!hookThunk_) return false;
    hook_ = SetWindowsHookExA(WH_KEYBOARD_LL, hookThunk_.As<HOOKPROC>(), GetModuleHandleA(nullptr), 0);
    return hook_ != nullptr;
}

LRESULT KeyboardHook::HookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == WM_KEYDOWN && window_) {
        const auto* event = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        PostMessageA(window_, kKeyDownMessage, event->scanCode, static_cast<LPARAM>(event->flags));
    }
    return CallNextHookEx(hook_, code, wParam, lParam);
}

LRESULT KeyboardHook::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kKeyDownMessage) {
        if (onKeyDown_) onKeyDown_(KeyName(static_cast<DWORD>(wParam), static_cast<DWORD>(lParam)));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
