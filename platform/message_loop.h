// The message loop of the user-interface thread, and the filters that see each message before it
// is translated and dispatched.
//
// Thread timers (SetTimer with no window) come as WM_TIMER messages with no window; dispatching
// them calls the timer's routine, so every loop built on DispatchThreadMessage runs them, modal
// loops included (a WM_TIMER naming a routine of no timer the program set never runs one: see
// TimerMessageGuard in timer_routines.h).
#pragma once

#include <windows.h>

#include <functional>

// Sees a message before it is translated and dispatched; true when it has handled the message,
// which then goes no further (an embedded control's keyboard accelerators, for example).
using MessageFilter = std::function<bool(MSG&)>;

// A filter, installed on the calling thread for the lifetime of the object. Filters run in the
// order they were installed. Move-only.
class MessageFilterRegistration {
public:
    MessageFilterRegistration() = default;
    explicit MessageFilterRegistration(MessageFilter filter);
    ~MessageFilterRegistration();
    MessageFilterRegistration(MessageFilterRegistration&& other) noexcept;
    MessageFilterRegistration& operator=(MessageFilterRegistration&& other) noexcept;
    MessageFilterRegistration(const MessageFilterRegistration&) = delete;
    MessageFilterRegistration& operator=(const MessageFilterRegistration&) = delete;

    explicit operator bool() const { return id_ != 0; }
    // Removes the filter now.
    void Reset();

private:
    unsigned long long id_ = 0;
};

// Hands one message to the thread's filters, then translates and dispatches it unless
// a filter handled it.
void DispatchThreadMessage(MSG& msg);

// Runs GetMessage, DispatchThreadMessage until WM_QUIT arrives and returns the quit's exit code.
int RunMessageLoop();

// A call made once the thread's message loop has nothing more urgent to hand out: the paints that
// are due by then (those of a window just shown) come first, since the system hands out a timer's
// tick only when no paint is pending. A one-shot thread timer; destroying or resetting the object
// before the call cancels it; a call the system refuses a timer for is made at once. The thread
// that made the object only; move-only.
class CallAfterPaints {
public:
    CallAfterPaints() = default;
    explicit CallAfterPaints(std::function<void()> work);
    ~CallAfterPaints();
    CallAfterPaints(CallAfterPaints&& other) noexcept;
    CallAfterPaints& operator=(CallAfterPaints&& other) noexcept;
    CallAfterPaints(const CallAfterPaints&) = delete;
    CallAfterPaints& operator=(const CallAfterPaints&) = delete;

    // True while the call is still to come.
    bool Pending() const;
    // Cancels the call if it is still to come.
    void Reset();

private:
    UINT_PTR timer_ = 0;
    unsigned long long number_ = 0;
};
