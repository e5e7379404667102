// The spin button in a window: creation, presses and the real repeat through the window's mouse
// routing, pixels and handles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <array>
#include <vector>

#include "tests/support/gui_support.h"
#include "tests/toolkit/controls/base/window_input.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/scroll/layered_spin_button.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/window_list.h"

namespace {

using namespace toolkit;
using ::testing::ElementsAre;
using window_input::PumpUntil;

using window_input::EdgeList;
using window_input::Edges;

// Each test starts with a hidden 300 by 200 host holding one spin button at (20, 10); every step
// the change handler receives is appended to steps, and the handler checks that it came from
// control 1.
class SpinWindowTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        host = window.Create(sbtest::HiddenWindow(300, 200));
        ASSERT_TRUE(host);
        // Create answers the new control's id, 1 for the first control on this host; a second spin
        // on the same host gets 2.
        ASSERT_EQ(spin.Create(host, {.left = 20, .top = 10}), 1);
        spin.SetChangeHandler([this](std::intptr_t id, std::intptr_t step) {
            EXPECT_EQ(id, 1);
            steps.push_back(step);
        });
    }
    // These helpers send through HostMouse on the host, so their points are host coordinates and
    // reach the spin only through the window's mouse routing; subtract (20, 10) to get the spin's
    // own coordinates.
    void Send(UINT message, int x, int y, WPARAM wParam = 0) { Mouse().Send(message, x, y, wParam); }
    void Move(int x, int y) { Mouse().Move(x, y); }
    void Press(int x, int y) { Mouse().Press(x, y); }
    void Release(int x, int y) { Mouse().Release(x, y); }
    window_input::HostMouse Mouse() const { return {host}; }

    LayeredWindow window;
    HWND host = nullptr;
    LayeredSpinButton spin;
    std::vector<std::intptr_t> steps;
};

TEST_F(SpinWindowTest, CreatesSideBySideByDefault) {
    EXPECT_EQ(GetControlKind(host, 1), kKindSpinButton);
    // The default button is 60 by 25, so it spans 20..80 by 10..35 on the host.
    EXPECT_EQ(Edges(window.GetControlRect(1)), (EdgeList{20, 10, 80, 35}));
    EXPECT_TRUE(ControlEntry(host, 1)->TabStop);
    EXPECT_EQ(Edges(spin.State().FirstPartRect), (EdgeList{0, 0, 29, 25}));
    // The two parts split the width around a two-pixel gap, 0..29 and 31..60, in the spin's own
    // coordinates.
    EXPECT_EQ(Edges(spin.State().SecondPartRect), (EdgeList{31, 0, 60, 25}));
    EXPECT_EQ(spin.State().BaseColor, 0xFF8800u);

    LayeredSpinButton stacked;
    ASSERT_EQ(stacked.Create(host, {.left = 100, .width = 16, .height = 20, .vertical = 1, .colour = 0x123456}), 2);
    // Stacked, a 16 by 20 button splits its height the same way, 0..9 and 11..20.
    EXPECT_EQ(Edges(stacked.State().FirstPartRect), (EdgeList{0, 0, 16, 9}));
    EXPECT_EQ(Edges(stacked.State().SecondPartRect), (EdgeList{0, 11, 16, 20}));
    EXPECT_EQ(stacked.State().BaseColor, 0x123456u);
    // A second Create on a control that already exists answers its id instead of adding another.
    EXPECT_EQ(stacked.Create(host, {}), 2) << "created already";

    LayeredSpinButton nowhere;
    // Without a host Create answers 0.
    EXPECT_EQ(nowhere.Create(nullptr, {}), 0);
}

TEST_F(SpinWindowTest, AShortPressStepsOnce) {
    // Host x 65 is spin x 45, inside the second part, which steps +1; host x 30 is spin x 10 in
    // the first part, which steps -1.
    Press(20 + 45, 20);
    Release(20 + 45, 20);
    Press(20 + 10, 20);
    Release(20 + 10, 20);
    EXPECT_THAT(steps, ElementsAre(1, -1));
    // A press and release with no message pumping in between leaves no repeat timer.
    EXPECT_EQ(spin.RepeatTimerId(), 0u);
    Press(20 + 30, 20);  // the gap between the parts
    Release(20 + 30, 20);
    // Spin x 30 falls between 29 and 31, so that press adds no step.
    EXPECT_THAT(steps, ElementsAre(1, -1));
}

