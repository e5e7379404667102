// The message loop of the user-interface thread, and the filters that see each message before it
// is translated and dispatched.
//
// Thread timers (SetTimer with no window) come as WM_TIMER messages with no window; dispatching
// them calls the timer's routine, so every loop built on DispatchThreadMessage runs them, modal
// loops included.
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

// Hands one message to the thread's filters, then translates and dispatches it unless a filter
// handled it.
void DispatchThreadMessage(MSG& msg);

// Runs GetMessage, DispatchThreadMessage until WM_QUIT arrives and returns the quit's exit code.
int RunMessageLoop();
