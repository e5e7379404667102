// Effects and waits on visible windows: the thread keeps handling messages, timers, paints and the
// keyboard hook while an effect plays, and keyboard input waits until it is over.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "drawing/gdiplus_api.h"
#include "platform/timer_routines.h"
#include "tests/support/test_support.h"
#include "tests/toolkit/window/effect_test_support.h"
#include "toolkit/window/layered_effect_presenter.h"
#include "toolkit/window/layered_style.h"

namespace {

using effecttest::PopupWindow;
using effecttest::WatchingPresenter;
using sbtest::Key;

// The window is 450 x 250, the same size as the fixture's picture and the dirty rectangle the show
// effect test expects.
constexpr RECT kWindow{100, 100, 550, 350};

// What the test windows were handed.
struct Seen {
    int appMessages = 0;
    int paints = 0;
    int keyDowns = 0;
    int ticks = 0;
};
// Global because the window procedure and the timer routine are plain callbacks. Tests reset it
// after Settle, so paints made while settling are not counted.
Seen seen;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_APP:
            ++seen.appMessages;
            return 0;
        case WM_PAINT: {
            ++seen.paints;
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_KEYDOWN:
            ++seen.keyDowns;
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) { ++seen.ticks; }

// Lets the window settle: it is painted and the queue is empty.
void Settle() {
    // The predicate is never true, so this pumps for the whole 100 ms.
    sbtest::PumpMessagesUntil([] { return false; }, 100);
}

// Calls back at every pause instead of waiting.
class CallbackPacer : public toolkit::FramePacer {
public:
    explicit CallbackPacer(std::function<void()> onWait) : onWait_(std::move(onWait)) {}
    // The pause length is ignored. The effect runs without real waits, and the callback can look
    // at the window at every pause.
    void Wait(unsigned) override { onWait_(); }

private:
    std::function<void()> onWait_;
};

class EffectWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(drawing::StartGdiplus());
        ASSERT_TRUE(effecttest::MakeOpaquePicture(picture_, 450, 250, 0x336699));
        seen = {};
    }
    drawing::DibCanvas picture_;
};

// A WM_APP posted to another window and a thread timer must both be handled before frame 10 is
// presented. The run must also last at least the plan's 316 ms of pauses.
TEST_F(EffectWindows, APostedMessageAndAThreadTimerAreHandledWhileAnEffectPlays) {
    PopupWindow shown(kWindow, WS_EX_LAYERED | WS_EX_TOOLWINDOW, true);
    PopupWindow receiver(RECT{0, 0, 10, 10}, WS_EX_TOOLWINDOW, false, CountingProc);
    Settle();
    seen = {};

    ASSERT_TRUE(PostMessageA(receiver.Handle(), WM_APP, 0, 0));
    const UINT_PTR timer = SetTimerWithRoutine(nullptr, 0, USER_TIMER_MINIMUM, CountTick);
    ASSERT_NE(timer, 0u);

    // The slow fade: 316 ms of pauses, the first 77 ms long.
    const toolkit::EffectPlan plan = toolkit::CloseEffectPlan(3, kWindow, SIZE{450, 250});
    toolkit::LayeredEffectPresenter presenter(shown.Handle(), picture_.GetHDC(), true);
    Seen atLastFrame;
    WatchingPresenter watcher(presenter, [&](const toolkit::EffectFrame& frame) {
        // A copy of the counters taken at the moment frame 10 is presented.
        if (frame.number == 10) atLastFrame = seen;
    });
    toolkit::PumpingPacer pacer;
    const double start = effecttest::NowMs();
    EXPECT_TRUE(toolkit::PlayEffect(plan, watcher, pacer));
    const double took = effecttest::NowMs() - start;
    KillTimerWithRoutine(nullptr, timer);

    EXPECT_EQ(atLastFrame.appMessages, 1);
    EXPECT_GE(atLastFrame.ticks, 1);
    EXPECT_GE(took, 316);  // the pauses are real waits
    EXPECT_TRUE(toolkit::HasLayeredStyle(shown.Handle()));
}

TEST_F(EffectWindows, ShowEffectOnALayeredWindowWithTheDefaultPacer) {
    PopupWindow shown(kWindow, WS_EX_LAYERED | WS_EX_TOOLWINDOW, true);
    PopupWindow receiver(RECT{0, 0, 10, 10}, WS_EX_TOOLWINDOW, false, CountingProc);
    Settle();
    seen = {};
    ASSERT_TRUE(PostMessageA(receiver.Handle(), WM_APP, 0, 0));
    EXPECT_TRUE(toolkit::RunShowEffect(shown.Handle(), picture_.GetHDC(), true, 10));
    EXPECT_EQ(seen.appMessages, 1);
    EXPECT_TRUE(toolkit::HasLayeredStyle(shown.Handle()));
}

