// Scrolling containers: recorded children, the two scroll routines with their limits, the bars a
// container makes for itself, and a real bar moving the children through the default answer of
// the scroll-routine messages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <vector>

#include "tests/toolkit/controls/base/window_input.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/base/scroll_layout.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"

namespace {

using namespace toolkit;
using sbtest::ProbeControl;

using window_input::EdgeList;
using window_input::Edges;

class ScrollLayoutTest : public sbtest::ToolkitTest {
protected:
    // ScrollLayoutList is global and outlives a single test, so it is cleared on setup and on
    // teardown. The container spans window x 10..210 and y 10..110, and must get ID 1 because the
    // tests pass that value as the container.
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        ScrollLayoutList().clear();
        host = window.Create(sbtest::HiddenWindow(400, 300));
        ASSERT_TRUE(host);
        container = box.Create(host, RECT{10, 10, 210, 110});
        ASSERT_EQ(container, 1);
    }
    void TearDown() override {
        ScrollLayoutList().clear();
        sbtest::ToolkitTest::TearDown();
    }
    // Three children of the container, 50 x 20, at these tops (left 5).
    void AddChildren(std::array<int, 3> tops) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            ids[i] = children[i].Create(host, RECT{5, tops[i], 55, tops[i] + 20}, false, container);
            ASSERT_GT(ids[i], 0);
        }
    }
    std::vector<int> Tops() const {
        std::vector<int> tops;
        for (const ProbeControl& c : children) tops.push_back(c.GetBounds().top);
        return tops;
    }
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (const ProbeControl& c : children) shown.push_back(c.GetVisibleFlag());
        return shown;
    }

    LayeredWindow window;
    HWND host = nullptr;
    ProbeControl box;
    int container = 0;
    std::array<ProbeControl, 3> children;
    std::array<int, 3> ids{};
};

// The children move by the third argument, up when the new position (second argument) is below the
// old one. So 4 to 1 with 30 moves tops 10, 40 and 70 to -20, 10 and 40. With a top limit of 20,
// any child whose new top is below 20 is hidden.
TEST_F(ScrollLayoutTest, AVerticalScrollMovesTheChildrenAndHidesThosePastTheLimit) {
    AddChildren({10, 40, 70});
    for (int id : ids) RecordChildLayout(box, id, 0, 20);
    ScrollChildrenVertically(4, 1, 30, host, container);
    EXPECT_EQ(Tops(), (std::vector<int>{-20, 10, 40}));
    EXPECT_EQ(Shown(), (std::vector<int>{0, 0, 1}));
    // Scrolling back restores tops 10, 40 and 70. The first child stays hidden because 10 is still
    // below the limit of 20.
    ScrollChildrenVertically(1, 4, 30, host, container);
    EXPECT_EQ(Tops(), (std::vector<int>{10, 40, 70}));
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 1})) << "only a new top above the limit shows a child";

    // Equal positions, another window or an unknown container: nothing moves.
    ScrollChildrenVertically(3, 3, 30, host, container);
    ScrollChildrenVertically(4, 1, 30, GetDesktopWindow(), container);
    ScrollChildrenVertically(4, 1, 30, host, 99);
    EXPECT_EQ(Tops(), (std::vector<int>{10, 40, 70}));
}

// Limits of 0 hide nothing. Tops -20 and 10 stay shown, and a horizontal 5 to 1 by 7 moves every
// left from 5 to -2.
TEST_F(ScrollLayoutTest, WithoutALimitChildrenOnlyMove) {
    AddChildren({10, 40, 70});
    for (int id : ids) RecordChildLayout(box, id, 0, 0);
    ScrollChildrenVertically(4, 1, 30, host, container);
    EXPECT_EQ(Tops(), (std::vector<int>{-20, 10, 40}));
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1}));
    ScrollChildrenHorizontally(5, 1, 7, host, container);
    for (const ProbeControl& c : children) EXPECT_EQ(c.GetBounds().left, -2);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 1, 1}));
}

