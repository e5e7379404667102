#include "platform/timer_routines.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>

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

bool IsProgramWindow(HWND window) {
    return window && reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)) == GetModuleHandleA(nullptr);
}

namespace {

// Whether the address lies inside the program's own image, its code among the rest.
bool InProgramImage(LPARAM address) {
    static const std::pair<std::uintptr_t, std::uintptr_t> image = [] {
        const auto base = reinterpret_cast<const BYTE*>(GetModuleHandleA(nullptr));
        const auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        return std::pair{reinterpret_cast<std::uintptr_t>(base), std::uintptr_t{headers->OptionalHeader.SizeOfImage}};
    }();
    return static_cast<std::uintptr_t>(address) - image.first < image.second;
}

// A hosted component's window, whose timers are its own, and a message that names no routine of
// the program's image for it.
bool IsComponentTimer(const MSG& msg) {
    return msg.hwnd && IsWindow(msg.hwnd) && !IsProgramWindow(msg.hwnd) && !InProgramImage(msg.lParam);
}

void ScreenTimerMessage(MSG& msg, TimerMessageGuard::Windows windows) {
    if (msg.message != WM_TIMER || msg.lParam == 0) return;
    // The routine the program set, whatever the message names: under Wine a tick names its
    // routine by a handle of Wine's own, and a posted message may name any address.
    if (const std::optional<TIMERPROC> routine = RoutineOf(msg)) {
        msg.lParam = reinterpret_cast<LPARAM>(*routine);
        return;
    }
    if (windows == TimerMessageGuard::Windows::WithHostedComponent && IsComponentTimer(msg)) return;
    // No window either: a loop that acts on a WM_NULL for its own window never sees one.
    msg.hwnd = nullptr;
    msg.message = WM_NULL;
    msg.wParam = 0;
    msg.lParam = 0;
}

// One hook procedure for each kind of thread: a hook has no context of its own.
template <TimerMessageGuard::Windows windows>
LRESULT CALLBACK ScreenRetrievedMessage(int code, WPARAM removal, LPARAM message) {
    if (code == HC_ACTION) ScreenTimerMessage(*reinterpret_cast<MSG*>(message), windows);
    return CallNextHookEx(nullptr, code, removal, message);
}

HOOKPROC ScreeningFor(TimerMessageGuard::Windows windows) {
    using enum TimerMessageGuard::Windows;
    return windows == WithHostedComponent ? ScreenRetrievedMessage<WithHostedComponent>
                                          : ScreenRetrievedMessage<ProgramAndSystem>;
}

}  // namespace

TimerMessageGuard::TimerMessageGuard(Windows windows)
    : hook_(SetWindowsHookExA(WH_GETMESSAGE, ScreeningFor(windows), nullptr, GetCurrentThreadId())) {}

TimerMessageGuard::~TimerMessageGuard() {
    if (hook_) UnhookWindowsHookEx(hook_);
}
