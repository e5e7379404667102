// The scroll bars' answers to the mouse: arrows and track with the repeat timer, the thumb drag,
// the wheel, the scroll action's notices, and the repeat timer's life.
#include <gtest/gtest.h>

#include "tests/drawing/gdiplus_fixture.h"
#include "tests/toolkit/controls/scroll/scroll_bar_fixture.h"

using namespace toolkit;
using scroll_test::Args;
using scroll_test::Recorder;
using scroll_test::TestBar;

namespace {

// The tests drive the model directly on a RecordingBarView and advance its fake clock with Tick,
// so timing is exact and no window is needed.
class ScrollBarInputTest : public GdiplusTest {
protected:
    // A bar whose position routine records into positions_.
    void Watch(TestBar& bar) { bar.model.SetPositionChangedHandler(positions_.Routine()); }
    scroll_test::Recorder positions_;
};

TEST_F(ScrollBarInputTest, HoldingTheSecondArrowRepeatsAfter150MsThenEvery10) {
    TestBar v(true);
    Watch(v);
    // y 90 lies in the second arrow (84..99): the press steps at once from 1 to 2, captures the
    // mouse and arms the repeat timer with the first interval.
    v.model.OnLeftButtonDown(v.At(7, 90));
    EXPECT_EQ(v.Position(), 2);
    EXPECT_TRUE(v.view.captured);
    EXPECT_EQ(v.view.clock.IntervalOf(v.model.RepeatTimerId()), kScrollFirstRepeatMs);
    v.Tick(149);
    EXPECT_EQ(v.Position(), 2);
    // The 150th millisecond fires the first repeat, which steps to 3 and re-arms the timer at the
    // shorter interval.
    v.Tick(1);
    EXPECT_EQ(v.Position(), 3);
    EXPECT_EQ(v.view.clock.IntervalOf(v.model.RepeatTimerId()), kScrollRepeatMs);
    v.Tick(10);
    EXPECT_EQ(v.Position(), 4);
    v.Tick(960);  // 96 more steps reach the end
    EXPECT_EQ(v.Position(), 100);
    // At the end the steps go on: the routine is still called with 100.
    positions_.calls.clear();
    v.view.Clear();
    v.Tick(50);
    // Each of the five 10 ms ticks calls the position routine and repaints with reason 9 even
    // though the position cannot move.
    EXPECT_EQ(positions_.First(), std::vector<std::intptr_t>(5, 100));
    EXPECT_EQ(v.view.redraws, std::vector<int>(5, 9));
    EXPECT_EQ(v.view.clock.Alive(), 1u);
    // Release frees the capture, kills the timer and clears the press mode.
    v.model.OnLeftButtonUp();
    EXPECT_FALSE(v.view.captured);
    EXPECT_EQ(v.view.clock.Alive(), 0u);
    EXPECT_EQ(v.model.State().PressMode, kScrollModeNone);
}

TEST_F(ScrollBarInputTest, HoldingTheTrackPagesOnPastThePointer) {
    TestBar v(true);
    Watch(v);
    // y 60 is on the track past the thumb, so the press pages forward by the page step of 10, 1 to
    // 11, then one page per timer tick.
    v.model.OnLeftButtonDown(v.At(7, 60));  // below the thumb (16..46)
    EXPECT_EQ(v.model.State().PageForward, 1);
    EXPECT_EQ(v.Position(), 11);
    v.Tick(150);
    EXPECT_EQ(v.Position(), 21);
    v.Tick(10);
    EXPECT_EQ(v.Position(), 31);
    // Ten more ticks would reach 131; the position is held at the maximum 100.
    v.Tick(100);
    EXPECT_EQ(v.Position(), 100);  // the thumb passed the pointer long ago
    v.model.OnLeftButtonUp();

    // Before the thumb's start the pages go back.
    TestBar h(false, {.position = 60});
    // At position 60 the horizontal thumb lies past x 20, so the press pages back, 60 to 50.
    h.model.OnLeftButtonDown(h.At(20, 7));
    EXPECT_EQ(h.model.State().PageForward, 0);
    EXPECT_EQ(h.Position(), 50);
}

TEST_F(ScrollBarInputTest, ThumbDragFollowsThePointer) {
    TestBar v(true);
    Watch(v);
    // y 20 is inside the thumb (16..46): the press starts a drag anchored at the pointer, with no
    // timer and no repaint.
    v.model.OnLeftButtonDown(v.At(7, 20));
    EXPECT_EQ(v.model.State().PressMode, kScrollModeThumbDrag);
    EXPECT_EQ(v.model.State().DragAnchor, 20);
    EXPECT_EQ(v.view.clock.Alive(), 0u);
    EXPECT_TRUE(v.view.redraws.empty());
    struct Step {
        int to;
        float thumb;
        int position;
    };
    // Each move shifts the thumb by the pointer's distance from the last anchor, held at 55 at the
    // far end, and the position is trunc((thumb - 15) * 100 / 40): 30 moves the thumb 10 to 26,
    // giving trunc(11 * 100 / 40) = 27; 200 pins it at 55, giving 100; then 190 moves it back 10
    // to 45, giving trunc(30 * 100 / 40) = 75.
    const Step steps[] = {{30, 26, 27}, {200, 55, 100}, {190, 45, 75}, {200, 55, 100}};
    for (const Step& s : steps) {
        v.model.OnMouseMove(v.Along(s.to));
        EXPECT_FLOAT_EQ(v.ThumbStart(), s.thumb) << s.to;
        EXPECT_EQ(v.Position(), s.position) << s.to;
        EXPECT_EQ(v.model.State().DragAnchor, s.to);
    }
    EXPECT_EQ(v.model.State().PressFlag, 1);
    EXPECT_EQ(positions_.First(), std::vector<std::intptr_t>({27, 100, 75, 100}));
    v.model.OnLeftButtonUp();
    EXPECT_FLOAT_EQ(v.ThumbStart(), 55);  // where the drag left it (UpdateThumb would say 54)
    // Moves after the release only change the hot part.
    v.model.OnMouseMove(v.Along(20));
    EXPECT_FLOAT_EQ(v.ThumbStart(), 55);
    EXPECT_EQ(v.model.State().HotPart, kScrollPartBar);
}

TEST_F(ScrollBarInputTest, ThumbDragCountsFromTheMinimum) {
    // Range 50..150 on a track of 40 pixels: the first arrow gives the minimum, the far end the
    // maximum, half way the middle (49 + trunc(20 * 101 / 40)).
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        TestBar bar(vertical, {.minimum = 50, .maximum = 150, .position = 50});
        // Along(20) grabs the thumb at 16..46; the move to 39 drags it 19 pixels to 35, an offset
        // of 20 past the arrow.
        bar.model.OnLeftButtonDown(bar.Along(20));
        bar.model.OnMouseMove(bar.Along(39));
        EXPECT_FLOAT_EQ(bar.ThumbStart(), 35);
        EXPECT_EQ(bar.Position(), 99);
        // Dragging to either end pins the position to the minimum 50 and the maximum 150.
        bar.model.OnMouseMove(bar.Along(0));
        EXPECT_EQ(bar.Position(), 50);
        bar.model.OnMouseMove(bar.Along(200));
        EXPECT_EQ(bar.Position(), 150);
        bar.model.OnLeftButtonUp();
    }
}