// Only the first child is recorded, with a left limit of 3. Its left goes from 5 to 1, which is
// below 3, so it hides, and it shows again once it returns to 5. An unrecorded child does not
// move.
TEST_F(ScrollLayoutTest, AHorizontalScrollUsesTheLeftLimit) {
    AddChildren({10, 40, 70});
    RecordChildLayout(box, ids[0], 3, 0);
    ScrollChildrenHorizontally(2, 1, 4, host, container);
    EXPECT_EQ(children[0].GetBounds().left, 1);
    EXPECT_EQ(children[0].GetVisibleFlag(), 0);
    EXPECT_EQ(children[1].GetBounds().left, 5) << "not recorded";
    ScrollChildrenHorizontally(1, 2, 4, host, container);
    EXPECT_EQ(children[0].GetBounds().left, 5);
    EXPECT_EQ(children[0].GetVisibleFlag(), 1);
}

// Recording the same child again replaces its rectangle with the current bounds (top 33) but keeps
// the first limits. Limits are stored once per container entry, so the second child's 8 becomes
// the entry's TopLimit. An ID with no control is not recorded.
TEST_F(ScrollLayoutTest, RecordingAChildAgainKeepsOneItemWithTheNewRectangle) {
    AddChildren({10, 40, 70});
    RecordChildLayout(box, ids[0], 1, 2);
    children[0].Move({.top = 33});
    RecordChildLayout(box, ids[0], 7, 8);
    ASSERT_EQ(ScrollLayoutList().size(), 1u);
    const ScrollLayoutEntry& entry = ScrollLayoutList().front();
    ASSERT_EQ(entry.Children.size(), 1u);
    EXPECT_EQ(Edges(entry.Children[0].Rect), (EdgeList{5, 33, 55, 53}));
    EXPECT_EQ(entry.LeftLimit, 1) << "the limits stay for a child recorded before";
    RecordChildLayout(box, ids[1], 7, 8);
    EXPECT_EQ(entry.Children.size(), 2u);
    EXPECT_EQ(entry.TopLimit, 8) << "a new child brings its limits";
    RecordChildLayout(box, 99, 0, 0);
    EXPECT_EQ(entry.Children.size(), 2u) << "no such control";
}

// The container is 200 x 100. Wide reaches x 260, so a horizontal bar is made with a maximum of
// 260 - 200 = 60. It runs 10 pixels high along the bottom: relative {0, 90, 200, 100}, which is
// window {10, 100, 210, 110}. Low ends at y 90, inside 100, so there is no vertical bar.
TEST_F(ScrollLayoutTest, AContainerMakesTheBarItsChildrenNeed) {
    ProbeControl wide, low;
    const int a = wide.Create(host, RECT{100, 10, 260, 40}, false, container);
    const int b = low.Create(host, RECT{0, 60, 50, 90}, false, container);
    RecordChildLayout(box, a, 0, 0);
    RecordChildLayout(box, b, 0, 0);
    LayeredHScrollBar horizontal;
    LayeredVScrollBar vertical;
    CreateChildScrollBars(box, horizontal, vertical);
    ASSERT_TRUE(horizontal.IsCreated());
    EXPECT_FALSE(vertical.IsCreated());
    EXPECT_EQ(horizontal.GetContainerId(), container);
    EXPECT_EQ(Edges(horizontal.GetBounds()), (EdgeList{0, 90, 200, 100}));
    EXPECT_EQ(Edges(window.GetControlRect(horizontal.GetControlId())), (EdgeList{10, 100, 210, 110}));
    EXPECT_EQ(horizontal.State().Minimum, 1);
    EXPECT_EQ(horizontal.GetMaximum(), 60);

    // Taller content later: the vertical bar comes, the horizontal one stays and takes the range.
    low.Move({.top = 100});
    RecordChildLayout(box, b, 0, 0);
    CreateChildScrollBars(box, horizontal, vertical);
    ASSERT_TRUE(vertical.IsCreated());
    EXPECT_EQ(Edges(vertical.GetBounds()), (EdgeList{190, 0, 200, 100}));
    EXPECT_EQ(vertical.GetMaximum(), 30);
    EXPECT_TRUE(horizontal.IsCreated()) << "a bar is never removed here";
    EXPECT_EQ(horizontal.GetMaximum(), 60);

    ProbeControl unrecorded;
    unrecorded.Create(host, RECT{250, 10, 300, 60});
    LayeredHScrollBar none;
    LayeredVScrollBar none2;
    // A control with no recorded children gets no bars.
    CreateChildScrollBars(unrecorded, none, none2);
    EXPECT_FALSE(none.IsCreated());
    EXPECT_FALSE(none2.IsCreated());
}

