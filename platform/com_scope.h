// COM on the calling thread for a scope.
#pragma once

#include <objbase.h>

// Joins COM with the given concurrency model (COINIT_APARTMENTTHREADED by default) for the
// scope, and leaves it at the end, unless the thread already had an apartment of another kind
// (which COM calls then use as it is).
class ComScope {
public:
    explicit ComScope(DWORD concurrency = COINIT_APARTMENTTHREADED)
        : initialised_(SUCCEEDED(CoInitializeEx(nullptr, concurrency))) {}
    ~ComScope() {
        if (initialised_) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialised_;
};
