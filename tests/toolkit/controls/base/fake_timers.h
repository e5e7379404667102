// A fake clock for the controls' repeat timers: timers start and stop at once, and time only runs
// when a test advances it, handing each due tick to the control in time order.
#pragma once

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace fake_timers {

class FakeClock {
public:
    UINT_PTR Start(int milliseconds) {
        ++starts;
        live_.push_back({++lastId_, milliseconds, now_ + milliseconds});
        return lastId_;
    }
    void Stop(UINT_PTR id) {
        const auto it = std::find_if(live_.begin(), live_.end(), [id](const Timer& t) { return t.id == id; });
        if (it != live_.end()) {
            live_.erase(it);
        } else {
            ++unknownStops;
        }
    }
    // Runs time forward by milliseconds; every tick that falls due goes to tick, earliest first.
    void Advance(long long milliseconds, const std::function<void(UINT_PTR)>& tick) {
        const long long end = now_ + milliseconds;
        for (;;) {
            auto due = std::min_element(live_.begin(), live_.end(),
                                        [](const Timer& a, const Timer& b) { return a.due < b.due; });
            if (due == live_.end() || due->due > end) break;
            now_ = due->due;
            due->due += due->interval;
            const UINT_PTR id = due->id;
            tick(id);
        }
        now_ = end;
    }
    // A timer the control never asked for, as if another one of the thread ticked into it.
    UINT_PTR StartForeign(int milliseconds) { return Start(milliseconds); }

    std::size_t Alive() const { return live_.size(); }
    bool IsAlive(UINT_PTR id) const {
        return std::any_of(live_.begin(), live_.end(), [id](const Timer& t) { return t.id == id; });
    }
    int IntervalOf(UINT_PTR id) const {
        for (const Timer& t : live_) {
            if (t.id == id) return t.interval;
        }
        return 0;
    }
    long long Now() const { return now_; }

    int starts = 0;
    int unknownStops = 0;

private:
    struct Timer {
        UINT_PTR id;
        int interval;
        long long due;
    };
    std::vector<Timer> live_;
    UINT_PTR lastId_ = 100;
    long long now_ = 0;
};

}  // namespace fake_timers