TEST_F(ScrollLayoutTest, ABarInsideTheContainerScrollsItsChildren) {
    AddChildren({10, 40, 70});
    for (int id : ids) RecordChildLayout(box, id, 0, 0);
    // The container's default answers to the two routine messages are the addresses of the scroll
    // routines, and that is how a bar inside it moves the children.
    EXPECT_EQ(box.HandleMessage(host, kGetVerticalScrollRoutineMessage, 0, 0),
              reinterpret_cast<std::intptr_t>(&ScrollChildrenVerticallyRoutine));
    EXPECT_EQ(box.HandleMessage(host, kGetHorizontalScrollRoutineMessage, 0, 0),
              reinterpret_cast<std::intptr_t>(&ScrollChildrenHorizontallyRoutine));
    LayeredVScrollBar bar;
    ASSERT_GT(bar.Create(host, {.container = container, .left = 186, .maximum = 60}), 0);
    // Per these expectations, a page scroll to 1 moves the children 10 pixels up, and a line
    // scroll moves them 1 pixel back.
    bar.Scroll(1, kScrollModePage);
    EXPECT_EQ(Tops(), (std::vector<int>{0, 30, 60}));
    bar.Scroll(0, kScrollModeLineBack);
    EXPECT_EQ(Tops(), (std::vector<int>{1, 31, 61}));
    LayeredHScrollBar across;
    ASSERT_GT(across.Create(host, {.container = container, .top = 90, .maximum = 60}), 0);
    across.Scroll(0, kScrollModeLineForward);
    for (const ProbeControl& c : children) EXPECT_EQ(c.GetBounds().left, 4);
}

TEST_F(ScrollLayoutTest, DestroyedControlsAreForgotten) {
    AddChildren({10, 40, 70});
    for (int id : ids) RecordChildLayout(box, id, 0, 0);
    // Destroying a child removes it from the container's entry, while the entry itself stays.
    children[1].DestroyControl();
    ASSERT_EQ(ScrollLayoutList().size(), 1u);
    EXPECT_EQ(ScrollLayoutList().front().Children.size(), 2u);
    // The freed ID goes to a new control, which no scroll moves.
    ProbeControl newcomer;
    // The newcomer takes the freed ID but lies outside the container and was never recorded, so
    // the scroll leaves its top at 50.
    ASSERT_EQ(newcomer.Create(host, RECT{300, 50, 320, 70}), ids[1]);
    ScrollChildrenVertically(2, 1, 5, host, container);
    EXPECT_EQ(newcomer.GetBounds().top, 50);
    // Destroying the container removes its whole entry.
    box.DestroyControl();
    EXPECT_TRUE(ScrollLayoutList().empty());
}

TEST_F(ScrollLayoutTest, RecordsOfTwoWindowsStayApart) {
    LayeredWindow other;
    const HWND otherHost = other.Create(sbtest::HiddenWindow(200, 200));
    ASSERT_TRUE(otherHost);
    ProbeControl otherBox, otherChild;
    // Both windows have a control with ID 1, so entries must be told apart by window as well as by
    // ID.
    ASSERT_EQ(otherBox.Create(otherHost, RECT{0, 0, 100, 100}), container) << "the same ID in another window";
    const int otherId = otherChild.Create(otherHost, RECT{0, 50, 20, 70}, false, 1);
    AddChildren({10, 40, 70});
    RecordChildLayout(box, ids[0], 0, 0);
    RecordChildLayout(otherBox, otherId, 0, 0);
    ASSERT_EQ(ScrollLayoutList().size(), 2u);
    // Scrolling the other window moves only its child (50 to 45). The first window's child, which
    // has the same container ID, stays at 10.
    ScrollChildrenVertically(2, 1, 5, otherHost, 1);
    EXPECT_EQ(otherChild.GetBounds().top, 45);
    EXPECT_EQ(children[0].GetBounds().top, 10);
}

}  // namespace
