#include "platform/timer_routines.h"

#include <map>
#include <mutex>
#include <optional>
#include <tuple>

#include "platform/system_library.h"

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

bool IsTimerSetHere(HWND window, UINT_PTR timerId, TIMERPROC routine) {
    TimerRoutineTable& table = TimerRoutines();
    const std::lock_guard<std::mutex> hold(table.lock);
    const auto found = table.routines.find(KeyOf(window, timerId));
    return found != table.routines.end() && found->second == routine;
}

bool IsProgramWindow(HWND window) {
    return window && reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)) == GetModuleHandleA(nullptr);
}

bool SystemScreensTimerRoutines() { return !RunningUnderWine(); }

namespace {

LRESULT CALLBACK ScreenRetrievedMessage(int code, WPARAM removal, LPARAM message) {
    MSG& msg = *reinterpret_cast<MSG*>(message);
    if (code == HC_ACTION && msg.message == WM_TIMER && msg.lParam != 0) {
        // The routine the program set, whatever the message names: under Wine a tick names its
        // routine by a handle of Wine's own, and a posted message may name any address.
        if (const std::optional<TIMERPROC> routine = RoutineOf(msg)) {
            msg.lParam = reinterpret_cast<LPARAM>(*routine);
        } else {
            // No window either: a loop that acts on a WM_NULL for its own window never sees one.
            msg.hwnd = nullptr;
            msg.message = WM_NULL;
            msg.wParam = 0;
            msg.lParam = 0;
        }
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

}  // namespace

TimerMessageGuard::TimerMessageGuard(bool systemScreens)
    : systemScreens_(systemScreens),
      hook_(systemScreens ? nullptr
                          : SetWindowsHookExA(WH_GETMESSAGE, ScreenRetrievedMessage, nullptr, GetCurrentThreadId())) {}

TimerMessageGuard::~TimerMessageGuard() {
    if (hook_) UnhookWindowsHookEx(hook_);
}
