// Real mouse input on a shown toolkit window: xdotool presses and releases the X server's pointer
// over two controls, as a user's mouse does, and the window turns that into clicks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "tests/toolkit/window/display/pointer_fixture.h"
#include "toolkit/window/message_delivery.h"

namespace {

using namespace toolkit;
using sbtest::ProbeControl;

class WindowInputDisplayTest : public PointerDisplayTest {
protected:
    void SetUp() override {
        PointerDisplayTest::SetUp();
        ASSERT_EQ(first.Create(host, {20, 20, 120, 60}, true), 1);
        ASSERT_EQ(second.Create(host, {160, 20, 260, 60}, true), 2);
        first.SetClickHandler([this] { ++firstClicks; });
        second.SetClickHandler([this] { ++secondClicks; });
        first.SetDoubleClickHandler([this] { ++firstDoubleClicks; });
        ShowForInput();
    }

    ProbeControl first, second;
    int firstClicks = 0;
    int secondClicks = 0;
    int firstDoubleClicks = 0;
};

TEST_F(WindowInputDisplayTest, ARealClickOnAControlFiresOnce) {
    ASSERT_TRUE(Run(At(70, 40) + " sleep 0.1 click 1"));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return first.Count(WM_LBUTTONUP) == 1; }, 5000));
    Settle();
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(secondClicks, 0);
    EXPECT_EQ(first.Count(WM_MOUSEHOVER), 1) << "the control heard the mouse come";
}

TEST_F(WindowInputDisplayTest, APressOnOneControlReleasedOnTheOtherFiresNothing) {
    ASSERT_TRUE(Run(At(70, 40) + " sleep 0.1 mousedown 1 sleep 0.1" + At(200, 40) + " sleep 0.1 mouseup 1"));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return second.Count(WM_LBUTTONUP) == 1; }, 5000));
    Settle();
    EXPECT_EQ(first.Count(WM_LBUTTONDOWN), 1);
    EXPECT_EQ(firstClicks, 0);
    EXPECT_EQ(secondClicks, 0);
}

TEST_F(WindowInputDisplayTest, ARealDoubleClickArrivesAsOneClickAndOneDoubleClick) {
    ASSERT_TRUE(Run(At(70, 40) + " sleep 0.1 click --repeat 2 --delay 60 1"));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return first.Count(WM_LBUTTONUP) == 2; }, 5000));
    Settle();
    EXPECT_EQ(first.Count(WM_LBUTTONDBLCLK), 1) << "the window class reports double clicks";
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(firstDoubleClicks, 1);
}

}  // namespace
