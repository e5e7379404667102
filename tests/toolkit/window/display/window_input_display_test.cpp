// Real mouse input on a shown toolkit window: xdotool presses and releases the X server's pointer
// over two controls, as a user's mouse does, and the window turns that into clicks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/drawing/picture_bytes.h"
#include "tests/support/test_support.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "tests/toolkit/window/display/pointer_fixture.h"
#include "toolkit/controls/button/layered_button.h"
#include "platform/timer_routines.h"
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
    void TearDown() override {
        first.ForgetRoutines();
        second.ForgetRoutines();
        PointerDisplayTest::TearDown();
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

// --- The pointer resting, coming and going ---

// The first move over the window asks the system for the hover and the leave, with a hover time
// of 1 ms; the window's own mouse enter comes with the hover, once the pointer rests.
TEST_F(WindowInputDisplayTest, ThePointerComingAsksForTheHoverAndTheLeaveAndEntersOnTheHover) {
    TRACKMOUSEEVENT asked{};
    bool queried = false;
    first.onMessage = [&](UINT message, WPARAM, LPARAM) {
        // The control hears the move after the window has asked.
        if (message != WM_MOUSEMOVE || queried) return;
        queried = true;
        asked.cbSize = sizeof asked;
        asked.dwFlags = TME_QUERY;
        TrackMouseEvent(&asked);
    };
    UINT handling = 0;
    std::vector<UINT> enteredDuring;
    window.SetMessageHook(
        [&](EventArgsView a) {
            // The pointer's messages (the system's own hit tests come inside them).
            if (a[2] == WM_MOUSEMOVE || a[2] == WM_MOUSEHOVER) handling = static_cast<UINT>(a[2]);
        },
        0);
    window.SetMouseEnterHandler([&] { enteredDuring.push_back(handling); });
    ASSERT_TRUE(Run(At(70, 40)));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return !enteredDuring.empty(); }, 5000));
    Settle();
    EXPECT_TRUE(queried);
    EXPECT_EQ(asked.dwFlags & (TME_HOVER | TME_LEAVE), static_cast<DWORD>(TME_HOVER | TME_LEAVE));
    EXPECT_EQ(asked.dwHoverTime, 1u);
    EXPECT_EQ(asked.hwndTrack, host);
    EXPECT_EQ(enteredDuring, std::vector<UINT>{WM_MOUSEHOVER}) << "the enter comes with the hover, once";
    EXPECT_EQ(window.MouseTracking, 1);
}

TEST_F(WindowInputDisplayTest, APointerRestingOverTheWindowIsHandledOnce) {
    int entries = 0;
    int leaves = 0;
    window.SetMouseEnterHandler([&] { ++entries; });
    window.SetMouseLeaveHandler([&] { ++leaves; });
    bool resting = false;
    std::vector<UINT> whileResting;
    window.SetMessageHook(
        [&](EventArgsView a) {
            // The system checks for the leave at the hover time (1 ms, as often as its timers
            // go), hit-testing the window: the default processing answers those.
            if (resting && a[2] != WM_NCHITTEST) whileResting.push_back(static_cast<UINT>(a[2]));
        },
        0);
    ASSERT_TRUE(Run(At(70, 40) + " sleep 0.05" + At(72, 42)));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return first.Count(WM_MOUSEHOVER) == 1 && entries == 1; }, 5000));
    Settle();
    EXPECT_EQ(entries, 1) << "the window heard the pointer come, once";

    // A second at rest: no move, hover or repaint reaches the window or its control.
    const int redrawsBefore = static_cast<int>(first.redraws.size());
    const int movesBefore = first.Count(WM_MOUSEMOVE);
    resting = true;
    sbtest::PumpMessagesFor(1000);
    resting = false;
    EXPECT_LE(whileResting.size(), 3u) << "messages while the pointer rests: " << ::testing::PrintToString(whileResting);
    EXPECT_EQ(static_cast<int>(first.redraws.size()), redrawsBefore);
    EXPECT_EQ(first.Count(WM_MOUSEMOVE), movesBefore);
    EXPECT_EQ(first.Count(WM_MOUSEHOVER), 1);
    EXPECT_EQ(entries, 1);

    // Leaving is still heard, by the window and by the control under the pointer.
    ASSERT_TRUE(Run(" mousemove 5 5"));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return leaves == 1; }, 5000));
    EXPECT_EQ(first.Count(WM_MOUSELEAVE), 1);
    EXPECT_EQ(window.HotControl, 0);
}

