// Mouse routing: which control a press, release, move or wheel turn reaches, the click rule,
// hover and leave, the capture, and the window's own mouse, size and move events. Messages are
// sent to a hidden window as Windows would send them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"

namespace {

using namespace toolkit;
using sbtest::ProbeControl;
using ::testing::ElementsAre;

using Args = std::vector<std::intptr_t>;

// Records each call of a routine with its arguments and answers `answer`.
struct Recorder {
    // The routine captures this, so the Recorder must outlive every handler it made. Each call
    // copies the event arguments into calls and answers with the given value.
    EventRoutine Routine(std::intptr_t answer = 1) {
        return [this, answer](EventArgsView a) {
            calls.emplace_back(a.begin(), a.end());
            return answer;
        };
    }
    // One entry per call, in the order the calls came.
    std::vector<Args> calls;
};

using sbtest::HeldKeys;

// Each test gets a hidden 300 x 200 window holding a at id 1 and b at id 2, both tab stops, and
// label at id 3, which is not. Ids follow the order of entry, and each control and the window gets
// its own click recorder.
class MouseRoutingTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        host = window.Create(sbtest::HiddenWindow(300, 200));
        ASSERT_TRUE(host);
        // The third argument marks the control as a tab stop; label is entered with false, and the
        // click rule depends on it.
        ASSERT_EQ(a.Create(host, {10, 10, 60, 40}, true), 1);
        ASSERT_EQ(b.Create(host, {100, 10, 150, 40}, true), 2);
        ASSERT_EQ(label.Create(host, {10, 100, 60, 130}, false), 3);
        a.SetClickHandler(clicksA.Routine());
        b.SetClickHandler(clicksB.Routine());
        label.SetClickHandler(clicksLabel.Routine());
        window.SetClickHandler(clicksWindow.Routine());
    }
    // lParam packs x and y the way Windows packs client coordinates; the wheel case below converts
    // to screen coordinates itself.
    std::intptr_t Send(UINT message, int x, int y, WPARAM wParam = 0) {
        return SendMessageA(host, message, wParam, MAKELPARAM(x, y));
    }
    void Move(int x, int y) { Send(WM_MOUSEMOVE, x, y); }
    void Press(int x, int y) { Send(WM_LBUTTONDOWN, x, y, MK_LBUTTON); }
    // The mouse moves to the release point first, as it does on the screen.
    void Release(int x, int y) {
        Move(x, y);
        Send(WM_LBUTTONUP, x, y);
    }
    void Click(int x, int y) {
        Press(x, y);
        Release(x, y);
    }

    LayeredWindow window;
    HWND host = nullptr;
    ProbeControl a, b, label;
    Recorder clicksA, clicksB, clicksLabel, clicksWindow;
};

// --- The click rule ---

TEST_F(MouseRoutingTest, APressAndReleaseOnATabStopControlIsItsClick) {
    // (20, 20) lies inside a's rectangle (10, 10)-(60, 40).
    Click(20, 20);
    EXPECT_EQ(a.Sequence({WM_SETFOCUS, WM_LBUTTONDOWN, WM_LBUTTONUP, kControlClickedMessage}),
              (std::vector<UINT>{WM_SETFOCUS, WM_LBUTTONDOWN, WM_LBUTTONUP, kControlClickedMessage}));
    const auto focus = std::find_if(a.messages.begin(), a.messages.end(),
                                    [](const sbtest::ReceivedMessage& m) { return m.message == WM_SETFOCUS; });
    // wParam 1 marks a focus that the mouse gave.
    EXPECT_EQ(focus->wParam, WPARAM{1}) << "a focus that comes from the mouse";
    EXPECT_THAT(clicksA.calls, ElementsAre(Args{1}));
    EXPECT_EQ(window.FocusedControl, 0) << "the click hands the focus back";
    EXPECT_TRUE(clicksWindow.calls.empty());
}

