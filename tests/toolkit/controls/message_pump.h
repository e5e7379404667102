// Runs the thread's timers while a test waits for a control to act on its own. Only WM_TIMER is
// taken from the queue: a hidden test window's mouse tracking may post WM_MOUSELEAVE (the real
// pointer is not over it), which would end a press the test holds.
#pragma once

#include <windows.h>

namespace message_pump {

// Dispatches the thread's timer messages until done() holds or the time runs out; whether it held.
template <class Done>
bool PumpUntil(Done done, int milliseconds = 5000) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    while (!done()) {
        if (GetTickCount64() > end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_TIMER);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) DispatchMessageA(&msg);
    }
    return true;
}

inline void PumpFor(int milliseconds) {
    PumpUntil([] { return false; }, milliseconds);
}

}  // namespace message_pump
