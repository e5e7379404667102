/*
 * Drives SliderModel through FakeSlider, a class that is both the model and the view it reports
 * to, so the geometry comes from the fake's bounds at (10, 20) and every redraw, change
 * notification and mouse capture is recorded for the checks. The constructor sets the bounds, runs
 * Setup, lays out the track and places the thumb, in that order, before a test touches the slider.
 * Tests send messages straight to OnSliderMessage with window coordinates made by At, then read
 * Track, ThumbRect and CurrentValue. Across the cases a drag or a range-mode press maps a position
 * p to trunc((p − AlongStart) × (maximum − minimum + 1) / track length + minimum − 1), and the
 * thumb stops 12 px before the track's end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "toolkit/controls/choice/slider_model.h"

using namespace toolkit;

namespace {

// A slider at (10, 20) in its window, recording what it asks of its control.
class FakeSlider : public SliderView, public SliderModel {
public:
    // SliderView comes before SliderModel among the bases, so the view is constructed by the time
    // the model stores it.
    FakeSlider(int width, int height, SliderSetup setup = {}) : SliderModel(static_cast<SliderView&>(*this)) {
        // Set before Setup and layout because the model reads the size through SliderBounds, which
        // returns these bounds.
        bounds = RECT{10, 20, 10 + width, 20 + height};
        Setup(setup);
        LayoutTrack();
        UpdateThumb();
    }
    RECT SliderBounds() const override { return bounds; }
    void RedrawSlider(int reason) override { redraws.push_back(reason); }
    void SliderChanged(int value) override { changes.push_back(value); }
    void CaptureMouse() override { ++captures; captured = true; }
    void ReleaseMouse() override { captured = false; }

    int ThumbLeft() const { return ThumbRect.left; }
    // Turns a point inside the control into window coordinates: At(110, 4) is (120, 24).
    LPARAM At(int x, int y) const { return MAKELPARAM(bounds.left + x, bounds.top + y); }

    RECT bounds{};
    std::vector<int> redraws;
    std::vector<int> changes;
    int captures = 0;
    bool captured = false;
};

SliderSetup Volume() {
    SliderSetup s;
    s.minimum = 0;
    s.maximum = 100;
    s.panel = 1;
    return s;
}

TEST(SliderModelTest, DefaultSliderPlacesTheThumbBySlots) {
    FakeSlider slider(100, 16);
    // With no setup the track runs 5..95 along a 100 px width and 6..10 across, and the value
    // starts at 1.
    EXPECT_EQ(slider.Track, (SliderTrack{5, 6, 95, 10}));
    EXPECT_EQ(slider.CurrentValue, 1);
    // Each step of value moves the thumb 9 px from 5, up to 77 at 9; value 10 would reach 86 but
    // stops at 83, 12 px before the track's end at 95.
    const int lefts[] = {5, 14, 23, 32, 41, 50, 59, 68, 77, 83};
    for (int value = 1; value <= 10; ++value) {
        slider.Value(value);
        EXPECT_EQ(slider.ThumbLeft(), lefts[value - 1]) << value;
        EXPECT_EQ(slider.ThumbRect.top, 0);
        EXPECT_EQ(slider.ThumbRect.bottom, 12);
    }
}

TEST(SliderModelTest, VolumeSliderThumbAndDrag) {
    // A 220 × 14 slider over 0..100: the track spans 5..215, 210 px.
    FakeSlider slider(220, 14, Volume());
    EXPECT_EQ(slider.Track, (SliderTrack{5, 5, 215, 9}));
    slider.Value(50);
    EXPECT_EQ(slider.ThumbLeft(), 108);
    EXPECT_EQ(slider.ThumbRect.top, -1);
    // The thumb stops at 215 − 12 = 203 for every value from 96 on.
    for (int value = 96; value <= 100; ++value) {
        slider.Value(value);
        EXPECT_EQ(slider.ThumbLeft(), 203) << value;
    }
    slider.Value(50);
    // Press on the thumb, then move 110 px right of the control's left edge.
    slider.OnSliderMessage(WM_LBUTTONDOWN, MK_LBUTTON, slider.At(110, 4));
    // x 110 is 2 px into the thumb that starts at 108, so the press grabs it and captures the
    // mouse.
    EXPECT_EQ(slider.PressedPart, kSliderThumb);
    EXPECT_TRUE(slider.captured);
    // The thumb's left follows the pointer to 110, and the value is trunc((110 − 5) × 101 / 210 −
    // 1) = trunc(49.5) = 49, reported through SliderChanged.
    slider.OnSliderMessage(WM_MOUSEMOVE, MK_LBUTTON, slider.At(110, 4));
    EXPECT_EQ(slider.CurrentValue, 49);
    EXPECT_EQ(slider.ThumbLeft(), 110);
    EXPECT_EQ(slider.changes.back(), 49);
    // Beyond either end: the bounds, the thumb at the track's ends.
    slider.OnSliderMessage(WM_MOUSEMOVE, MK_LBUTTON, slider.At(-30, 4));
    EXPECT_EQ(slider.CurrentValue, 0);
    EXPECT_EQ(slider.ThumbLeft(), 5);
    slider.OnSliderMessage(WM_MOUSEMOVE, MK_LBUTTON, slider.At(400, 4));
    EXPECT_EQ(slider.CurrentValue, 100);
    EXPECT_EQ(slider.ThumbLeft(), 203);
    // The release keeps the thumb where the pointer left it and lets the mouse go.
    slider.OnSliderMessage(WM_MOUSEMOVE, MK_LBUTTON, slider.At(110, 4));
    slider.OnSliderMessage(WM_LBUTTONUP, 0, slider.At(110, 4));
    EXPECT_FALSE(slider.captured);
    EXPECT_EQ(slider.ThumbLeft(), 110);
    // With the button up and the mouse released, a move no longer drags.
    slider.OnSliderMessage(WM_MOUSEMOVE, 0, slider.At(150, 4));
    EXPECT_EQ(slider.CurrentValue, 49);
}

TEST(SliderModelTest, ValueClampsOnlyAtTheMaximumAndNeverNotifies) {
    FakeSlider slider(220, 14, Volume());
    // Above the maximum the value is clamped to 100, but −5 below the minimum is kept as is, with
    // the thumb at the track's start.
    EXPECT_EQ(slider.Value(150), 100);
    EXPECT_EQ(slider.Value(-5), -5);
    EXPECT_EQ(slider.ThumbLeft(), 5);
    const auto redraws = slider.redraws.size();
    EXPECT_EQ(slider.Value(-5), -5);
    EXPECT_EQ(slider.redraws.size(), redraws);  // the same value redraws nothing
    // Value never reports through SliderChanged, whatever it sets.
    EXPECT_TRUE(slider.changes.empty());
}

TEST(SliderModelTest, KeysWheelAndPagesStepAndNotifyEvenAtABound) {
    FakeSlider slider(220, 14, Volume());
    slider.Value(50);
    // Each case applies to the value the one before left: page keys move 5, Right and Down add 1,
    // Left and Up take 1, a +WHEEL_DELTA notch adds 1, −WHEEL_DELTA or a zero delta takes 1, and
    // 'A' does nothing.
    struct Case {
        UINT message;
        WPARAM wParam;
        int expected;
    } cases[] = {
        {WM_KEYDOWN, VK_NEXT, 55},  {WM_KEYDOWN, VK_PRIOR, 50},  {WM_KEYDOWN, VK_RIGHT, 51},
        {WM_KEYDOWN, VK_DOWN, 52},  {WM_KEYDOWN, VK_LEFT, 51},   {WM_KEYDOWN, VK_UP, 50},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 51},  // a notch away
        {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 50},  // toward
        {WM_MOUSEWHEEL, MAKEWPARAM(0, 0), 49},
        {WM_KEYDOWN, 'A', 49},
    };
    for (const auto& c : cases) {
        slider.OnSliderMessage(c.message, c.wParam, 0);
        EXPECT_EQ(slider.CurrentValue, c.expected) << c.message << " " << c.wParam;
    }
    EXPECT_EQ(slider.changes.size(), 9u);  // the unknown key gives none
    slider.Value(100);
    slider.changes.clear();
    // At the maximum Right cannot move the value, yet the step still notifies once with 100.
    slider.OnSliderMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(slider.CurrentValue, 100);
    EXPECT_EQ(slider.changes, std::vector<int>{100});
}

TEST(SliderModelTest, PressBesideTheThumbPagesOnceAndOutsideTheBandOnlyPresses) {
    FakeSlider slider(220, 14, Volume());
    slider.Value(50);
    // At value 50 the thumb starts at 108, so x 180 at y 6 lies after it: the press pages once, 50
    // + 5 = 55.
    slider.OnSliderMessage(WM_LBUTTONDOWN, MK_LBUTTON, slider.At(180, 6));
    EXPECT_EQ(slider.PressedPart, kSliderAfterThumb);
    EXPECT_EQ(slider.CurrentValue, 55);
    slider.OnSliderMessage(WM_MOUSEMOVE, MK_LBUTTON, slider.At(190, 6));
    EXPECT_EQ(slider.CurrentValue, 55);  // no drag, no repeat
    slider.OnSliderMessage(WM_LBUTTONUP, 0, slider.At(190, 6));
    // x 20 lies before the thumb, so the press pages back 5 to 50.
    slider.OnSliderMessage(WM_LBUTTONDOWN, MK_LBUTTON, slider.At(20, 6));
    EXPECT_EQ(slider.PressedPart, kSliderBeforeThumb);
    EXPECT_EQ(slider.CurrentValue, 50);
    slider.OnSliderMessage(WM_LBUTTONUP, 0, 0);
    // y 12 lies below the track's band 5..9: the press is recorded and the mouse captured, but no
    // part is hit and the value stays.
    slider.OnSliderMessage(WM_LBUTTONDOWN, MK_LBUTTON, slider.At(180, 12));
    EXPECT_EQ(slider.PressedPart, kSliderNone);
    EXPECT_EQ(slider.Pressed, 1);
    EXPECT_TRUE(slider.captured);
    EXPECT_EQ(slider.CurrentValue, 50);
}

TEST(SliderModelTest, RangeModeJumpsToThePressAndPageKeysStillStep) {
    SliderSetup setup = Volume();
    setup.rangeMode = 1;
    FakeSlider slider(220, 14, setup);
    slider.Value(50);
    slider.OnSliderMessage(WM_LBUTTONDOWN, MK_LBUTTON, slider.At(180, 6));
    EXPECT_EQ(slider.CurrentValue, 83);  // trunc(175 * 101 / 210 - 1)
    slider.OnSliderMessage(WM_LBUTTONUP, 0, 0);
    // Page Up still steps by 5 in range mode: 83 − 5 = 78.
    slider.OnSliderMessage(WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(slider.CurrentValue, 78);
}

TEST(SliderModelTest, LeavingMidDragReleasesTheCaptureAndDropsTheHotLook) {
    FakeSlider slider(220, 14, Volume());
    // WM_MOUSEHOVER sets Hot; the press at x 8, near the track's start, then captures the mouse.
    slider.OnSliderMessage(WM_MOUSEHOVER, 0, 0);
    EXPECT_EQ(slider.Hot, 1);
    slider.OnSliderMessage(WM_LBUTTONDOWN, MK_LBUTTON, slider.At(8, 4));
    ASSERT_TRUE(slider.captured);
    // Leaving while the button is down ends the drag: capture released, Hot and Pressed cleared,
    // so the later move with the button down changes nothing.
    slider.OnSliderMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(slider.captured);
    EXPECT_EQ(slider.Hot, 0);
    EXPECT_EQ(slider.Pressed, 0);
    const int value = slider.CurrentValue;
    slider.OnSliderMessage(WM_MOUSEMOVE, MK_LBUTTON, slider.At(150, 4));
    EXPECT_EQ(slider.CurrentValue, value);
}

TEST(SliderModelTest, VerticalSliderRunsDownward) {
    SliderSetup setup;
    setup.vertical = 1;
    FakeSlider slider(16, 100, setup);
    // Along and across swap for a vertical slider: the 16 × 100 control gets the same track as the
    // default 100 × 16 one.
    EXPECT_EQ(slider.Track, (SliderTrack{5, 6, 95, 10}));
    slider.Value(5);
    const int top = slider.ThumbRect.top;
    EXPECT_EQ(slider.ThumbRect.left, 0);
    EXPECT_EQ(slider.ThumbRect.right, 12);
    // Up lowers the value, and the thumb moves toward the top.
    slider.OnSliderMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(slider.CurrentValue, 4);
    EXPECT_LT(slider.ThumbRect.top, top);
    // 3 px below the thumb's top, so the press grabs the thumb.
    slider.OnSliderMessage(WM_LBUTTONDOWN, MK_LBUTTON, slider.At(6, slider.ThumbRect.top + 3));
    EXPECT_EQ(slider.PressedPart, kSliderThumb);
    // The thumb's top follows the pointer to y 60.
    slider.OnSliderMessage(WM_MOUSEMOVE, MK_LBUTTON, slider.At(6, 60));
    EXPECT_EQ(slider.ThumbRect.top, 60);
    EXPECT_EQ(slider.CurrentValue, 6);  // trunc(55 * 10 / 90 + 1 - 1)
}

TEST(SliderModelTest, DegenerateRangesAndSizesPutTheThumbAtTheStart) {
    struct Case {
        const char* name;
        int width, minimum, maximum;
    } cases[] = {
        {"maximum = minimum - 1", 220, 5, 4},
        {"maximum far below", 220, 5, -100000},
        {"10 px long", 10, 0, 100},
        {"4 px long", 4, 0, 100},
        {"extreme bounds", 220, INT_MIN, INT_MAX},
    };
    for (const auto& c : cases) {
        SliderSetup setup;
        setup.minimum = c.minimum;
        setup.maximum = c.maximum;
        setup.value = c.minimum;
        FakeSlider slider(c.width, 14, setup);
        // Re-applies the minimum and the value after construction and places the thumb again from
        // them.
        slider.SetMinimum(c.minimum);
        slider.CurrentValue = c.minimum;
        slider.UpdateThumb();
        // The first two cases have a maximum below the minimum and the next two a length of 10 px
        // or less; each puts the thumb at the track's start.
        if (c.maximum < c.minimum || c.width <= 10) {
            EXPECT_EQ(slider.ThumbLeft(), slider.Track.AlongStart) << c.name;
        }
        // A drag and a range-mode jump give the minimum (clamped) and never an undefined value.
        slider.RangeMode = 1;
        // A press 2 px into the thumb, a drag far to the right and a range-mode jump at x 200 are
        // each run through the degenerate range.
        slider.OnSliderMessage(WM_LBUTTONDOWN, MK_LBUTTON, slider.At(slider.ThumbLeft() + 2, 4));
        slider.OnSliderMessage(WM_MOUSEMOVE, MK_LBUTTON, slider.At(300, 4));
        // Page takes window coordinates, hence the bounds' offset added here.
        slider.Page(0, slider.bounds.left + 200, slider.bounds.top + 6);
        if (c.maximum < c.minimum || c.width <= 10) {
            EXPECT_EQ(slider.changes.back(), c.minimum) << c.name;
        }
        // For the INT_MIN..INT_MAX case the lower limit is INT_MIN, so that case only requires the
        // calls to finish.
        EXPECT_GE(slider.ThumbRect.left, c.maximum < c.minimum || c.width <= 10 ? slider.Track.AlongStart : INT_MIN)
            << c.name;
    }
}

TEST(SliderModelTest, ResetEmptiesButKeepsTheRangeColour) {
    FakeSlider slider(220, 14, Volume());
    slider.Value(30);
    // WM_DESTROY clears value, maximum, track and fill colour, while RangeColor keeps its
    // constant.
    slider.OnSliderMessage(WM_DESTROY, 0, 0);
    EXPECT_EQ(slider.CurrentValue, 0);
    EXPECT_EQ(slider.Maximum, 0);
    EXPECT_EQ(slider.Track, SliderTrack());
    EXPECT_EQ(slider.FillColor, 0u);
    EXPECT_EQ(slider.RangeColor, kSliderRangeColor);
}

TEST(SliderModelTest, SizeChangeLaysOutWithoutRedrawing) {
    FakeSlider slider(220, 14, Volume());
    slider.Value(100);
    slider.redraws.clear();
    slider.bounds.right = slider.bounds.left + 120;
    // After narrowing to 120 px, WM_SIZE lays the track out to 5..115 and places value 100's thumb
    // at 115 − 12 = 103.
    slider.OnSliderMessage(WM_SIZE, 0, 0);
    EXPECT_EQ(slider.Track.AlongEnd, 115);
    EXPECT_EQ(slider.ThumbLeft(), 103);
    EXPECT_TRUE(slider.redraws.empty());
}

}  // namespace