TEST_F(MouseRoutingTest, APressOnOneControlAndAReleaseOnAnotherIsNoClick) {
    Press(20, 20);
    Release(120, 20);
    EXPECT_TRUE(clicksA.calls.empty());
    EXPECT_TRUE(clicksB.calls.empty());
    EXPECT_EQ(b.Count(kControlClickedMessage), 0);
    // The release lands on b at (120, 20) after the press on a, so neither control gets a click.
    EXPECT_EQ(b.Count(WM_LBUTTONUP), 1) << "the release still reaches the control under it";

    // Nor when the control under the release holds the focus from before.
    window.SetFocusControl(2);
    // (200, 150) is outside every control, so this press goes to the window background. The next
    // press, at (20, 110), is on label.
    Press(200, 150);
    Release(120, 20);
    Press(20, 110);
    Release(120, 20);
    EXPECT_TRUE(clicksB.calls.empty());
    EXPECT_TRUE(clicksWindow.calls.empty());
}

TEST_F(MouseRoutingTest, AControlThatTakesNoFocusGetsNoClick) {
    Click(20, 110);
    EXPECT_TRUE(clicksLabel.calls.empty());
    EXPECT_EQ(label.Count(WM_SETFOCUS), 0);
    EXPECT_EQ(label.Count(WM_LBUTTONUP), 1);
    // The release lands on label, but label is no tab stop, so it gets the button messages and no
    // focus or click.
    EXPECT_EQ(window.LeftButtonOnFrame, 0) << "cleared by the release";

    Press(20, 110);
    Release(200, 150);
    EXPECT_TRUE(clicksWindow.calls.empty()) << "a press on a control released over the window is no click";
}

// A left-up routine on the control is called instead of the click. It gets the control id, the
// release point and the modifiers, which is {1, 25, 30, 0} here.
TEST_F(MouseRoutingTest, ALeftUpRoutineTakesThePlaceOfTheClick) {
    Recorder ups;
    a.SetLeftButtonUpHandler(ups.Routine(7));
    Press(20, 20);
    EXPECT_EQ(Send(WM_LBUTTONUP, 25, 30), 0) << "a non-zero answer goes on to default processing";
    EXPECT_THAT(ups.calls, ElementsAre(Args{1, 25, 30, 0}));
    EXPECT_TRUE(clicksA.calls.empty());
    EXPECT_EQ(a.Count(kControlClickedMessage), 0);
}

TEST_F(MouseRoutingTest, ACapturedControlIsClickedWhereverItIsReleased) {
    // a takes the capture on its own press and gives it back on its release, the way a dragging
    // control would.
    a.onMessage = [&](UINT message, WPARAM, LPARAM) {
        if (message == WM_LBUTTONDOWN) SetCapturedControl(host, 1);
        if (message == WM_LBUTTONUP) ReleaseCapturedControl(host);
    };
    Move(20, 20);
    Press(20, 20);
    Move(120, 20);
    EXPECT_EQ(window.HotControl, 1) << "the hot control stays while the mouse is held";
    EXPECT_EQ(b.Count(WM_MOUSEHOVER), 0);
    EXPECT_EQ(a.Count(WM_MOUSEMOVE), 2) << "the entry and the held move";
    // (250, 150) is over no control, yet the capture keeps a as the target, so the release still
    // makes a's click.
    Release(250, 150);
    EXPECT_EQ(a.Count(WM_LBUTTONUP), 1);
    EXPECT_THAT(clicksA.calls, ElementsAre(Args{1}));
    EXPECT_TRUE(clicksWindow.calls.empty());
}

// While a holds the capture, a press over b at (120, 20) goes to a's left-down routine. Answering
// 0 stops the press before a ever gets WM_LBUTTONDOWN, and Send answers 0.
TEST_F(MouseRoutingTest, ALeftDownRoutineCanStopThePressForACapturedControl) {
    SetCapturedControl(host, 1);
    a.SetLeftButtonDownHandler([] { return 0; });
    EXPECT_EQ(Send(WM_LBUTTONDOWN, 120, 20, MK_LBUTTON), 0);
    EXPECT_EQ(a.Count(WM_LBUTTONDOWN), 0);
    ReleaseCapturedControl(host);
}

