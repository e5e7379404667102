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
// - for a timer the program set, the message names the routine noted for it, whatever it named;
// - on a thread that hosts a component (the embedded browser's), a window the program did not make
//   keeps its messages, so the component's own timers keep running, unless the message names an
//   address inside the program's image, where no component's routine lies;
// - anything else becomes a WM_NULL with no window, which no loop acts on: on the other threads
//   that is every other routine, whatever the window, the system's own windows of the thread
//   included (its input-method window, tooltips, message boxes, the open-file dialog).
// A WM_TIMER without a routine (a window's own timer) is left as it is.
//
// Under Wine the system's windows of the user-interface thread (its input-method window, tooltips,
// message boxes, the open-file dialog) set their timers without a routine, but for one: the file
// list of the open-file dialog starts renaming a file clicked again a moment after it was chosen
// through a timer routine, so on a guarded thread that renaming does not start.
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
// it must be the one that ends it). One per thread is enough; more do no harm (the strictest
// decides). Not copyable.
class TimerMessageGuard {
public:
    // The windows the guarded thread runs.
    enum class Windows {
        // The program's and the system's only (the user-interface thread, the keyboard hook's):
        // only the routines the program set run, whatever the window.
        ProgramAndSystem,
        // A hosted component's besides (the embedded browser's thread): a window the program did
        // not make keeps its timers, whose routines lie outside the program's image.
        WithHostedComponent,
    };

    explicit TimerMessageGuard(Windows windows);
    ~TimerMessageGuard();
    TimerMessageGuard(const TimerMessageGuard&) = delete;
    TimerMessageGuard& operator=(const TimerMessageGuard&) = delete;

    // False when the system refused the hook.
    explicit operator bool() const { return hook_ != nullptr; }

private:
    HHOOK hook_;
};
