// COM helpers of the audio library: the owning interface pointer (platform/unique_handle.h) and a
// per-thread COM scope.
#pragma once

#include <objbase.h>

#include "platform/unique_handle.h"

// Joins the multithreaded apartment for the scope, unless the thread already has an apartment
// (which COM calls then use).
class ComScope {
public:
    ComScope() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
    ~ComScope() {
        if (initialised_) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialised_;
};