TEST_F(ScrollBarInputTest, DragWithoutRoomForTheThumbGoesToTheMinimum) {
    // A bar 10 pixels long: the track is shorter than nothing, the drag ratio has no meaning.
    TestBar v(true, {.height = 10, .minimum = 3, .position = 40});
    // Scroll takes the point and the drag mode directly; the track here is 10 - 15 - 15 - 30 = -50
    // pixels, so the position falls to the minimum 3 and the thumb to 16.
    v.model.Scroll(v.Along(5), kScrollModeThumbDrag);
    EXPECT_EQ(v.Position(), 3);
    EXPECT_FLOAT_EQ(v.ThumbStart(), 16);
    // A track of exactly 0 pixels.
    TestBar w(true, {.height = 60});
    // Here the track is 60 - 15 - 15 - 30 = 0 pixels, with the same result at the minimum 1.
    w.model.Scroll(w.Along(60), kScrollModeThumbDrag);
    EXPECT_EQ(w.Position(), 1);
    EXPECT_FLOAT_EQ(w.ThumbStart(), 16);
}

TEST_F(ScrollBarInputTest, WheelStepsByTheWheelStep) {
    TestBar v(true, {.position = 50});
    Watch(v);
    v.model.WheelStep(3);
    // A positive delta scrolls back and any other delta forward, three positions each time with
    // this wheel step.
    v.model.OnMouseWheel(120);
    EXPECT_EQ(v.Position(), 47);
    v.model.OnMouseWheel(-120);
    EXPECT_EQ(v.Position(), 50);
    v.model.OnMouseWheel(0);
    EXPECT_EQ(v.Position(), 53);
    v.model.SetRange(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 2);
    // In wheel mode, argument 0 goes back: 2 - 3 is held at the minimum 1.
    v.model.Scroll(0, kScrollModeWheel);
    EXPECT_EQ(v.Position(), 1);

    // The horizontal bar has no wheel: mode 5 is no action.
    TestBar h(false, {.position = 50});
    h.model.SetPositionChangedHandler(positions_.Routine());
    positions_.calls.clear();
    // Neither the wheel message nor the wheel mode moves the horizontal bar or calls its position
    // routine.
    h.model.OnMouseWheel(120);
    h.model.Scroll(0, kScrollModeWheel);
    EXPECT_EQ(h.Position(), 50);
    EXPECT_TRUE(positions_.calls.empty());
}