// Press, release, double-click, release gives one click and one double-click event, so the release
// after the double-click adds no second click.
TEST_F(MouseRoutingTest, ADoubleClickIsOneClickAndOneDoubleClickEvent) {
    Recorder doubles;
    a.SetDoubleClickHandler(doubles.Routine());
    Press(20, 20);
    Release(20, 20);
    Send(WM_LBUTTONDBLCLK, 20, 20, MK_LBUTTON);
    Release(20, 20);
    EXPECT_EQ(clicksA.calls.size(), 1u);
    EXPECT_THAT(doubles.calls, ElementsAre(Args{1, 20, 20, 0}));
    EXPECT_EQ(a.Count(WM_LBUTTONDBLCLK), 1);
}

TEST_F(MouseRoutingTest, ModifiersAreAddedUp) {
    Recorder downs;
    a.SetLeftButtonDownHandler(downs.Routine());
    {
        const HeldKeys held{VK_CONTROL, VK_MENU};
        Press(20, 20);
    }
    Release(20, 20);
    EXPECT_THAT(downs.calls, ElementsAre(Args{1, 20, 20, 5}));
}

// Events on the background carry the host handle, through ToArg, where a control event carries its
// id. A right-up routine answering 0 makes Send answer 0.
TEST_F(MouseRoutingTest, TheWindowBackgroundHasItsOwnEvents) {
    Recorder downs, doubles, rights;
    window.SetLeftButtonDownHandler(downs.Routine());
    window.SetDoubleClickHandler(doubles.Routine());
    window.SetRightButtonUpHandler(rights.Routine(0));
    Click(200, 150);
    EXPECT_THAT(downs.calls, ElementsAre(Args{ToArg(host), 200, 150, 0}));
    EXPECT_THAT(clicksWindow.calls, ElementsAre(Args{ToArg(host)}));
    EXPECT_EQ(window.LeftButtonOnFrame, 0);
    Send(WM_LBUTTONDBLCLK, 210, 160, MK_LBUTTON);
    EXPECT_THAT(doubles.calls, ElementsAre(Args{ToArg(host), 210, 160, 0}));
    EXPECT_EQ(Send(WM_RBUTTONUP, 5, 6), 0) << "an answer of 0 consumes the release";
    EXPECT_THAT(rights.calls, ElementsAre(Args{ToArg(host), 5, 6, 0}));
}

TEST_F(MouseRoutingTest, RightButtonsGoToTheControlUnderTheMouse) {
    Recorder rights;
    b.SetRightButtonDownHandler(rights.Routine());
    // The move makes b the control under the mouse, so both right-button messages reach b with id
    // 2.
    Move(120, 20);
    Send(WM_RBUTTONDOWN, 120, 20, MK_RBUTTON);
    // b answers 0 to its own release, and Send passes that 0 back to the caller.
    b.answers[WM_RBUTTONUP] = 0;
    EXPECT_EQ(Send(WM_RBUTTONUP, 120, 20), 0);
    EXPECT_THAT(rights.calls, ElementsAre(Args{2, 120, 20, 0}));
    EXPECT_EQ(b.Count(WM_RBUTTONUP), 1);
}

// --- Hover, leave, wheel ---

