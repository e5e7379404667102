// What the tests of controls in a real window share: the mouse sent to the host window as Windows
// sends it, the thread's timers run while a test waits, and rectangles as comparable lists.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

#include "tests/support/test_support.h"

namespace window_input {

using EdgeList = std::array<LONG, 4>;
inline EdgeList Edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Mouse messages to a window in its client coordinates; a press and a release come after a move
// to their point, as they do on the screen.
struct HostMouse {
    HWND host = nullptr;
    std::intptr_t Send(UINT message, int x, int y, WPARAM wParam = 0) const {
        return SendMessageA(host, message, wParam, MAKELPARAM(x, y));
    }
    void Move(int x, int y) const { Send(WM_MOUSEMOVE, x, y); }
    void Press(int x, int y) const {
        Move(x, y);
        Send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    }
    void Release(int x, int y) const {
        Move(x, y);
        Send(WM_LBUTTONUP, x, y);
    }
};

// Dispatches the thread's timer messages until done() holds or the time runs out; whether it held.
// Only WM_TIMER is taken from the queue: a hidden test window's mouse tracking may post
// WM_MOUSELEAVE (the real pointer is not over it), which would end a press the test holds.
template <class Done>
bool PumpTimersWithin(Done done, DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (!done()) {
        if (GetTickCount64() > end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_TIMER);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) DispatchMessageA(&msg);
    }
    return true;
}

// The same, the time a waiting limit (TestTime).
template <class Done>
bool PumpUntil(Done done, DWORD milliseconds = 5000) {
    return PumpTimersWithin(done, sbtest::TestTime(milliseconds));
}

// Dispatches the thread's timer messages for exactly that time (a span the test counts in).
inline void PumpFor(DWORD milliseconds) {
    PumpTimersWithin([] { return false; }, milliseconds);
}

}  // namespace window_input