TEST_F(ScrollBarInputTest, ScrollTellsTheContainer) {
    TestBar v(true);
    Watch(v);
    scroll_test::Recorder own, containers;
    v.view.container = 5;
    v.view.containerRoutine = containers.Routine();
    const std::intptr_t host = 0x1234;

    // Without a scroll routine of its own the bar asks the container for one.
    v.model.OnLeftButtonDown(v.At(7, 3));  // first arrow at position 1: nothing moves
    v.model.OnLeftButtonUp();
    EXPECT_EQ(v.Position(), 1);
    // The position routine still runs with the unchanged 1; the container routine gets the
    // position, 1, 0 where no step was taken, the host handle and the container id.
    EXPECT_EQ(positions_.calls, std::vector<Args>({{1}}));
    EXPECT_EQ(v.view.asked, std::vector<int>({5}));
    EXPECT_EQ(containers.calls, std::vector<Args>({{1, 1, 0, host, 5}}));

    // Once the bar has its own routine that one is called instead, and the container is not asked
    // again.
    v.model.SetScrollHandler(own.Routine());
    v.model.Scroll(1, kScrollModePage);
    // A page forward from 1 gives position 11 with 10 as the third argument.
    EXPECT_EQ(own.calls, std::vector<Args>({{11, 1, 10, host, 5}}));
    EXPECT_EQ(containers.calls.size(), 1u);

    // A bar on the window itself, or one whose entry is gone, tells nobody.
    for (const int container : {0, -1}) {
        v.view.container = container;
        own.calls.clear();
        v.view.Clear();
        v.model.Scroll(1, kScrollModePage);
        EXPECT_TRUE(own.calls.empty());
        EXPECT_TRUE(v.view.asked.empty());
    }
    EXPECT_EQ(v.Position(), 31);
    EXPECT_EQ(positions_.First().back(), 31);
}

TEST_F(ScrollBarInputTest, ScrollWithoutAModeTakesThePartUnderThePoint) {
    TestBar v(true, {.position = 50});
    Watch(v);
    scroll_test::Recorder own;
    v.view.container = 4;
    v.model.SetScrollHandler(own.Routine());
    // Without a mode Scroll uses the part under the host point; y 90 is the second arrow, a line
    // step from 50 to 51, and Scroll answers 1.
    EXPECT_EQ(v.model.Scroll(v.At(7, 90)), 1);  // second arrow
    EXPECT_EQ(v.Position(), 51);
    v.view.Clear();
    positions_.calls.clear();
    own.calls.clear();
    // Outside every part: no action, no position routine, but the notice and the repaint.
    EXPECT_EQ(v.model.Scroll(v.At(40, 40)), 1);
    // Host point (40, 40) is bar point (20, 10), outside the 14-pixel breadth.
    EXPECT_EQ(v.Position(), 51);
    EXPECT_TRUE(positions_.calls.empty());
    ASSERT_EQ(own.calls.size(), 1u);
    EXPECT_EQ(own.calls[0][2], 0);
    EXPECT_EQ(v.view.redraws, std::vector<int>({9}));
}