TEST_F(MouseRoutingTest, ControlsHearTheMouseComeAndGo) {
    // The mouse enters a, moves within it, then crosses to b. a hears its hover once and its leave
    // when the mouse reaches b, and b hears its leave when the mouse leaves the window.
    Move(20, 20);
    Move(25, 25);
    Move(120, 20);
    Recorder left;
    window.SetMouseLeaveHandler(left.Routine());
    SendMessageA(host, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(a.Sequence({WM_MOUSEHOVER, WM_MOUSELEAVE}), (std::vector<UINT>{WM_MOUSEHOVER, WM_MOUSELEAVE}));
    EXPECT_EQ(b.Sequence({WM_MOUSEHOVER, WM_MOUSELEAVE}), (std::vector<UINT>{WM_MOUSEHOVER, WM_MOUSELEAVE}));
    EXPECT_EQ(a.Count(WM_MOUSEMOVE), 2);
    for (const sbtest::ReceivedMessage& m : a.messages) {
        if (m.message == WM_MOUSEHOVER || m.message == WM_MOUSELEAVE) {
            EXPECT_EQ(m.wParam, WPARAM{0});
        }
    }
    EXPECT_EQ(window.HotControl, 0);
    EXPECT_THAT(left.calls, ElementsAre(Args{ToArg(host)}));
    // The last hovered control stays 2 after the leave, although HotControl is back to 0.
    EXPECT_EQ(LastHoveredControl(), 2);
}

// The window's own mouse enter comes with WM_MOUSEHOVER, not with the first move; until the hover
// has come, MouseTracking stays 0 (every move asks for the hover and the leave again). A press
// after a move is no entry of its own, hover or not.
TEST_F(MouseRoutingTest, TheWindowEntersOnTheHoverAndAPressAfterAMoveIsNoEntry) {
    Recorder entered, left;
    window.SetMouseEnterHandler(entered.Routine());
    window.SetMouseLeaveHandler(left.Routine());
    Move(20, 20);
    Move(25, 25);
    EXPECT_TRUE(entered.calls.empty()) << "no enter on a move";
    EXPECT_EQ(window.MouseTracking, 0);
    // Clearing a's record first means only what the press itself brings gets counted.
    a.messages.clear();
    Send(WM_LBUTTONDOWN, 25, 25, MK_LBUTTON);
    EXPECT_EQ(a.Count(WM_MOUSEMOVE), 0) << "the move came before";
    EXPECT_EQ(a.Count(WM_MOUSEHOVER), 0);
    Send(WM_LBUTTONUP, 25, 25);

    // The hover sent to the window itself fires the enter once and sets MouseTracking to 1, so the
    // move after it asks for nothing more.
    Send(WM_MOUSEHOVER, 25, 25);
    EXPECT_THAT(entered.calls, ElementsAre(Args{ToArg(host)}));
    EXPECT_EQ(window.MouseTracking, 1);
    Move(30, 30);
    EXPECT_EQ(entered.calls.size(), 1u);
    SendMessageA(host, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(window.MouseTracking, 0);
    EXPECT_THAT(left.calls, ElementsAre(Args{ToArg(host)}));
    // a's hover came with the first move, before the clear, so only its leave is left in the
    // record.
    EXPECT_EQ(a.Sequence({WM_MOUSEHOVER, WM_MOUSELEAVE}), std::vector<UINT>{WM_MOUSELEAVE});
}

// A press, release or wheel turn that comes with no move before it (the system saw the pointer
// come back where it last was, or the window appeared under it) is the pointer's entry: the
// control under it hears it come, and go when the pointer leaves the window.
TEST_F(MouseRoutingTest, APressReleaseOrWheelTurnWithoutAMoveBeforeItEntersAsAMove) {
    struct Case {
        const char* name;
        UINT message;
        // WM_MOUSEWHEEL carries screen coordinates in lParam, so its case converts (120, 20) from
        // client coordinates first.
        bool screenPoint;
    };
    for (const Case& c : {Case{"press", WM_LBUTTONDOWN, false}, Case{"release", WM_LBUTTONUP, false},
                          Case{"right press", WM_RBUTTONDOWN, false}, Case{"wheel", WM_MOUSEWHEEL, true}}) {
        SCOPED_TRACE(c.name);
        // Each case first sends the mouse out of the window, so no hot control or tracking is left
        // over from the case before.
        SendMessageA(host, WM_MOUSELEAVE, 0, 0);
        a.messages.clear();
        b.messages.clear();
        POINT at{120, 20};
        if (c.screenPoint) ClientToScreen(host, &at);
        Send(c.message, at.x, at.y);
        EXPECT_EQ(b.Sequence({WM_MOUSEHOVER, WM_MOUSELEAVE}), std::vector<UINT>{WM_MOUSEHOVER}) << "the control heard it come";
        EXPECT_EQ(b.Count(c.message), 1);
        SendMessageA(host, WM_MOUSELEAVE, 0, 0);
        EXPECT_EQ(b.Sequence({WM_MOUSEHOVER, WM_MOUSELEAVE}), (std::vector<UINT>{WM_MOUSEHOVER, WM_MOUSELEAVE})) << "and go";
        EXPECT_EQ(window.HotControl, 0);
        EXPECT_EQ(a.Count(WM_MOUSEHOVER), 0);
    }
}

// Leaving the window sends a its leave and sets the record's captured control back to 0.
TEST_F(MouseRoutingTest, LeavingTheWindowFreesTheCapturedControl) {
    SetCapturedControl(host, 1);
    SendMessageA(host, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(a.Count(WM_MOUSELEAVE), 1);
    EXPECT_EQ(WindowRecordOf(host)->CapturedControl, 0);
}

TEST_F(MouseRoutingTest, TheWheelGoesToTheCapturedElseTheHotControl) {
    Move(120, 20);
    // lParam is 0 here, so the wheel's point plays no part. The turn reaches b because the move
    // made it the hot control.
    SendMessageA(host, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(b.Count(WM_MOUSEWHEEL), 1);
    SetCapturedControl(host, 1);
    // The capture outranks the hot control, so this turn reaches a and b's count stays at 1.
    SendMessageA(host, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(a.Count(WM_MOUSEWHEEL), 1);
    EXPECT_EQ(b.Count(WM_MOUSEWHEEL), 1);
    ReleaseCapturedControl(host);
}

// --- Size and move ---

TEST_F(MouseRoutingTest, SizeAndMoveFireTheWindowsEvents) {
    Recorder resized, moved;
    window.SetResizedHandler(resized.Routine());
    window.SetMovedHandler(moved.Routine());
    SendMessageA(host, WM_SIZE, SIZE_RESTORED, MAKELPARAM(320, 210));
    // WM_MOVE's x of -5 reaches the routine as -5, so the coordinates are unpacked as signed
    // values.
    SendMessageA(host, WM_MOVE, 0, MAKELPARAM(-5, 40));
    EXPECT_THAT(resized.calls, ElementsAre(Args{ToArg(host), 320, 210}));
    EXPECT_THAT(moved.calls, ElementsAre(Args{ToArg(host), -5, 40}));
    EXPECT_EQ(a.Count(kWindowResizedMessage) + a.Count(kWindowMovedMessage), 0)
        << "controls hear of it only where another window system asks for it";
}

// GetControlRect answers the rectangle the control was entered with, and an unknown id such as 9
// gives a zeroed one. There is no handler for id 0, for id 4 past the three controls, or for an
// event with no routine.
TEST_F(MouseRoutingTest, TheControlRectangleAndEventLookups) {
    EXPECT_EQ(window.GetControlRect(2).left, 100);
    EXPECT_EQ(window.GetControlRect(2).bottom, 40);
    EXPECT_EQ(window.GetControlRect(9).right, 0);
    EXPECT_TRUE(window.GetControlEventHandler(1, kEventClick));
    EXPECT_FALSE(window.GetControlEventHandler(1, kEventRightButtonDown));
    EXPECT_FALSE(window.GetControlEventHandler(0, kEventClick));
    EXPECT_FALSE(window.GetControlEventHandler(4, kEventClick));
}

TEST_F(MouseRoutingTest, ResizeZones) {
    // 300 x 200, no frame skin: the edge is the border width.
    window.BorderWidth = 5;
    struct Case {
        int x, y, zone;
    };
    // The cases pin the zones: 1 left, 2 top, 3 right, 4 bottom, and 5 to 8 the corners clockwise
    // from the top-left. A y of 193 is in the bottom band and 192 is not.
    for (const Case& c : {Case{3, 100, 1}, Case{3, 5, 5}, Case{150, 193, 4}, Case{150, 192, 0}, Case{295, 100, 3},
                          Case{150, 3, 2}, Case{295, 5, 6}, Case{295, 195, 7}, Case{5, 195, 8}, Case{150, 100, 0}}) {
        EXPECT_EQ(window.GetResizeZone(host, MAKELPARAM(c.x, c.y)), c.zone) << c.x << "," << c.y;
    }
    // Once a control is hot, the window reports -1 even at the left edge, so a pointer tied to a
    // control never starts a resize.
    window.HotControl = 1;
    EXPECT_EQ(window.GetResizeZone(host, MAKELPARAM(3, 100)), -1);
}

}  // namespace