TEST_F(SpinWindowTest, HoldingRepeatsAndTheOtherPartReverses) {
    Press(20 + 45, 20);
    // PumpUntil runs the message loop until the predicate holds, so three steps mean the press
    // step plus at least two timer repeats.
    ASSERT_TRUE(PumpUntil([&] { return steps.size() >= 3; }));
    EXPECT_TRUE(std::all_of(steps.begin(), steps.end(), [](std::intptr_t s) { return s == 1; }));
    Move(20 + 10, 20);  // onto the first part with the button held
    ASSERT_TRUE(PumpUntil([&] { return steps.back() == -1; }));
    // The leave is sent straight to control 1 rather than through the host's mouse routing.
    SendControlMessage(1, host, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(spin.RepeatTimerId(), 0u) << "leaving ends the repeat";
    const std::size_t left = steps.size();
    // PumpTimersWithin answers false when no new step arrives within 500 ms.
    EXPECT_FALSE(window_input::PumpTimersWithin([&] { return steps.size() > left; }, 500)) << "no step after the leave";
    Release(20 + 10, 20);
}

TEST_F(SpinWindowTest, AFlatStackedSpinShowsItsTriangles) {
    LayeredSpinButton flat;
    ASSERT_EQ(flat.Create(host, {.left = 100, .width = 16, .height = 20, .vertical = 1}), 2);
    flat.FlatStyle(1);
    flat.Redraw(0);
    // Redraw(0) paints into the control entry's surface, whose HDC the checks below read pixel by
    // pixel.
    const HDC surface = ControlEntry(host, 2)->Surface.GetHDC();
    ASSERT_NE(surface, nullptr);
    // The upward triangle (11 x 6) at (2, 2): its tip, palette entry 1, on the top row.
    EXPECT_TRUE(sbtest::Near(sbtest::SurfacePixel(surface, 7, 2), 0xFF0378AA))
        << std::hex << sbtest::SurfacePixel(surface, 7, 2);
    // Column 7 is the middle of the 11-pixel triangle starting at x 2, that is 2 + 5; the corner
    // (2, 2) of its box stays fully zero.
    EXPECT_EQ(sbtest::SurfacePixel(surface, 2, 2), 0u);
    EXPECT_EQ(sbtest::SurfacePixel(surface, 0, 10), 0u) << "no backgrounds in the flat style";
}

// Two hundred cycles of create, press, draw and destroy, alternating side-by-side and stacked;
// host x 120 is spin x 20 on the second control, which sits at left 100.
TEST_F(SpinWindowTest, CreateAndDestroyCyclesReleaseTheirHandles) {
    const sbtest::GuiObjectCounts before = sbtest::CountGuiObjects();
    for (int i = 0; i < 200; ++i) {
        LayeredSpinButton other;
        ASSERT_EQ(other.Create(host, {.left = 100, .vertical = i % 2}), 2);
        Press(120, 20);
        other.Redraw(0);
        const HDC surface = ControlEntry(host, 2)->Surface.GetHDC();
        ASSERT_NE(surface, nullptr);
        other.DestroyControl();
        // GetObjectType answers 0 once the surface's DC no longer exists, so DestroyControl must
        // have freed it, and the repeat timer must be gone as well.
        ASSERT_EQ(GetObjectType(surface), 0u) << i;
        ASSERT_EQ(other.RepeatTimerId(), 0u);
        // A raw button-up to the host ends the press begun on the destroyed control, so the next
        // cycle starts without a held button.
        Send(WM_LBUTTONUP, 120, 20);
    }
    const sbtest::GuiObjectCounts after = sbtest::CountGuiObjects();
    // When CountGuiObjects has no counts the GDI total is not compared; otherwise it may drift by
    // at most 10 over all cycles.
    if (before.available) {
        EXPECT_NEAR(static_cast<double>(after.gdi), static_cast<double>(before.gdi), 10.0);
    }
}

}  // namespace
