/*
 * Drives PlayEffect with plans from ShowEffectPlan and CloseEffectPlan, using a RecordingPresenter
 * and a RecordingPacer that note frames and pauses instead of drawing and waiting. The effect
 * tests check which frames are presented, the pauses between them, and how Begin, Present and End
 * are called. The later tests check that PumpingWait and PumpingPacer keep the thread's messages
 * and timers moving while they wait. These tests share one thread queue, so each one drains what
 * it posted.
 */
#include "toolkit/window/effect_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/timer_routines.h"
#include "tests/toolkit/window/effect_test_support.h"

namespace {

using ::testing::ElementsAre;
using effecttest::PopupWindow;
using effecttest::RecordingPacer;
using effecttest::RecordingPresenter;
using toolkit::CloseEffectPlan;
using toolkit::PlayEffect;
using toolkit::ShowEffectPlan;

// The window's outer rectangle; its 450 x 250 size equals kClient, so the last show frame covers
// it exactly.
constexpr RECT kWindow{100, 100, 550, 350};
constexpr SIZE kClient{450, 250};

TEST(EffectPlayer, PresentsShownFramesAndKeepsEveryPause) {
    RecordingPresenter presenter;
    RecordingPacer pacer;
    EXPECT_TRUE(PlayEffect(CloseEffectPlan(1, kWindow, kClient), presenter, pacer));
    // The tenth frame has no size: it is not presented, its pause still is made.
    EXPECT_THAT(presenter.Numbers(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
    // A pause is made for every frame, the unpresented tenth included: ten pauses totalling 145.
    EXPECT_THAT(pacer.delays, ElementsAre(19, 18, 17, 16, 15, 14, 13, 12, 11, 10));
    EXPECT_EQ(presenter.begins, 1);
    EXPECT_EQ(presenter.ends, 1);
}

TEST(EffectPlayer, ShowZoomFramesReachThePresenter) {
    RecordingPresenter presenter;
    RecordingPacer pacer;
    ASSERT_TRUE(PlayEffect(ShowEffectPlan(1, kWindow, kClient), presenter, pacer));
    ASSERT_EQ(presenter.frames.size(), 10u);
    EXPECT_EQ(presenter.frames[0].screen, (toolkit::EffectRect{241, 178, 166, 92}));
    EXPECT_EQ(presenter.frames[0].alpha, 25);
    // The last frame is kWindow itself, as left, top, width and height, and fully opaque.
    EXPECT_EQ(presenter.frames[9].screen, (toolkit::EffectRect{100, 100, 450, 250}));
    EXPECT_EQ(presenter.frames[9].alpha, 255);
    EXPECT_EQ(pacer.Total(), 110u);
}

TEST(EffectPlayer, CloseTintFadeShowsNineFrames) {
    RecordingPresenter presenter;
    RecordingPacer pacer;
    ASSERT_TRUE(PlayEffect(CloseEffectPlan(11, kWindow, kClient), presenter, pacer));
    EXPECT_THAT(presenter.Numbers(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(pacer.Total(), 235u);
}

// An 8-pixel-wide window leaves only the tenth frame with a size to present.
TEST(EffectPlayer, SkippedFramesStillTakeTheirTime) {
    RecordingPresenter presenter;
    RecordingPacer pacer;
    ASSERT_TRUE(PlayEffect(ShowEffectPlan(4, RECT{0, 0, 8, 100}, SIZE{8, 100}), presenter, pacer));
    EXPECT_THAT(presenter.Numbers(), ElementsAre(10));
    EXPECT_EQ(pacer.delays.size(), 10u);
    // The pauses come to 110, the same total as the full-size show plan, so skipping a frame does
    // not shorten the effect.
    EXPECT_EQ(pacer.Total(), 110u);
}

TEST(EffectPlayer, NothingHappensWithoutFramesOrWhenThePresenterCannotBegin) {
    RecordingPresenter presenter;
    RecordingPacer pacer;
    EXPECT_FALSE(PlayEffect(ShowEffectPlan(0, kWindow, kClient), presenter, pacer));
    EXPECT_EQ(presenter.begins, 0);

    presenter.beginResult = false;
    EXPECT_FALSE(PlayEffect(ShowEffectPlan(2, kWindow, kClient), presenter, pacer));
    // The first call had no frames and never called Begin; only the second call did.
    EXPECT_EQ(presenter.begins, 1);
    EXPECT_TRUE(presenter.frames.empty());
    // A Begin that fails gets no End and no pauses.
    EXPECT_EQ(presenter.ends, 0);
    EXPECT_TRUE(pacer.delays.empty());
}

TEST(EffectPlayer, StopsWhenThePresenterCannotGoOnAndStillEnds) {
    RecordingPresenter presenter;
    // Present returns false once three frames are noted (3 < 3 fails).
    presenter.stopAfter = 3;
    RecordingPacer pacer;
    EXPECT_FALSE(PlayEffect(ShowEffectPlan(2, kWindow, kClient), presenter, pacer));
    EXPECT_THAT(presenter.Numbers(), ElementsAre(1, 2, 3));
    // The pauses follow frames 1 and 2 only; no pause follows the frame that stopped the effect.
    EXPECT_THAT(pacer.delays, ElementsAre(4, 8));
    // End is still called after an early stop.
    EXPECT_EQ(presenter.ends, 1);
}

// A hidden window that counts the WM_APP messages it is handed.
int appMessages = 0;
LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) ++appMessages;
    return DefWindowProcA(window, message, wParam, lParam);
}

int timerTicks = 0;
void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) { ++timerTicks; }

// Removes what is left in this thread's queue (a WM_QUIT included).
void DrainQueue() {
    MSG msg;
    // A WM_QUIT is taken out and not dispatched, so it cannot end a later test's wait on this
    // thread.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message != WM_QUIT) DispatchMessageA(&msg);
    }
}

TEST(PumpingWait, HandlesPostedMessagesAndThreadTimersWhileItWaits) {
    PopupWindow window(RECT{0, 0, 10, 10}, 0, false, CountingProc);
    appMessages = 0;
    timerTicks = 0;
    ASSERT_TRUE(PostMessageA(window.Handle(), WM_APP, 0, 0));
    const UINT_PTR timer = SetTimerWithRoutine(nullptr, 0, USER_TIMER_MINIMUM, CountTick);
    ASSERT_NE(timer, 0u);
    const double start = effecttest::NowMs();
    EXPECT_TRUE(toolkit::PumpingWait(100));
    const double waited = effecttest::NowMs() - start;
    KillTimerWithRoutine(nullptr, timer);
    EXPECT_EQ(appMessages, 1);
    EXPECT_GE(timerTicks, 1);
    // Measured with the performance counter: the wait lasts at least its full 100 ms, even though
    // messages arrive sooner.
    EXPECT_GE(waited, 100);
    DrainQueue();
}

TEST(PumpingWait, HandsMessagesToTheDispatcherGiven) {
    PopupWindow window(RECT{0, 0, 10, 10}, 0, false, CountingProc);
    appMessages = 0;
    std::vector<UINT> seen;
    ASSERT_TRUE(PostMessageA(window.Handle(), WM_APP, 7, 0));
    EXPECT_TRUE(toolkit::PumpingWait(20, [&seen](const MSG& msg) { seen.push_back(msg.message); }));
    EXPECT_THAT(seen, ::testing::Contains(UINT{WM_APP}));
    // The dispatcher replaces the window procedure here: CountingProc never sees the WM_APP
    // message.
    EXPECT_EQ(appMessages, 0);
    DrainQueue();
}

TEST(PumpingWait, EndsAtAQuitAndLeavesItForTheOuterLoop) {
    PostQuitMessage(3);
    EXPECT_FALSE(toolkit::PumpingWait(10000));
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT{WM_QUIT});
    // The quit is still in the queue with its exit code, for the outer loop to read.
    EXPECT_EQ(msg.wParam, 3u);
}

TEST(PumpingPacer, StopsWaitingOnceTheThreadIsToldToQuit) {
    PopupWindow window(RECT{0, 0, 10, 10}, 0, false, CountingProc);
    appMessages = 0;
    toolkit::PumpingPacer pacer;
    PostQuitMessage(0);
    pacer.Wait(10000);
    EXPECT_TRUE(pacer.QuitSeen());
    // Later pauses neither wait nor handle messages: the effect just runs to its end.
    ASSERT_TRUE(PostMessageA(window.Handle(), WM_APP, 0, 0));
    pacer.Wait(10000);
    // Once a quit is seen, Wait does not dispatch the posted WM_APP; DrainQueue removes it
    // afterwards.
    EXPECT_EQ(appMessages, 0);
    DrainQueue();
}

}  // namespace
