// A control's fades and timers: frames, the one animation timer, reuse of items, stopping.
#include <gtest/gtest.h>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/thread_timers.h"

namespace {

using namespace toolkit;
using sbtest::SurfacePixel;

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// A solid control that counts the ticks of its plain timers.
class TickingControl : public sbtest::SolidControl {
public:
    // Records the ticks of plain timers only; the animation ticks are driven by calling
    // OnAnimationTimer directly.
    void OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) override { ticks.push_back(timerId); }
    std::vector<UINT_PTR> ticks;
};

class ControlFadesTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        host_ = window_.Create(Options(nullptr));
        ASSERT_TRUE(host_);
        ASSERT_GT(control_.Create(host_, RECT{10, 10, 70, 35}, kBlack), 0);  // 60 x 25
    }
    // Builds a hidden 200 x 100 window under the given parent: none for the fixture's host, a real
    // window in the resize case.
    static CreateOptions Options(HWND parent) {
        CreateOptions o = sbtest::HiddenWindow(200, 100);
        o.parent = parent;
        return o;
    }
    // A picture of the control's size, opaque white.
    static DibSurface WhitePicture(int width = 60, int height = 25) {
        DibSurface picture = CreateMemoryDC(width, height);
        sbtest::FillSurface(picture.GetHDC(), RECT{0, 0, width, height}, kWhite);
        return picture;
    }
    // The control entry's own surface, which the fade frames are drawn into.
    HDC Surface() const { return ControlEntry(host_, control_.GetControlId())->Surface.GetHDC(); }
    std::uint32_t Pixel(int x, int y) const { return SurfacePixel(Surface(), x, y); }

    LayeredWindow window_;
    HWND host_ = nullptr;
    TickingControl control_;
};

TEST_F(ControlFadesTest, ADefaultFadeDrawsEightBlendsThenTheWholePicture) {
    // StartFade already draws the first frame at alpha 25, so the loop ticks only from the second
    // frame on.
    ASSERT_TRUE(control_.StartFade(WhitePicture()));
    ASSERT_EQ(control_.Animations().size(), 1u);
    const UINT_PTR timer = control_.AnimationTimerId;
    ASSERT_NE(timer, 0u);
    EXPECT_EQ(ThreadTimerOwner(timer), &control_);

    // Frame alphas 25, 50, ... 200: each frame blends white over the last at its alpha.
    double expected = 0;
    for (int alpha = 25; alpha <= 200; alpha += 25) {
        SCOPED_TRACE(alpha);
        if (alpha > 25) control_.OnAnimationTimer(nullptr, WM_TIMER, timer, 0);
        // For example, alpha 25 gives 25, then alpha 50 gives 50 + 25 * 205 / 255, about 70.1.
        expected = 255.0 * alpha / 255.0 + expected * (255 - alpha) / 255.0;
        const std::uint32_t pixel = Pixel(30, 12);
        // The low byte is blue; the tolerance of 3 allows for rounding over repeated blends.
        EXPECT_NEAR(static_cast<int>(pixel & 0xFF), expected, 3);
        ASSERT_EQ(control_.Animations().size(), 1u);
        // The item's Alpha already holds the alpha of the next frame.
        EXPECT_EQ(control_.Animations()[0].Alpha, alpha + 25);
        EXPECT_EQ(control_.Animations()[0].Done, 0);
    }
    EXPECT_NE(Pixel(30, 12), kWhite);

    control_.OnAnimationTimer(nullptr, WM_TIMER, timer, 0);  // the eighth tick
    EXPECT_EQ(Pixel(30, 12), kWhite) << "copied whole";
    EXPECT_EQ(Pixel(0, 0), kWhite);
    EXPECT_TRUE(control_.Animations().empty()) << "the list is emptied";
    EXPECT_EQ(control_.AnimationTimerId, 0u);
    EXPECT_EQ(ThreadTimerOwner(timer), nullptr) << "the timer is killed";
}