// --- Input given while the window grows into place ---

// A click given while a window's show effect plays, at a point of the window that the growing
// frames do not cover yet (left of its middle), over a disabled window of the program below it (as
// a modal window's owner is): the window holds the mouse while the effect plays and takes the
// click once it stands, at its final place, instead of leaving it to the window below, which would
// throw it away.
class ShowEffectInputDisplayTest : public PointerDisplayTest {
protected:
    static constexpr POINT kPoint{kLeft + 8, kTop + 100};

    void SetUp() override {
        PointerDisplayTest::SetUp();
        below = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE | WS_DISABLED, kLeft - 50, kTop - 50, 400, 300,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(below);
        toolkit::CreateOptions o = sbtest::HiddenWindow(300, 200);
        o.left = kLeft;
        o.top = kTop;
        o.layered = 1;
        o.showEffect = 1;
        growing = grown.Create(o);
        ASSERT_TRUE(growing);
        SetForegroundWindow(below);
        Settle();
    }
    void TearDown() override {
        if (growing) DestroyWindow(growing);
        if (below) DestroyWindow(below);
        PointerDisplayTest::TearDown();
    }

    // Runs during the effect's pauses (the effect dispatches timers): clicks once, and holds the
    // effect until the click has reached the program.
    static void CALLBACK ClickDuringEffect(HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimerWithRoutine(nullptr, timer);
        if (!current) return;
        ShowEffectInputDisplayTest& test = *current;
        current = nullptr;
        GetWindowRect(test.growing, &test.frameWhenClicked);
        Run(" mousemove " + std::to_string(kPoint.x) + " " + std::to_string(kPoint.y) + " click 1");
        for (const DWORD start = GetTickCount(); !(HIWORD(GetQueueStatus(QS_MOUSEBUTTON)) & QS_MOUSEBUTTON) &&
                                                 GetTickCount() - start < sbtest::TestTime(3000);) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_INPUT);
        }
        test.clickedDuringEffect = test.grown.EffectSize.has_value();
    }

    static inline ShowEffectInputDisplayTest* current = nullptr;
    HWND below = nullptr;
    toolkit::LayeredWindow grown;
    HWND growing = nullptr;
    RECT frameWhenClicked{};
    bool clickedDuringEffect = false;
};

TEST_F(ShowEffectInputDisplayTest, AClickBesideTheGrowingFrameReachesTheWindowOnceItStands) {
    std::vector<LPARAM> presses;
    grown.SetMessageHook(
        [&](EventArgsView a) {
            if (a[2] == WM_LBUTTONDOWN) presses.push_back(static_cast<LPARAM>(a[4]));
        },
        0);
    current = this;
    const UINT_PTR timer = SetTimerWithRoutine(nullptr, 0, USER_TIMER_MINIMUM, &ClickDuringEffect);
    ASSERT_NE(timer, 0u);
    ShowWindow(growing, SW_SHOW);  // the first paint plays the effect
    sbtest::PumpMessagesUntil([&] { return !presses.empty(); }, 5000);
    current = nullptr;
    KillTimerWithRoutine(nullptr, timer);

    EXPECT_TRUE(clickedDuringEffect);
    EXPECT_GT(frameWhenClicked.left, kPoint.x) << "the frame did not cover the point";
    POINT point = kPoint;
    ScreenToClient(growing, &point);
    EXPECT_THAT(presses, ::testing::ElementsAre(MAKELPARAM(point.x, point.y)));
    EXPECT_EQ(GetCapture(), nullptr) << "the mouse is let go";
}

// Two state-image buttons used as tabs: the current one is disabled (its disabled image is the
// highlight), the pointer jumps from one straight onto the other and clicks it.
class TabHoverDisplayTest : public PointerDisplayTest {
protected:
    static constexpr drawing::Argb kNormal = 0xFF0000FF;
    static constexpr drawing::Argb kHighlight = 0xFFFF0000;

