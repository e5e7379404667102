#include "platform/message_loop.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/timer_routines.h"

namespace {

struct InstalledFilter {
    unsigned long long id;
    std::shared_ptr<MessageFilter> filter;
};

// The filters of this thread, in installation order.
thread_local std::vector<InstalledFilter> threadFilters;
thread_local unsigned long long lastFilterId = 0;

void RemoveFilter(unsigned long long id) {
    std::erase_if(threadFilters, [id](const InstalledFilter& f) { return f.id == id; });
}

// The calls still to come, by their timer; the number tells a call from a later one that got the
// same timer ID once the first had been made.
struct PendingCall {
    unsigned long long number;
    std::function<void()> work;
};
thread_local std::map<UINT_PTR, PendingCall> callsAfterPaints;
thread_local unsigned long long lastCallNumber = 0;

void CALLBACK RunCallAfterPaints(HWND window, UINT, UINT_PTR timer, DWORD) {
    if (!IsTimerSetHere(window, timer, RunCallAfterPaints)) return;  // a posted message, not its tick
    KillTimerWithRoutine(nullptr, timer);
    const auto found = callsAfterPaints.find(timer);
    if (found == callsAfterPaints.end()) return;
    const std::function<void()> work = std::move(found->second.work);
    callsAfterPaints.erase(found);
    if (work) work();
}

}  // namespace

MessageFilterRegistration::MessageFilterRegistration(MessageFilter filter) {
    if (!filter) return;
    id_ = ++lastFilterId;
    threadFilters.push_back({id_, std::make_shared<MessageFilter>(std::move(filter))});
}

MessageFilterRegistration::~MessageFilterRegistration() { Reset(); }

MessageFilterRegistration::MessageFilterRegistration(MessageFilterRegistration&& other) noexcept
    : id_(std::exchange(other.id_, 0)) {}

MessageFilterRegistration& MessageFilterRegistration::operator=(MessageFilterRegistration&& other) noexcept {
    if (this != &other) {
        Reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void MessageFilterRegistration::Reset() {
    if (id_) RemoveFilter(std::exchange(id_, 0));
}

void DispatchThreadMessage(MSG& msg) {
    if (!threadFilters.empty()) {
        // A filter may install or remove filters while it runs: walk a snapshot, and skip a
        // filter that was removed meanwhile.
        const std::vector<InstalledFilter> snapshot = threadFilters;
        for (const InstalledFilter& entry : snapshot) {
            const bool installed = std::any_of(threadFilters.begin(), threadFilters.end(),
                                               [&](const InstalledFilter& f) { return f.id == entry.id; });
            if (installed && (*entry.filter)(msg)) return;
        }
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

int RunMessageLoop() {
    MSG msg;
    for (;;) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(msg.wParam);
        if (got == -1) return -1;  // only with invalid arguments, which this call never passes
        DispatchThreadMessage(msg);
    }
}

CallAfterPaints::CallAfterPaints(std::function<void()> work) {
    const UINT_PTR timer = SetTimerWithRoutine(nullptr, 0, USER_TIMER_MINIMUM, RunCallAfterPaints);
    if (!timer) {
        // Without a timer the call is made at once rather than never.
        if (work) work();
        return;
    }
    timer_ = timer;
    number_ = ++lastCallNumber;
    callsAfterPaints[timer] = {number_, std::move(work)};
}

CallAfterPaints::~CallAfterPaints() { Reset(); }

CallAfterPaints::CallAfterPaints(CallAfterPaints&& other) noexcept
    : timer_(std::exchange(other.timer_, 0)), number_(std::exchange(other.number_, 0)) {}

CallAfterPaints& CallAfterPaints::operator=(CallAfterPaints&& other) noexcept {
    if (this != &other) {
        Reset();
        timer_ = std::exchange(other.timer_, 0);
        number_ = std::exchange(other.number_, 0);
    }
    return *this;
}

bool CallAfterPaints::Pending() const {
    const auto found = callsAfterPaints.find(timer_);
    return timer_ != 0 && found != callsAfterPaints.end() && found->second.number == number_;
}

void CallAfterPaints::Reset() {
    if (Pending()) {
        KillTimerWithRoutine(nullptr, timer_);
        callsAfterPaints.erase(timer_);
    }
    timer_ = 0;
    number_ = 0;
}