// For each effect 1 to 10, the plain window is layered at every pause. Afterwards it is plain
// again, with its whole 450 x 250 client area waiting to be repainted.
TEST_F(EffectWindows, APlainWindowIsLayeredDuringAShowEffectAndPlainAndInvalidatedAfter) {
    PopupWindow plain(kWindow, WS_EX_TOOLWINDOW, true, CountingProc);
    for (int effect = 1; effect <= 10; ++effect) {
        Settle();
        RECT dirty{};
        // No pending update before the effect, so the update rectangle found afterwards comes from
        // the effect.
        ASSERT_FALSE(GetUpdateRect(plain.Handle(), &dirty, FALSE)) << effect;
        bool layeredThroughout = true;
        CallbackPacer pacer([&] { layeredThroughout = layeredThroughout && toolkit::HasLayeredStyle(plain.Handle()); });
        EXPECT_TRUE(toolkit::RunShowEffect(plain.Handle(), picture_.GetHDC(), false, effect, pacer)) << effect;
        EXPECT_TRUE(layeredThroughout) << effect;
        EXPECT_FALSE(toolkit::HasLayeredStyle(plain.Handle())) << effect;
        ASSERT_TRUE(GetUpdateRect(plain.Handle(), &dirty, FALSE)) << effect;
        EXPECT_EQ(dirty.right - dirty.left, 450) << effect;
        EXPECT_EQ(dirty.bottom - dirty.top, 250) << effect;
    }
}

TEST_F(EffectWindows, PaintsAreHandledDuringAPumpingWait) {
    PopupWindow plain(kWindow, WS_EX_TOOLWINDOW, true, CountingProc);
    Settle();
    seen = {};
    InvalidateRect(plain.Handle(), nullptr, FALSE);
    // The invalidated window must get its WM_PAINT inside a 50 ms wait that runs to its end.
    EXPECT_TRUE(toolkit::PumpingWait(50));
    EXPECT_GE(seen.paints, 1);
}

// Marks the first key the low-level hook sees and ends the wait around it with a quit.
std::atomic<bool> hookSawKey{false};
LRESULT CALLBACK QuitOnKey(int code, WPARAM wParam, LPARAM lParam) {
    // exchange lets only the first key-down post the quit, however many keys the hook sees.
    if (code == HC_ACTION && wParam == WM_KEYDOWN && !hookSawKey.exchange(true)) PostQuitMessage(0);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(EffectWindows, TheKeyboardHookRunsDuringAPumpingWaitWhileKeysWaitForTheLoop) {
    PopupWindow focused(kWindow, WS_EX_TOOLWINDOW, true, CountingProc);
    SetForegroundWindow(focused.Handle());
    SetFocus(focused.Handle());
    Settle();
    seen = {};
    hookSawKey = false;
    HHOOK hook = SetWindowsHookExA(WH_KEYBOARD_LL, QuitOnKey, GetModuleHandleA(nullptr), 0);
    ASSERT_NE(hook, nullptr);

    // Key-down and key-up of F9 are injected from another thread. The low-level hook, installed on
    // this thread, is called while this thread pumps.
    std::thread sender([] {
        INPUT keys[] = {Key(VK_F9, false), Key(VK_F9, true)};
        SendInput(2, keys, sizeof(INPUT));
    });
    // Only the hook can end this wait early: it is called from inside the wait.
    EXPECT_FALSE(toolkit::PumpingWait(10000));
    EXPECT_TRUE(hookSawKey);
    MSG msg;
    // The wait returned false on the quit, which is still queued. It is removed so that it cannot
    // end the later waits.
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));

    // The key itself is input: it waits in the queue through a further wait.
    EXPECT_TRUE(toolkit::PumpingWait(200));
    EXPECT_EQ(seen.keyDowns, 0);
    // PM_NOREMOVE only confirms that the key is queued for the focused window. The loop below then
    // delivers it.
    EXPECT_TRUE(PeekMessageA(&msg, focused.Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
    EXPECT_TRUE(sbtest::PumpMessagesUntil([] { return seen.keyDowns > 0; }, 5000));
    sender.join();
    // The hook is removed once the sender has finished injecting.
    UnhookWindowsHookEx(hook);
}

}  // namespace
