// A critical section held by another thread for as long as the object lives, for the cases
// where a control's lock is busy.
#pragma once

#include <windows.h>

#include <thread>

// Another thread holds the critical section until the object ends.
class LockHeldElsewhere {
public:
    explicit LockHeldElsewhere(CRITICAL_SECTION& lock) : lock_(lock) {
        holder_ = std::thread([this] {
            EnterCriticalSection(&lock_);
            SetEvent(held_);
            WaitForSingleObject(release_, INFINITE);
            LeaveCriticalSection(&lock_);
        });
        WaitForSingleObject(held_, INFINITE);
    }
    ~LockHeldElsewhere() {
        SetEvent(release_);
        holder_.join();
        CloseHandle(held_);
        CloseHandle(release_);
    }

private:
    CRITICAL_SECTION& lock_;
    HANDLE held_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread holder_;
};
