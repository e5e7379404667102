// Moving and sizing a control: the object, its entry, its children, and what is redrawn.
#include <gtest/gtest.h>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/message_delivery.h"

namespace {

using namespace toolkit;
using sbtest::ProbeControl;

// EqualRect returns a BOOL, turned into a bool here for EXPECT_TRUE.
bool SameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != 0;
}

class ControlBoundsTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        // Every control in these cases is placed in this one hidden 300 x 200 host.
        host_ = window_.Create(sbtest::HiddenWindow(300, 200));
        ASSERT_TRUE(host_);
        // The window's repaint requests, as they reach its procedure.
        window_.SetMessageHook(
            [this](EventArgsView a) {
                // Reads the event arguments by position: slot 2 is compared with message numbers,
                // and a WM_PAINT counts only when slot 4 is 5.
                if (a[2] == kRequestRepaintMessage) ++repaintRequests_;
                if (a[2] == WM_PAINT && a[4] == 5) ++repaints_;
            },
            0);
    }
    // The messages of one kind that reached the control's handling, with their wParams.
    static std::vector<WPARAM> Params(const ProbeControl& control, UINT message) {
        // Kept in arrival order, so back() is the most recent wParam.
        std::vector<WPARAM> params;
        for (const sbtest::ReceivedMessage& m : control.messages) {
            if (m.message == message) params.push_back(m.wParam);
        }
        return params;
    }

    LayeredWindow window_;
    HWND host_ = nullptr;
    // Both counters run from SetUp onwards; cases zero them just before the step they measure, so
    // creating controls is not counted.
    int repaintRequests_ = 0;
    int repaints_ = 0;
};

TEST_F(ControlBoundsTest, MoveWithOnlyALeftKeepsTheRestAndDrawsNothing) {
    ProbeControl control;
    // RECTs here are left, top, right, bottom: this one is 60 wide and 25 high.
    const int id = control.Create(host_, {20, 30, 80, 55});
    RECT notice{};
    control.onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam) {
        // The lParam of WM_MOVE points to the new rectangle, so it is copied during the call.
        if (message == WM_MOVE && wParam == 3) notice = *reinterpret_cast<const RECT*>(lParam);
    };
    // Only left is given: top, width and height stay, so right becomes 40 + 60 = 100.
    control.Move({.left = 40});
    EXPECT_EQ(control.Left(), 40);
    EXPECT_EQ(control.Top(), 30);
    EXPECT_EQ(control.Width(), 60);
    EXPECT_EQ(control.Height(), 25);
    EXPECT_TRUE(SameRect(ControlEntry(host_, id)->Rect, RECT{40, 30, 100, 55}));
    EXPECT_TRUE(SameRect(notice, RECT{40, 30, 100, 55})) << "the class hears of the move";
    EXPECT_EQ(Params(control, WM_MOVE), std::vector<WPARAM>{3});
    EXPECT_EQ(Params(control, WM_SIZE).size(), 0u);
    EXPECT_TRUE(control.redraws.empty());
    EXPECT_EQ(repaintRequests_, 0);
}

