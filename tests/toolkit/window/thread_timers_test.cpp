// The toolkit's thread timers: a tick reaches the object that owns its timer, on the thread that
// set it, and only there.
#include "toolkit/window/thread_timers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/timer_routines.h"
#include "platform/unique_handle.h"
#include "tests/support/gui_support.h"
#include "tests/support/test_support.h"
#include "toolkit/window/layered_object.h"

namespace {

using namespace toolkit;

// Counts its timer's ticks, apart by the thread that ran them.
class TickCounter : public LayeredObject {
public:
    void OnTimer(HWND, UINT, UINT_PTR, DWORD) override {
        if (GetCurrentThreadId() == home_) {
            ++homeTicks;
        } else {
            ++strayTicks;
        }
    }
    std::atomic<int> homeTicks{0};
    std::atomic<int> strayTicks{0};

private:
    const DWORD home_ = GetCurrentThreadId();
};

// What the WM_TIMER messages of one timer name as their routine when this thread's loop takes
// them: the address, or under Wine a handle of Wine's own for it, valid on any thread.
UINT_PTR watchedTimer = 0;
LPARAM routineNamed = 0;

LRESULT CALLBACK NoteTheRoutineNamed(int code, WPARAM removal, LPARAM message) {
    const MSG& msg = *reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && msg.message == WM_TIMER && msg.wParam == watchedTimer && msg.lParam != 0) {
        routineNamed = msg.lParam;
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

HWND MakeHiddenWindow() { return sbtest::MakeClassWindow("ThreadTimersTestWindow", DefWindowProcA, WS_POPUP); }

// With no screen of the thread's messages, as on Windows (which runs the routine a WM_TIMER names
// whenever the process set a timer with it, on any thread): WM_TIMER messages that another
// program posts naming the toolkit's timer routine and the ID of an object's timer, to a window of
// another thread of the program, to that thread itself and to a window of the timer's own thread,
// run no handler of the object, and its timers go on ticking on their own thread.
TEST(ThreadTimerTest, APostedTickNamingAnObjectsTimerRunsNoHandlerOffItsOwnTimer) {
    TickCounter fast;
    TickCounter slow;
    const UINT_PTR fastTimer = StartThreadTimer(fast, USER_TIMER_MINIMUM, ThreadTimerKind::Plain);
    const UINT_PTR slowTimer = StartThreadTimer(slow, 100000, ThreadTimerKind::Plain);
    ASSERT_NE(fastTimer, 0u);
    ASSERT_NE(slowTimer, 0u);
    const HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, NoteTheRoutineNamed, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    watchedTimer = fastTimer;
    routineNamed = 0;
    const bool named = sbtest::PumpMessagesUntil([] { return routineNamed != 0; }, 5000);
    UnhookWindowsHookEx(hook);
    ASSERT_TRUE(named) << "the timer ticked";
    ASSERT_GT(fast.homeTicks, 0);

    // Another thread of the program with a window, whose loop screens nothing.
    std::atomic<DWORD> otherThread{0};
    std::atomic<HWND> otherWindow{nullptr};
    std::thread other([&] {
        MSG message{};
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
        otherWindow = MakeHiddenWindow();
        otherThread = GetCurrentThreadId();
        while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
        DestroyWindow(otherWindow);
    });
    while (otherThread == 0) Sleep(1);
    ASSERT_NE(otherWindow.load(), nullptr);
    const UniqueWindow here(MakeHiddenWindow());
    ASSERT_TRUE(here);

    EXPECT_TRUE(sbtest::PostFromAnotherProcess(otherWindow, WM_TIMER, slowTimer, routineNamed));
    EXPECT_TRUE(PostThreadMessageA(otherThread, WM_TIMER, slowTimer, routineNamed));
    EXPECT_TRUE(sbtest::PostFromAnotherProcess(here.get(), WM_TIMER, slowTimer, routineNamed));
    EXPECT_TRUE(PostThreadMessageA(otherThread, WM_QUIT, 0, 0));
    other.join();
    sbtest::PumpMessagesFor(100);  // the post to this thread's window is taken
    EXPECT_EQ(slow.homeTicks + slow.strayTicks, 0) << "no handler ran for the posts";
    EXPECT_EQ(fast.strayTicks, 0);
    EXPECT_EQ(ThreadTimerOwner(slowTimer), &slow) << "the object keeps its timer";
    const int before = fast.homeTicks;
    EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return fast.homeTicks > before; }, 5000))
        << "the timers go on ticking on their own thread";
    StopThreadTimer(fastTimer);
    StopThreadTimer(slowTimer);
}

}  // namespace
