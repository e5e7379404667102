#include "platform/timer_routines.h"

#include <map>
#include <mutex>
#include <optional>
#include <tuple>

namespace {

// A timer: its thread (thread timers of two threads may share an ID), window and ID.
using TimerKey = std::tuple<DWORD, HWND, UINT_PTR>;

struct TimerRoutineTable {
    std::mutex lock;
    std::map<TimerKey, TIMERPROC> routines;
};

TimerRoutineTable& TimerRoutines() {
    static TimerRoutineTable table;
    return table;
}

TimerKey KeyOf(HWND window, UINT_PTR timerId) { return {GetCurrentThreadId(), window, timerId}; }

// The routine set for the timer of the message, if the program set one.
std::optional<TIMERPROC> RoutineOf(const MSG& msg) {
    TimerRoutineTable& table = TimerRoutines();
    const std::lock_guard<std::mutex> hold(table.lock);
    const auto found = table.routines.find(KeyOf(msg.hwnd, msg.wParam));
    if (found == table.routines.end()) return std::nullopt;
    return found->second;
}

}  // namespace

UINT_PTR SetTimerWithRoutine(HWND window, UINT_PTR timerId, UINT period, TIMERPROC routine) {
    const UINT_PTR id = SetTimer(window, timerId, period, routine);
    if (id == 0) return 0;
    // A window's timer is known by the ID given, a thread timer by the one SetTimer chose.
    const UINT_PTR key = window ? timerId : id;
    TimerRoutineTable& table = TimerRoutines();
    const std::lock_guard<std::mutex> hold(table.lock);
    if (routine) {
        table.routines[KeyOf(window, key)] = routine;
    } else {
        table.routines.erase(KeyOf(window, key));
    }
    return id;
}

BOOL KillTimerWithRoutine(HWND window, UINT_PTR timerId) {
    {
        TimerRoutineTable& table = TimerRoutines();
        const std::lock_guard<std::mutex> hold(table.lock);
        table.routines.erase(KeyOf(window, timerId));
    }
    return KillTimer(window, timerId);
}

bool IsForeignTimerMessage(const MSG& msg) {
    return msg.message == WM_TIMER && msg.lParam != 0 && !RoutineOf(msg);
}

LRESULT DispatchOwnMessage(const MSG& msg) {
    if (msg.message != WM_TIMER || msg.lParam == 0) return DispatchMessageA(&msg);
    // The routine the program set, whatever the message names: under Wine a tick names its
    // routine by a handle of Wine's own, and a posted message may name any address.
    if (const std::optional<TIMERPROC> routine = RoutineOf(msg)) {
        (*routine)(msg.hwnd, WM_TIMER, msg.wParam, GetTickCount());
    }
    return 0;
}
