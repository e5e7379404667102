// The program's own timer routines, and the dispatch of messages that may name one.
//
// A WM_TIMER message carries a timer routine in lParam, and DispatchMessage calls whatever it finds
// there; any process may post a WM_TIMER to the program's windows. Windows calls only routines of
// timers set in the process, but Wine calls the address, so a posted WM_TIMER naming an address in
// the program's code would run that code. So the program notes each timer it sets with a routine
// (its window, ID and thread), and every message loop of the program hands a WM_TIMER with a
// routine to the routine noted for that timer, never to the address the message carries; a WM_TIMER
// with a routine for a timer the program did not set so is dropped. A WM_TIMER without a routine (a
// window's own timer) goes to the window procedure as before.
#pragma once

#include <windows.h>

// SetTimer with the routine noted for the timer it sets; SetTimer's answer (the thread timer's ID
// when window is null).
UINT_PTR SetTimerWithRoutine(HWND window, UINT_PTR timerId, UINT period, TIMERPROC routine);
// KillTimer of a timer set so, its routine forgotten; KillTimer's answer.
BOOL KillTimerWithRoutine(HWND window, UINT_PTR timerId);

// True for a WM_TIMER with a routine whose timer the program did not set with SetTimerWithRoutine
// on this thread: such a message is dropped.
bool IsForeignTimerMessage(const MSG& msg);

// Hands a message on: a WM_TIMER with a routine to the routine set for its timer (0), or nowhere
// when it is foreign (0); any other message through DispatchMessageA.
LRESULT DispatchOwnMessage(const MSG& msg);
