// The program's own timer routines, and the guard that keeps every other routine a WM_TIMER message
// may name from running.
//
// A WM_TIMER message carries a timer routine in lParam, and DispatchMessage calls what it finds
// there; any process may post a WM_TIMER to the program's windows and threads. Windows calls only
// routines of timers set in the process, but Wine calls the address, so a posted WM_TIMER naming an
// address in the program's code would run that code, in whichever loop takes it: the program's
// own, a message box's, the open-file dialog's, the system's move and size loop. So the program
// notes each timer it sets with a routine (its thread, window and ID), and every thread that runs
// the program's windows or message loops holds a TimerMessageGuard: a WH_GETMESSAGE hook that
// screens each WM_TIMER with a routine as any loop of the thread takes it from the queue:
// - for a window the program did not make (a hosted component's, such as the embedded browser's)
//   the message goes on untouched: the component's own timers keep running;
// - for a timer the program set, the message names the routine noted for it, whatever it named;
// - anything else (a routine for no timer the program set, for a thread message or a window of the
//   program's) becomes a WM_NULL with no window, which no loop acts on.
// A WM_TIMER without a routine (a window's own timer) is left as it is.
#pragma once

#include <windows.h>

// SetTimer with the routine noted for the timer it sets; SetTimer's answer (the thread timer's ID
// when window is null).
UINT_PTR SetTimerWithRoutine(HWND window, UINT_PTR timerId, UINT period, TIMERPROC routine);
// KillTimer of a timer set so, its routine forgotten; KillTimer's answer.
BOOL KillTimerWithRoutine(HWND window, UINT_PTR timerId);

// True for a window the program made: one created with the program's module as its instance.
bool IsProgramWindow(HWND window);

// The screening above, on the calling thread for the lifetime of the object (the thread that made
// it must be the one that ends it). One per thread is enough; more do no harm. Not copyable.
class TimerMessageGuard {
public:
    TimerMessageGuard();
    ~TimerMessageGuard();
    TimerMessageGuard(const TimerMessageGuard&) = delete;
    TimerMessageGuard& operator=(const TimerMessageGuard&) = delete;

    // False when the system refused the hook.
    explicit operator bool() const { return hook_ != nullptr; }

private:
    HHOOK hook_;
};