TEST_F(ControlFadesTest, TheTimerRunsTheFadeToItsEnd) {
    ASSERT_TRUE(control_.StartFade(WhitePicture(), {.period = 10}));
    const DWORD until = GetTickCount() + sbtest::TestTime(10000);
    while (!control_.Animations().empty() && GetTickCount() < until) {
        // Sleeps up to 50 ms or until a message arrives, then dispatches it, so the real timer can
        // tick; TestTime scales the 10-second cap.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        PumpMessages();
    }
    EXPECT_TRUE(control_.Animations().empty());
    EXPECT_EQ(control_.AnimationTimerId, 0u);
    EXPECT_EQ(Pixel(30, 12), kWhite);
}

TEST_F(ControlFadesTest, AStartAlphaAbove200IsASingleFrame) {
    // Above 200, the picture is drawn whole at once and the item is marked done; only the next
    // tick empties the list.
    ASSERT_TRUE(control_.StartFade(WhitePicture(), {.startAlpha = 230}));
    ASSERT_EQ(control_.Animations().size(), 1u);
    EXPECT_EQ(control_.Animations()[0].Done, 1);
    EXPECT_FALSE(control_.Animations()[0].Image) << "the picture is released after its last frame";
    EXPECT_EQ(Pixel(30, 12), kWhite);
    control_.OnAnimationTimer(nullptr, WM_TIMER, control_.AnimationTimerId, 0);
    EXPECT_TRUE(control_.Animations().empty());
    EXPECT_EQ(control_.AnimationTimerId, 0u);
}

TEST_F(ControlFadesTest, FadesOfTwoIdsShareOneTimerAndTheSameIdIsFinishedFirst) {
    ASSERT_TRUE(control_.StartFade(WhitePicture(30, 25), {.id = 1, .width = 30}));
    const UINT_PTR timer = control_.AnimationTimerId;
    DibSurface red = CreateMemoryDC(30, 25);
    sbtest::FillSurface(red.GetHDC(), RECT{0, 0, 30, 25}, 0xFFFF0000);
    // With .x = 30, the second fade covers the control's right half and the first one the left
    // half.
    ASSERT_TRUE(control_.StartFade(std::move(red), {.id = 2, .x = 30, .width = 30}));
    EXPECT_EQ(control_.Animations().size(), 2u);
    EXPECT_EQ(control_.AnimationTimerId, timer) << "one timer for both";
    EXPECT_EQ(ThreadTimerCount(control_), 1u);
    EXPECT_EQ(control_.FindAnimation(2), 2);

    // A new fade with id 1 completes the running one (copied whole), which is then reused.
    DibSurface grey = CreateMemoryDC(30, 25);
    sbtest::FillSurface(grey.GetHDC(), RECT{0, 0, 30, 25}, 0xFF808080);
    // startAlpha 255 with the same id first finishes the running id-1 fade, then draws the grey
    // picture whole over the left half.
    ASSERT_TRUE(control_.StartFade(std::move(grey), {.startAlpha = 255, .id = 1, .width = 30}));
    EXPECT_EQ(control_.Animations().size(), 2u) << "the finished item is taken again";
    EXPECT_EQ(Pixel(10, 10), 0xFF808080u);
    EXPECT_EQ(control_.FindFreeAnimation(), 1);

    control_.StopFade(7);  // no fade has that id
    EXPECT_EQ(control_.Animations().size(), 2u);
    control_.StopFade(2);
    // Stopping a fade copies its picture whole, so the right half ends red.
    EXPECT_EQ(Pixel(40, 10), 0xFFFF0000u);
    EXPECT_EQ(control_.Animations().size(), 2u) << "a finished item stays for reuse";
    EXPECT_NE(control_.AnimationTimerId, 0u) << "the timer runs until a tick finds all done";
    // With no id, every item is removed and the timer is killed at once.
    control_.StopFade();
    EXPECT_TRUE(control_.Animations().empty());
    EXPECT_EQ(control_.AnimationTimerId, 0u);
    EXPECT_EQ(ThreadTimerCount(control_), 0u);
}

