#include "toolkit/window/pumping_wait.h"

#include <cmath>

namespace toolkit {

namespace {

// What the wait lets through: everything but keyboard and mouse input.
constexpr UINT kWakeMask = QS_POSTMESSAGE | QS_TIMER | QS_HOTKEY | QS_PAINT | QS_SENDMESSAGE;
constexpr UINT kPeekFlags = PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_PAINT | PM_QS_SENDMESSAGE;

// The performance counter in milliseconds, finer than the system tick.
double NowMs() {
    static const double perMs = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return double(frequency.QuadPart) / 1000;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) / perMs;
}

}  // namespace

bool PumpingWait(DWORD milliseconds, const MessageDispatcher& dispatch) {
    const double deadline = NowMs() + milliseconds;
    for (;;) {
        // A window that never validates its paint keeps sending WM_PAINT: the deadline still holds.
        MSG msg;
        while (NowMs() < deadline && PeekMessageA(&msg, nullptr, 0, 0, kPeekFlags)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
            if (dispatch) {
                dispatch(msg);
            } else {
                DispatchMessageA(&msg);
            }
        }
        const double left = deadline - NowMs();
        if (left <= 0) return true;
        // Rounded up, so that the wait does not spin through its last fraction of a millisecond.
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::ceil(left)), kWakeMask, 0);
    }
}

}  // namespace toolkit
