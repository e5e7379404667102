/*
 * Routes the ticks of windowless thread timers to the LayeredObject that started them. One map
 * from timer ID to owner and kind is shared by every function here. StartThreadTimer adds an ID
 * and the stop functions remove it. The single timer routine looks up each tick and calls the
 * owner's animation or plain handler.
 */
#include "toolkit/window/thread_timers.h"

#include <map>

#include "platform/timer_routines.h"
#include "toolkit/window/layered_object.h"

namespace toolkit {
namespace {

struct TimerOwner {
    LayeredObject* target = nullptr;
    ThreadTimerKind kind = ThreadTimerKind::Plain;
};

std::map<UINT_PTR, TimerOwner>& Timers() {
    static std::map<UINT_PTR, TimerOwner> timers;
    return timers;
}

void CALLBACK ThreadTimerRoutine(HWND window, UINT message, UINT_PTR timerId, DWORD time) {
    // Only a tick of a timer of this thread's: the map is the user-interface thread's alone.
    if (!IsTimerSetHere(window, timerId, ThreadTimerRoutine)) return;
    const auto found = Timers().find(timerId);
    if (found == Timers().end()) {
        // A tick for an ID missing from the map kills that timer, so it does not keep firing.
        KillTimerWithRoutine(nullptr, timerId);
        return;
    }
    // The owner may stop this timer or others while it runs: the entry is read before the call.
    const TimerOwner owner = found->second;
    if (owner.kind == ThreadTimerKind::Animation) {
        owner.target->OnAnimationTimer(window, message, timerId, time);
    } else {
        owner.target->OnTimer(window, message, timerId, time);
    }
}

}  // namespace

UINT_PTR StartThreadTimer(LayeredObject& target, UINT period, ThreadTimerKind kind) {
    const UINT_PTR id = SetTimerWithRoutine(nullptr, 0, period, ThreadTimerRoutine);
    // An ID of 0 means no timer was made, so it is never stored.
    if (id != 0) Timers()[id] = TimerOwner{&target, kind};
    return id;
}

// The entry is erased even when KillTimer fails, so later ticks for that ID find no owner and kill
// the timer.
BOOL StopThreadTimer(UINT_PTR timerId) {
    if (timerId == 0) return FALSE;
    Timers().erase(timerId);
    return KillTimerWithRoutine(nullptr, timerId);
}

void StopThreadTimersOf(const LayeredObject& target) {
    for (auto it = Timers().begin(); it != Timers().end();) {
        if (it->second.target == &target) {
            KillTimerWithRoutine(nullptr, it->first);
            // erase returns the next iterator, which keeps the loop valid while entries are
            // removed.
            it = Timers().erase(it);
        } else {
            ++it;
        }
    }
}

LayeredObject* ThreadTimerOwner(UINT_PTR timerId) {
    const auto found = Timers().find(timerId);
    return found == Timers().end() ? nullptr : found->second.target;
}

std::size_t ThreadTimerCount(const LayeredObject& target) {
    std::size_t count = 0;
    for (const auto& [id, owner] : Timers()) {
        if (owner.target == &target) ++count;
    }
    return count;
}

}  // namespace toolkit
