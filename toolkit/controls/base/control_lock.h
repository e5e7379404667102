// The optional lock of a control: a critical section that a caller may hand to a list control.
// The control's handlers and setters try it without waiting and skip the work it guards while
// another thread holds it.
#pragma once

#include <windows.h>

namespace toolkit {

// 1 when the lock is now held by this thread, or when there is none (nullptr); 0 when another
// thread holds it. Never waits.
int TryLockControl(CRITICAL_SECTION* lock);
// Leaves a lock that TryLockControl took; nothing for nullptr.
void UnlockControl(CRITICAL_SECTION* lock);

// One try of a control's lock, left again when the attempt ends.
class ControlLockAttempt {
public:
    explicit ControlLockAttempt(CRITICAL_SECTION* lock) : lock_(lock), held_(TryLockControl(lock) != 0) {}
    ~ControlLockAttempt() {
        if (held_) UnlockControl(lock_);
    }
    ControlLockAttempt(const ControlLockAttempt&) = delete;
    ControlLockAttempt& operator=(const ControlLockAttempt&) = delete;

    // The guarded work may run.
    bool Held() const { return held_; }

private:
    CRITICAL_SECTION* lock_;
    bool held_;
};

}  // namespace toolkit
