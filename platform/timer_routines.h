// The program's own timer routines, and the guard that keeps every other routine a WM_TIMER message
// may name from running where the system does not.
//
// A WM_TIMER message carries a timer routine in lParam, and DispatchMessage calls what it finds
// there; any process may post a WM_TIMER to the program's windows and threads. Windows calls only
// routines of timers set in the process (DispatchMessage checks the routine against them), so
// there the guard sets nothing and every WM_TIMER is the system's to judge: the routines that
// system components of the program's threads set (the open-file dialog's views, the input method)
// run as they would in any program. Wine calls the address (or the routine a handle of its own
// names, 0xFFFF0000 and up), so a posted WM_TIMER naming an address in the program's code, or a
// handle of a routine Wine holds for the program, would run that code, in whichever loop takes it:
// the program's own, a message box's, the open-file dialog's, the system's move and size loop. So
// the program notes each timer it sets with a routine (its thread, window and ID), and under Wine
// every thread that runs the program's windows, message loops or hosted components holds a
// TimerMessageGuard: a WH_GETMESSAGE hook that screens each WM_TIMER with a routine as any loop of
// the thread takes it from the queue:
// - for a timer the program set, the message names the routine noted for it, whatever it named;
// - anything else becomes a WM_NULL with no window, which no loop acts on: every other routine,
//   whatever the window, the system's own windows of the thread included (its input-method window,
//   tooltips, message boxes, the open-file dialog) and the embedded browser's.
// A WM_TIMER without a routine (a window's own timer) is left as it is.
//
// What the screen closes is the WM_TIMER path only: other messages that carry an address are not
// screened (LVM_SORTITEMS sent to the open-file dialog's file list names a compare routine), and
// under Wine a program of the same user can write the program's memory as well.
//
// Under Wine the system's windows of the user-interface thread (its input-method window, tooltips,
// message boxes, the open-file dialog) and the embedded browser set their timers without a
// routine, but for one: the file list of the open-file dialog starts renaming a file clicked again
// a moment after it was chosen, and scrolls while a selection is dragged past its edge, through
// timer routines, so under Wine neither happens there.
#pragma once

#include <windows.h>

// SetTimer with the routine noted for the timer it sets; SetTimer's answer (the thread timer's ID
// when window is null).
UINT_PTR SetTimerWithRoutine(HWND window, UINT_PTR timerId, UINT period, TIMERPROC routine);
// KillTimer of a timer set so, its routine forgotten; KillTimer's answer.
BOOL KillTimerWithRoutine(HWND window, UINT_PTR timerId);
// Whether the timer (window, ID) is one the program set with SetTimerWithRoutine on the calling
// thread, with that routine. Every routine the program sets so asks this first, with the window
// and ID it was called with, and returns at once when the answer is no: Windows checks only that
// the routine a WM_TIMER names is one the process set a timer with, not which thread set it, so
// a WM_TIMER any process posts to a window of another thread of the program (the keyboard hook's,
// the browser's), or naming another timer, would run the routine there, over the tables of the
// thread that set it.
bool IsTimerSetHere(HWND window, UINT_PTR timerId, TIMERPROC routine);

// True for a window the program made: one created with the program's module as its instance.
bool IsProgramWindow(HWND window);

// Whether the system itself runs no timer routine that no timer of the process set: Windows does
// so, Wine does not.
bool SystemScreensTimerRoutines();

// The screening above, on the calling thread for the lifetime of the object (the thread that made
// it must be the one that ends it), unless the system screens (systemScreens: the answer of
// SystemScreensTimerRoutines unless given). One per thread is enough; more do no harm. Not
// copyable.
class TimerMessageGuard {
public:
    explicit TimerMessageGuard(bool systemScreens = SystemScreensTimerRoutines());
    ~TimerMessageGuard();
    TimerMessageGuard(const TimerMessageGuard&) = delete;
    TimerMessageGuard& operator=(const TimerMessageGuard&) = delete;

    // False when the thread is screened by neither: the system does not screen and refused the
    // hook.
    explicit operator bool() const { return systemScreens_ || hook_ != nullptr; }

private:
    bool systemScreens_;
    HHOOK hook_;
};