TEST_F(ControlBoundsTest, RedrawAndRepaintFollowTheOptions) {
    struct Case {
        const char* name;
        ControlBounds bounds;
        bool viaSetBounds;
        std::vector<int> redraws;
        int repaints;
    };
    // The defaults differ: Move with nothing about repainting does not repaint, while SetBounds
    // with nothing given both redraws and repaints, and repaint = 1 redraws even when redraw is 0.
    const Case cases[] = {
        {"move with repaint redraws too", {.repaint = 1, .redraw = 0}, false, {0}, 1},
        {"move with redraw only", {.redraw = 1}, false, {0}, 0},
        {"set bounds with nothing given", {}, true, {0}, 1},
        {"set bounds without repaint", {.repaint = 0}, true, {0}, 0},
        {"set bounds with neither", {.repaint = 0, .redraw = 0}, true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeControl control;
        control.Create(host_, {10, 10, 40, 30});
        // A fresh control per case; the counters are zeroed after Create so that only the bounds
        // call is counted.
        repaintRequests_ = repaints_ = 0;
        if (c.viaSetBounds) {
            control.SetBounds(c.bounds);
        } else {
            control.Move(c.bounds);
        }
        EXPECT_EQ(control.redraws, c.redraws);
        EXPECT_EQ(repaintRequests_, c.repaints);
        EXPECT_EQ(repaints_, c.repaints);
        EXPECT_EQ(Params(control, WM_SIZE).size(), 0u) << "the size did not change";
        EXPECT_EQ(control.Left(), 10);
    }
}

TEST_F(ControlBoundsTest, ANewSizeIsAnnouncedWithTheUnchangedOtherSide) {
    ProbeControl control;
    const int id = control.Create(host_, {10, 10, 40, 30});
    LPARAM size = 0;
    control.onMessage = [&](UINT message, WPARAM, LPARAM lParam) {
        if (message == WM_SIZE) size = lParam;
    };
    control.SetBounds({.width = 70});
    // The WM_SIZE lParam holds the height in its high word and the width in its low word: the
    // height stays 30 - 10 = 20, and the width is the new 70.
    EXPECT_EQ(size, (20 << 16) | 70);
    EXPECT_TRUE(SameRect(ControlEntry(host_, id)->Rect, RECT{10, 10, 80, 30}));
}

TEST_F(ControlBoundsTest, AHiddenControlMovesWithoutDrawing) {
    ProbeControl control;
    const int id = control.Create(host_, {10, 10, 40, 30});
    control.Visible(0, 0);
    // Cleared after hiding, so that only what the move itself draws is seen.
    control.redraws.clear();
    repaintRequests_ = 0;
    control.SetBounds({.left = 50, .top = 60});
    // The 30 x 20 size is kept: 50 + 30 = 80 and 60 + 20 = 80.
    EXPECT_TRUE(SameRect(ControlEntry(host_, id)->Rect, RECT{50, 60, 80, 80}));
    EXPECT_EQ(control.Left(), 50);
    EXPECT_TRUE(control.redraws.empty());
    EXPECT_EQ(repaintRequests_, 0);
}

TEST_F(ControlBoundsTest, ChildrenFollowAMovedContainer) {
    ProbeControl container;
    const int containerId = container.Create(host_, {100, 50, 200, 150});
    ProbeControl child;
    // The last argument makes the child relative to the container: {10, 20} plus the container's
    // origin {100, 50} gives {110, 70}.
    const int childId = child.Create(host_, {10, 20, 40, 30}, false, containerId);
    ProbeControl grandchild;
    const int grandchildId = grandchild.Create(host_, {1, 2, 5, 6}, false, childId);
    ASSERT_TRUE(SameRect(ControlEntry(host_, childId)->Rect, RECT{110, 70, 140, 80}));

    child.Move({.left = 5, .top = 5});
    // Child at 100 + 5, 50 + 5; the grandchild follows it at 105 + 1, 55 + 2, still 4 x 4.
    EXPECT_TRUE(SameRect(ControlEntry(host_, childId)->Rect, RECT{105, 55, 135, 65}));
    EXPECT_EQ(child.Left(), 5) << "relative to the container";
    EXPECT_TRUE(SameRect(ControlEntry(host_, grandchildId)->Rect, RECT{106, 57, 110, 61}));

    repaintRequests_ = 0;
    container.Move({.left = 110, .top = 60, .repaint = 1});
    // The container moves by 10 and 10, and both descendants shift by the same amounts.
    EXPECT_TRUE(SameRect(ControlEntry(host_, childId)->Rect, RECT{115, 65, 145, 75}));
    EXPECT_TRUE(SameRect(ControlEntry(host_, grandchildId)->Rect, RECT{116, 67, 120, 71}));
    EXPECT_EQ(child.Left(), 5) << "the relative position stays";
    EXPECT_EQ(Params(child, WM_MOVE).back(), 0u) << "placed again without redrawing";
    EXPECT_TRUE(child.redraws.empty());
    EXPECT_EQ(repaintRequests_, 1) << "the container's window repaints";

    // A child that changes repaints through its container.
    child.SetBounds({.top = 7});
    EXPECT_EQ(Params(container, kRepaintChildMessage).size(), 1u);
}

TEST_F(ControlBoundsTest, MoveMessagesReachSetBounds) {
    ProbeControl control;
    const int id = control.Create(host_, {10, 10, 40, 30});
    // The same size: no WM_SIZE, whose default processing would redraw.
    RECT target{30, 40, 60, 60};
    // wParam 4 with a pointer to a RECT sets exactly these bounds; the size is the same 30 x 20.
    SendControlMessage(id, host_, WM_MOVE, 4, reinterpret_cast<LPARAM>(&target));
    EXPECT_TRUE(SameRect(ControlEntry(host_, id)->Rect, target));
    EXPECT_TRUE(control.redraws.empty()) << "wParam 4: neither option";
    repaintRequests_ = 0;
    SendControlMessage(id, host_, WM_MOVE, 2, 0);
    EXPECT_EQ(control.redraws, std::vector<int>{0}) << "the bounds again, redrawn";
    EXPECT_EQ(repaintRequests_, 1) << "and repainted";

    // wParam and lParam are the new left and top; the 30 x 20 size stays, so the result is {7, 8,
    // 37, 28}.
    SendControlMessage(id, host_, kMoveControlMessage, 7, 8);
    EXPECT_TRUE(SameRect(ControlEntry(host_, id)->Rect, RECT{7, 8, 37, 28}));
    SendControlMessage(id, host_, kResizeControlMessage, 60, 30);
    EXPECT_TRUE(SameRect(ControlEntry(host_, id)->Rect, RECT{7, 8, 67, 38}));
    // Vertical extent (1, 2) gives top 1 and height 2, so bottom 3; horizontal extent (3, 4) gives
    // left 3 and width 4, so right 7.
    SendControlMessage(id, host_, kSetVerticalExtentMessage, 1, 2);
    SendControlMessage(id, host_, kSetHorizontalExtentMessage, 3, 4);
    EXPECT_TRUE(SameRect(ControlEntry(host_, id)->Rect, RECT{3, 1, 7, 3}));
    // Width 9 from left 3 gives right 12; height 11 from top 1 gives bottom 12.
    SendControlMessage(id, host_, kSetWidthMessage, 9, 0);
    SendControlMessage(id, host_, kSetHeightMessage, 11, 0);
    EXPECT_TRUE(SameRect(ControlEntry(host_, id)->Rect, RECT{3, 1, 12, 12}));
}

TEST_F(ControlBoundsTest, RefreshRedrawsOrTellsTheUserWithoutBlocking) {
    sbtest::RecordedNotices notices;
    ProbeControl control;
    // Before Create, Refresh records one notice and returns IDOK; SetBounds afterwards changes
    // nothing.
    EXPECT_EQ(control.Refresh(), IDOK);
    EXPECT_EQ(notices.texts, std::vector<std::string>{"组件未创建"});
    control.SetBounds({.left = 5});
    EXPECT_EQ(control.Left(), 0) << "a control never created is left alone";

    control.Create(host_, {10, 10, 40, 30});
    // Once the control is created, Refresh and kRefreshMessage each redraw it once, and no further
    // notice is recorded.
    EXPECT_EQ(control.Refresh(), 1);
    EXPECT_EQ(control.redraws, std::vector<int>{9});
    SendControlMessage(control.GetControlId(), host_, kRefreshMessage, 0, 0);
    EXPECT_EQ(control.redraws.size(), 2u);
    EXPECT_EQ(notices.texts.size(), 1u);
}

TEST_F(ControlBoundsTest, ExcludedChildrenKeepTheirPixels) {
    ProbeControl container;
    const int containerId = container.Create(host_, {10, 10, 110, 60});
    ProbeControl shown, hidden;
    // In host coordinates the shown child covers 15..35 by 15..25, holding (20, 20); the hidden
    // one covers 50..70 by 15..25, holding (55, 20).
    shown.Create(host_, {5, 5, 25, 15}, false, containerId);
    hidden.Create(host_, {40, 5, 60, 15}, false, containerId);
    hidden.Visible(0, 0);

    DibSurface picture = CreateDibDC(RECT{0, 0, 300, 200});
    ASSERT_TRUE(picture);
    container.ExcludeChildren(picture.GetHDC());
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT all{0, 0, 300, 200};
    FillRect(picture.GetHDC(), &all, red);
    DeleteObject(red);
    // The new DIB is zero there, so 0 shows the red fill never reached the clipped-out rectangle.
    EXPECT_EQ(picture.GetPixel(20, 20) & 0xFFFFFF, 0u) << "the shown child's rectangle is left out";
    EXPECT_EQ(picture.GetPixel(55, 20) & 0xFFFFFF, 0xFF0000u) << "a hidden child is painted over";
    // (5, 5) lies outside the container, which starts at 10, 10.
    EXPECT_EQ(picture.GetPixel(5, 5) & 0xFFFFFF, 0xFF0000u);
}

}  // namespace