TEST_F(ScrollBarInputTest, ScrollAnswersZeroAtTheEnds) {
    struct Case {
        bool vertical;
        int position;
        int mode;
        int arg;
        int answer;
    };
    // Vertical 99 forward reaches 100 and horizontal 2 back reaches 1, both answering 0, while
    // steps away from an end, and the vertical bar already at 1, answer 1.
    const Case cases[] = {
        {true, 1, kScrollModeLineBack, 0, 1},  // the vertical bar answers 1 at its minimum
        {true, 99, kScrollModeLineForward, 0, 0},
        {true, 50, kScrollModePage, 1, 1},
        {false, 2, kScrollModeLineBack, 0, 0},
        {false, 99, kScrollModeLineForward, 0, 0},
        {false, 50, kScrollModeLineBack, 0, 1},
    };
    for (const Case& c : cases) {
        TestBar bar(c.vertical, {.position = c.position});
        EXPECT_EQ(bar.model.Scroll(c.arg, c.mode), c.answer) << c.vertical << " " << c.position;
    }
}

// Each case must end with the repeat id 0, no timer alive on the fake clock and no movement over a
// further second, on both axes.
TEST_F(ScrollBarInputTest, NoRepeatTimerOutlivesThePress) {
    struct Case {
        const char* name;
        void (*run)(TestBar&);
    };
    const Case cases[] = {
        {"release",
         [](TestBar& b) {
             // On either axis Along(90) is the second arrow, Along(60) the track and Along(3) the
             // first arrow.
             b.model.OnLeftButtonDown(b.Along(90));
             b.Tick(200);
             b.model.OnLeftButtonUp();
         }},
        {"leave then release",
         [](TestBar& b) {
             b.model.OnLeftButtonDown(b.Along(90));
             b.Tick(170);
             // Leaving mid-repeat must stop the timer before the later release arrives.
             b.model.OnMouseLeave();
             b.Tick(100);
             b.model.OnLeftButtonUp();
         }},
        {"leave, the release elsewhere",
         [](TestBar& b) {
             b.model.OnLeftButtonDown(b.Along(60));
             // Only the leave ends this press; no button-up reaches the bar.
             b.model.OnMouseLeave();
         }},
        {"press, leave, press, release",
         [](TestBar& b) {
             b.model.OnLeftButtonDown(b.Along(90));
             b.model.OnMouseLeave();
             // The press after the leave must not leave the first press's timer behind once
             // released.
             b.model.OnLeftButtonDown(b.Along(90));
             b.Tick(300);
             b.model.OnLeftButtonUp();
         }},
        {"two presses, one release",
         [](TestBar& b) {
             b.model.OnLeftButtonDown(b.Along(3));
             // The second press lands on the track while the first-arrow press is still held;
             // after the single release no timer of either press may remain.
             b.model.OnLeftButtonDown(b.Along(60));
             b.Tick(300);
             b.model.OnLeftButtonUp();
         }},
        {"destroyed while held",
         [](TestBar& b) {
             b.model.OnLeftButtonDown(b.Along(90));
             b.Tick(200);
             // Destruction while held must kill the timer without any release.
             b.model.OnDestroy();
         }},
    };
    for (const bool vertical : {true, false}) {
        for (const Case& c : cases) {
            TestBar bar(vertical);
            c.run(bar);
            EXPECT_EQ(bar.view.clock.Alive(), 0u) << c.name << (vertical ? " vertical" : " horizontal");
            EXPECT_EQ(bar.model.RepeatTimerId(), 0u) << c.name;
            const int position = bar.Position();
            bar.Tick(1000);
            EXPECT_EQ(bar.Position(), position) << c.name;
        }
    }
}

