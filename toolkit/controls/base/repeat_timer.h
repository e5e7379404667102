// RepeatTimer: the one auto-repeat timer of a control that steps while a button is held (scroll
// bar arrows and track, spin button parts).
//
// The control keeps one ID. Starting a timer kills the running one first, so a new press never
// leaves the old timer ticking unowned; a tick that carries any other ID is a timer nobody owns
// and is killed. The timers themselves come from a TimerSource: the control's thread timers, or
// a fake clock in tests.
#pragma once

#include <windows.h>

namespace toolkit {

class TimerSource {
public:
    virtual ~TimerSource() = default;
    // A new timer that ticks every milliseconds until it is stopped; its ID, 0 when none was made.
    virtual UINT_PTR StartTimer(int milliseconds) = 0;
    virtual void StopTimer(UINT_PTR id) = 0;
};

class RepeatTimer {
public:
    // Stops the running timer, then starts one of that interval.
    void Start(TimerSource& source, int milliseconds) {
        Stop(source);
        id_ = source.StartTimer(milliseconds);
    }
    // Stops the running timer, if any; the ID is cleared.
    void Stop(TimerSource& source) {
        if (id_ != 0) source.StopTimer(id_);
        id_ = 0;
    }
    // A tick arrived: true when it is this timer's. Any other ID is stopped and false returned.
    bool Accept(TimerSource& source, UINT_PTR tick) {
        if (tick != 0 && tick == id_) return true;
        if (tick != 0) source.StopTimer(tick);
        return false;
    }
    UINT_PTR Id() const { return id_; }
    bool Running() const { return id_ != 0; }

private:
    UINT_PTR id_ = 0;
};

}  // namespace toolkit