TEST_F(ControlFadesTest, ARadiusClipsEveryFrameToARoundedRectangle) {
    ASSERT_TRUE(control_.StartFade(WhitePicture(), {.radius = 5, .startAlpha = 255}));
    EXPECT_EQ(Pixel(30, 12), kWhite);
    // Drawn whole at alpha 255 but clipped with radius 5, so both opposite corners keep the
    // control's black.
    EXPECT_EQ(Pixel(0, 0), kBlack) << "the corner is outside the rounded clip";
    EXPECT_EQ(Pixel(59, 24), kBlack);
}

TEST_F(ControlFadesTest, ResizingTheParentStopsEveryFade) {
    sbtest::PlainWindow parent(RECT{0, 0, 400, 300});
    LayeredWindow owned;
    // The PlainWindow is passed as the HWND parent; the assertion below confirms the host really
    // has it as its parent.
    const HWND host = owned.Create(Options(parent));
    ASSERT_TRUE(host);
    ASSERT_EQ(GetParent(host), parent.get());
    TickingControl control;
    const int id = control.Create(host, RECT{0, 0, 60, 25}, kBlack);
    ASSERT_TRUE(control.StartFade(WhitePicture(), {.id = 1}));
    ASSERT_TRUE(control.StartFade(WhitePicture(), {.id = 2}));
    // Unlike ProbeControl's list of redraws, this is a count to compare later.
    const int redraws = control.redraws;

    SetWindowPos(parent, nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Only the parent's size changed; this next tick ends both fades, refreshes the control and
    // keeps its surface.
    control.OnAnimationTimer(nullptr, WM_TIMER, control.AnimationTimerId, 0);
    EXPECT_TRUE(control.Animations().empty());
    EXPECT_EQ(control.AnimationTimerId, 0u);
    EXPECT_EQ(ThreadTimerCount(control), 0u);
    EXPECT_GT(control.redraws, redraws) << "the control is refreshed";
    EXPECT_NE(ControlEntry(host, id)->Surface.GetHDC(), nullptr);
}

TEST_F(ControlFadesTest, AFadeNeedsACreatedControl) {
    TickingControl loose;
    // The control was never created: StartFade fails, and StartTimer returns 0.
    EXPECT_FALSE(loose.StartFade(WhitePicture()));
    EXPECT_TRUE(loose.Animations().empty());
    EXPECT_EQ(loose.AnimationTimerId, 0u);
    EXPECT_EQ(loose.StartTimer(10), 0u);
}

TEST_F(ControlFadesTest, PlainTimersTickIntoOnTimerAndEndWithTheControl) {
    const UINT_PTR timer = control_.StartTimer(10);
    ASSERT_NE(timer, 0u);
    const DWORD until = GetTickCount() + sbtest::TestTime(10000);
    while (control_.ticks.empty() && GetTickCount() < until) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        PumpMessages();
    }
    ASSERT_FALSE(control_.ticks.empty());
    EXPECT_EQ(control_.ticks.front(), timer);
    // An id the control does not own is refused and left running.
    EXPECT_FALSE(control_.StopTimer(timer + 1000)) << "not its timer";
    EXPECT_TRUE(control_.StopTimer(timer));
    EXPECT_EQ(ThreadTimerOwner(timer), nullptr);

    // A 1000 ms period is unlikely to tick here; together with the fade's timer it makes two.
    const UINT_PTR another = control_.StartTimer(1000);
    ASSERT_TRUE(control_.StartFade(WhitePicture()));
    EXPECT_EQ(ThreadTimerCount(control_), 2u);
    // DestroyControl kills both the plain timer and the animation timer, and empties the fade
    // list.
    control_.DestroyControl();
    EXPECT_EQ(ThreadTimerCount(control_), 0u) << "a destroyed control keeps no timer";
    EXPECT_EQ(ThreadTimerOwner(another), nullptr);
    EXPECT_TRUE(control_.Animations().empty());
}

}  // namespace