// x 95 is the second arrow; within 200 ms the press steps to 2, the first repeat at 150 ms gives
// 3, and the ticks at 160..200 give 4..8.
TEST_F(ScrollBarInputTest, RepeatsAtTheSameSpeedEveryTime) {
    TestBar h(false);
    Watch(h);
    for (int round = 0; round < 3; ++round) {
        positions_.calls.clear();
        // SetRange's fifth argument puts the position back at 1 each round.
        h.model.SetRange(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1);
        h.model.OnLeftButtonDown(h.At(95, 7));
        h.Tick(200);  // the press, 150 ms, then 160 .. 200
        h.model.OnLeftButtonUp();
        // Identical positions in every round show that each press arms the 150 ms first interval
        // again, not the 10 ms one left by the last repeat.
        EXPECT_EQ(positions_.First(), std::vector<std::intptr_t>({2, 3, 4, 5, 6, 7, 8})) << round;
    }
}

// A tick from a timer the bar did not start is stopped on the spot and steps nothing.
TEST_F(ScrollBarInputTest, TicksOfOtherTimersAreStoppedAndIgnored) {
    TestBar v(true);
    Watch(v);
    const UINT_PTR foreign = v.view.clock.StartForeign(10);
    v.model.OnRepeatTimer(foreign);
    EXPECT_FALSE(v.view.clock.IsAlive(foreign));
    EXPECT_TRUE(positions_.calls.empty());
    // Held on an arrow, a foreign tick neither steps nor disturbs the repeat.
    v.model.OnLeftButtonDown(v.At(7, 90));
    const UINT_PTR own = v.model.RepeatTimerId();
    // While held, the stray tick is stopped too, leaving only the bar's own timer alive and the
    // position at the press step 2.
    const UINT_PTR stray = v.view.clock.StartForeign(1000);
    v.model.OnRepeatTimer(stray);
    EXPECT_EQ(v.Position(), 2);
    EXPECT_EQ(v.model.RepeatTimerId(), own);
    EXPECT_EQ(v.view.clock.Alive(), 1u);
    v.model.OnLeftButtonUp();
}

TEST_F(ScrollBarInputTest, LeavingEndsTheHoldAndTheHotPart) {
    TestBar v(true);
    // y 30 is inside the thumb, so the hover makes it hot and the press starts a drag.
    v.model.OnMouseMove(v.At(7, 30));
    EXPECT_EQ(v.model.State().HotPart, kScrollPartThumb);
    v.model.OnLeftButtonDown(v.At(7, 30));
    v.model.OnMouseLeave();
    EXPECT_EQ(v.model.State().ButtonHeld, 0);
    EXPECT_EQ(v.model.State().HotPart, kScrollPartNone);
    // Moves no longer drag.
    v.model.OnMouseMove(v.Along(80));
    EXPECT_FLOAT_EQ(v.ThumbStart(), 16);
    EXPECT_EQ(v.Position(), 1);
}

TEST_F(ScrollBarInputTest, PressOnNoPartCapturesNothing) {
    TestBar v(true, {.hoverOnly = 1});
    // (30, 50) lies beyond the 14-pixel breadth: the button counts as held but no part is pressed,
    // so there is no capture, mode or timer.
    v.model.OnLeftButtonDown(v.At(30, 50));
    EXPECT_EQ(v.model.State().ButtonHeld, 1);
    EXPECT_EQ(v.model.State().PressMode, kScrollModeNone);
    EXPECT_EQ(v.view.captures, 0);
    EXPECT_EQ(v.view.fadesStopped, 1);  // a hover-only bar stops its fades on any press
    EXPECT_EQ(v.view.clock.Alive(), 0u);
}

TEST_F(ScrollBarInputTest, ButtonUpRoutineOfTheVerticalBar) {
    TestBar v(true), h(false);
    scroll_test::Recorder ups;
    v.model.SetButtonUpHandler(ups.Routine());
    h.model.SetButtonUpHandler(ups.Routine());
    // Only the vertical bar calls its button-up routine, with its control id 7, and it repaints
    // with reason 9.
    v.model.OnLeftButtonUp();
    h.model.OnLeftButtonUp();
    EXPECT_EQ(ups.calls, std::vector<Args>({{7}}));
    EXPECT_EQ(v.view.redraws, std::vector<int>({9}));
}

}  // namespace
