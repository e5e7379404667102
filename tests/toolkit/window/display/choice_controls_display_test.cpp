// Real mouse input on the choice controls of a shown toolkit window: xdotool drags the slider's
// thumb, turns the wheel over it and clicks an option box, as a user's mouse does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "tests/toolkit/window/display/pointer_fixture.h"
#include "toolkit/controls/choice/layered_option_box.h"
#include "toolkit/controls/choice/layered_slider.h"

namespace {

using namespace toolkit;

// The volume slider (0 to 100 on a panel, 220 x 14) at (20, 100) of the client area.
constexpr int kSliderX = 20;
constexpr int kSliderY = 100;

class ChoiceControlsDisplayTest : public PointerDisplayTest {
protected:
    void SetUp() override {
        PointerDisplayTest::SetUp();
        ASSERT_GT(slider.Create(host, {.left = kSliderX,
                                       .top = kSliderY,
                                       .width = 220,
                                       .height = 14,
                                       .setup = {.minimum = 0, .maximum = 100, .value = 50, .panel = 1}}),
                  0);
        slider.SetChangeHandler([this](std::intptr_t, std::intptr_t value) {
            values.push_back(static_cast<int>(value));
            return 0;
        });
        ASSERT_GT(option.CreateWithGlyph(host, {.left = 20, .top = 20, .title = "选项"}), 0);
        ShowForInput();
    }

    LayeredSlider slider;
    LayeredOptionBox option;
    std::vector<int> values;
};

TEST_F(ChoiceControlsDisplayTest, DraggingTheThumbSetsTheValueUnderThePointer) {
    // Grabbed at its middle (the thumb's left is 108), let go 160 pixels from the slider's left.
    ASSERT_TRUE(Run(At(kSliderX + 113, kSliderY + 6) + " sleep 0.1 mousedown 1 sleep 0.1" +
                    At(kSliderX + 140, kSliderY + 6) + " sleep 0.1" + At(kSliderX + 160, kSliderY + 6) +
                    " sleep 0.1 mouseup 1"));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return !values.empty() && values.back() == 73 && !slider.Pressed; },
                                          5000));
    EXPECT_EQ(slider.Value(), 73);  // trunc((160 - 5) * 101 / 210 - 1)
    EXPECT_EQ(slider.ThumbRect.left, 160);
}

TEST_F(ChoiceControlsDisplayTest, AWheelNotchStepsAwayUpAndTowardDown) {
    ASSERT_TRUE(Run(At(kSliderX + 40, kSliderY + 6) + " sleep 0.1 click 4"));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return values.size() == 1; }, 5000));
    EXPECT_EQ(values.back(), 51);
    ASSERT_TRUE(Run(" click 5"));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return values.size() == 2; }, 5000));
    EXPECT_EQ(values.back(), 50);
}

TEST_F(ChoiceControlsDisplayTest, AClickChecksAnOptionBox) {
    ASSERT_TRUE(Run(At(30, 32) + " sleep 0.1 click 1"));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return option.GetState() == 1; }, 5000));
    Settle();
    EXPECT_EQ(option.Pressed, 0);
}

}  // namespace
