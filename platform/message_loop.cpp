#include "platform/message_loop.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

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
