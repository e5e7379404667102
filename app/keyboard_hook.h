// The global keyboard hook: every key pressed anywhere on the desktop, turned into the key's
// display name (as Windows names keys, "A", "F5"...) and handed to the program on its
// user-interface thread.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "toolkit/window/method_thunk.h"

// The lParam of the key-name request for a low-level key event: the scan code (low byte) in bits
// 16 to 23 and the extended-key bit 24 when the event carries LLKHF_EXTENDED, except for right
// Shift (scan code 54), which is named without it.
LONG KeyNameRequest(DWORD scanCode, DWORD flags);

// The display name of the key of a low-level key event; empty when Windows has no name for it.
std::string KeyName(DWORD scanCode, DWORD flags);

class KeyboardHook {
public:
    using KeyDownHandler = std::function<void(const std::string& keyName)>;

    // onKeyDown receives the name of every key pressed (WM_KEYDOWN, auto-repeats included; keys
    // pressed with Alt held and F10 come as WM_SYSKEYDOWN and are not handed on).
    explicit KeyboardHook(KeyDownHandler onKeyDown);
    ~KeyboardHook();
    KeyboardHook(const KeyboardHook&) = delete;
    KeyboardHook& operator=(const KeyboardHook&) = delete;

    // Installs the low-level hook for the calling thread, which must pump messages: Windows calls
    // the hook there, and the names are handed out there too. False when Windows refused.
    bool Install();
    bool Installed() const { return hook_ != nullptr; }

    // The hook procedure. It only notes the key press and posts it to the thread's own queue, so
    // that it returns at once (Windows drops a low-level hook that keeps it waiting), and it always
    // hands the event on unchanged: the hook never swallows a key.
    LRESULT HookProc(int code, WPARAM wParam, LPARAM lParam);

private:
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    KeyDownHandler onKeyDown_;
    MethodThunk hookThunk_;
    MethodThunk windowThunk_;
    HWND window_ = nullptr;
    HHOOK hook_ = nullptr;
};
