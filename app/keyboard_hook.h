// The global keyboard hook: every key pressed anywhere on the desktop, turned into the key's
// display name (as Windows names keys, "A", "F5"...) and handed to the program on its
// user-interface thread. The hook itself runs on a thread of its own.
#pragma once

#include <windows.h>

#include <atomic>
#include <deque>
#include <functional>
#include <string>
#include <thread>

#include "platform/unique_handle.h"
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
    // Removes the hook and ends its thread. Runs on the thread that installed the hook.
    ~KeyboardHook();
    KeyboardHook(const KeyboardHook&) = delete;
    KeyboardHook& operator=(const KeyboardHook&) = delete;

    // Installs the low-level hook on a thread of its own, which does nothing but answer it, so
    // that Windows never waits for the calling (user-interface) thread however long that thread
    // is busy: a hook that keeps Windows waiting delays every key on the desktop and is dropped
    // in the end. The key names are handed out on the calling thread, as posted messages to a
    // message-only window of its own: any message loop of that thread (modal ones included)
    // delivers them. A key is handed out only after the mouse input that came before it: posted
    // messages overtake input, so while the thread holds mouse messages it has not taken yet (a
    // click given while a window's show effect plays, which leaves input queued), the keys that
    // came after them wait, and go out in order once that input is taken. False when Windows
    // refused the hook.
    bool Install();
    // As Install, but returns once the hook's thread is started, without waiting for Windows to
    // take the hook there (starting a thread and hooking take the system milliseconds); Installed
    // tells from when it has. False when the thread cannot be started.
    bool InstallInBackground();
    bool Installed() const { return hook_.load() != nullptr; }
    // The message-only window the key presses are posted to (null before Install).
    HWND Window() const { return window_; }

    // The hook procedure, on the hook's thread. It only posts the key press to the window of the
    // installing thread, so that it returns at once, and it always hands the event on unchanged:
    // the hook never swallows a key.
    LRESULT HookProc(int code, WPARAM wParam, LPARAM lParam);

private:
    // A key press the hook reported, with its time.
    struct HeldKey {
        DWORD scanCode;
        DWORD flags;
        DWORD time;
    };

    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Hands out the held keys in order, up to one that mouse input still in the queue came before.
    void HandOnHeldKeys();
    // The hook thread: installs the hook, reports through ready_, then answers it until told to quit.
    void RunHookThread();
    // Starts the hook thread (the window made first); false when it cannot be had.
    bool StartHookThread();
    // Waits until a started hook thread has reported whether Windows took the hook.
    void WaitUntilReady();
    void StopHookThread();

    KeyDownHandler onKeyDown_;
    MethodThunk hookThunk_;
    MethodThunk windowThunk_;
    HWND window_ = nullptr;
    std::atomic<HHOOK> hook_ = nullptr;  // written by the hook thread before it reports ready
    UniqueHandle ready_;                 // set by the hook thread once it tried to hook
    std::thread hookThread_;
    DWORD hookThreadId_ = 0;
    std::deque<HeldKey> held_;
    bool heldTimerOn_ = false;
};