    void SetUp() override {
        PointerDisplayTest::SetUp();
        for (int n = 0; n < 2; ++n) {
            StateImageButtonOptions o;
            o.left = 20 + 140 * n;
            o.top = 20;
            o.normal = MakeFilledPicture(100, 40, kNormal);
            o.hot = MakeFilledPicture(100, 40, kHighlight);
            o.pressed = o.hot;
            o.disabled = o.hot;
            ASSERT_GT(tabs[n].CreateWithStateImages(host, o), 0);
            tabs[n].SetClickHandler([this, n] {
                ++clicks;
                MakeCurrent(n);
            });
        }
        MakeCurrent(0);
        ShowForInput();
    }
    void MakeCurrent(int n) {
        for (int i = 0; i < 2; ++i) tabs[i].Disabled(i == n ? 1 : 0);
    }
    // The picture on screen at the middle of tab n once every fade has ended.
    std::uint32_t Shown(int n) {
        Settle();
        sbtest::PumpMessagesUntil([] { return false; }, 600);
        return sbtest::SurfacePixel(window.CompositeDC.GetHDC(), 70 + 140 * n, 40);
    }

    LayeredButton tabs[2];
    int clicks = 0;
};

TEST_F(TabHoverDisplayTest, ATabLosesItsHoverLookWhenThePointerJumpsToAnother) {
    ASSERT_EQ(Shown(1), kNormal);
    // Onto tab 2 and click it; straight back onto tab 1 and click that at once, while tab 2's
    // hover still fades out.
    ASSERT_TRUE(Run(At(210, 40) + " sleep 0.3 click 1 sleep 0.3" + At(70, 40) + " sleep 0.08 click 1"));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return clicks == 2; }, 5000));
    ASSERT_EQ(tabs[0].Disabled(), 1);
    EXPECT_EQ(Shown(0), kHighlight) << "the current tab";
    EXPECT_EQ(Shown(1), kNormal) << "the tab the pointer left";

    // Hovered and left again: highlighted, then plain.
    ASSERT_TRUE(Run(At(210, 40)));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return window.HotControl == 2; }, 5000));
    EXPECT_EQ(Shown(1), kHighlight) << "under the pointer";
    ASSERT_TRUE(Run(" mousemove 5 5"));
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return window.HotControl == 0; }, 5000));
    EXPECT_EQ(Shown(1), kNormal) << "left";
    EXPECT_EQ(Shown(0), kHighlight);
}

// The pointer clicks a tab or button without moving first and then leaves the window straight
// from it: the window appeared under the resting pointer, or the pointer came back to where the
// system last saw it in the window (no move arrives either way). The control loses its hover look
// all the same.
TEST_F(TabHoverDisplayTest, AControlClickedWithoutAMoveBeforeLosesItsHoverLookWhenThePointerLeaves) {
    const std::string out = " mousemove " + std::to_string(kLeft + 210) + " " + std::to_string(kTop + 230);
    struct Case {
        const char* name;
        bool showUnderThePointer;
    };
    for (const Case& c : {Case{"window shown under the pointer", true}, Case{"pointer back where it was", false},
                          Case{"window shown under the pointer, again", true}, Case{"back again", false}}) {
        SCOPED_TRACE(c.name);
        if (c.showUnderThePointer) {
            ShowWindow(host, SW_HIDE);
            Settle();
            ASSERT_TRUE(Run(At(210, 55)));
            Settle();
            ShowWindow(host, SW_SHOW);
            SetForegroundWindow(host);
            Settle();
        } else {
            ASSERT_TRUE(Run(At(210, 55)));
        }
        const int before = clicks;
        ASSERT_TRUE(Run(" sleep 0.3 click 1" + out));
        ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return clicks > before; }, 5000));
        EXPECT_TRUE(sbtest::PumpMessagesUntil([&] { return window.HotControl == 0; }, 3000)) << "the pointer left";
        MakeCurrent(0);
        EXPECT_EQ(Shown(1), kNormal) << "the control the pointer left";
    }
}

}  // namespace
