// Cost of a call through a method thunk compared with a direct call of the same method, and of a
// window message delivered through a thunk window procedure. Prints nanoseconds per call.
#include <windows.h>

#include <cstdio>

#include "toolkit/window/method_thunk.h"

namespace {

// HandleMessage folds every argument into sum_, so each call does work whose result is kept.
// Neither way of calling it can be dropped as having no effect. sum_ is an unsigned WPARAM and
// wraps over ten million calls.
class Target {
public:
    virtual ~Target() = default;
    virtual LRESULT HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
        sum_ += message + wParam + static_cast<WPARAM>(lParam);
        return static_cast<LRESULT>(sum_);
    }
    WPARAM sum_ = 0;
};

double Seconds(LARGE_INTEGER start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <class Call>
double NanosecondsPerCall(int count, Call call) {
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < count; ++i) call(i);
    // Elapsed seconds are scaled to nanoseconds per call. For example, 0.05 s over 10,000,000
    // calls gives 5.0 ns.
    return Seconds(start) * 1e9 / count;
}

}  // namespace

int main() {
    constexpr int kCalls = 10'000'000;
    Target target;
    // The object pointer is read through a volatile variable on every call. This keeps the direct
    // call a real virtual dispatch that cannot be resolved ahead of time, so it is measured like
    // for like against the thunk.
    Target* volatile through = &target;
    MethodThunk thunk(&target, &Target::HandleMessage);
    const WNDPROC proc = thunk.As<WNDPROC>();

    const double direct = NanosecondsPerCall(kCalls, [&](int i) { through->HandleMessage(nullptr, WM_APP, i, 1); });
    const double thunked = NanosecondsPerCall(kCalls, [&](int i) { proc(nullptr, WM_APP, i, 1); });

    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // The STATIC window's procedure is replaced by the thunk's address. Each SendMessage below
    // then reaches target.HandleMessage and adds to sum_.
    SetWindowLongPtrA(window, GWLP_WNDPROC, static_cast<LONG_PTR>(thunk.Address()));
    constexpr int kMessages = 200'000;
    const double sent = NanosecondsPerCall(kMessages, [&](int i) { SendMessageA(window, WM_APP, i, 1); });
    DestroyWindow(window);

    std::printf("direct virtual call:            %6.1f ns\n", direct);
    std::printf("call through a method thunk:    %6.1f ns\n", thunked);
    std::printf("SendMessage to a thunk wndproc: %6.1f ns\n", sent);
    // The exit code is 1 when no call reached the target and 0 otherwise, which also keeps sum_ in
    // use.
    return target.sum_ == 0;
}
