// Which control of a window lies under a point.
#include "toolkit/window/hit_test.h"

#include <gtest/gtest.h>

#include "tests/toolkit/support/toolkit_test_support.h"

namespace {

using namespace toolkit;

// A table of entries, each given as (rectangle, container, shown, disabled, free).
struct Entry {
    // Table copies these fields one to one; the defaults give a shown, enabled, non-free control
    // outside any container.
    RECT rect;
    int container = 0;
    bool shown = true;
    bool disabled = false;
    bool free = false;
};

std::vector<ControlRecord> Table(const std::vector<Entry>& entries) {
    std::vector<ControlRecord> table(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Ids follow table order from 1, so a later entry is the higher one and wins where entries
        // overlap.
        table[i].ControlId = static_cast<int>(i) + 1;
        table[i].Rect = entries[i].rect;
        table[i].ContainerId = entries[i].container;
        table[i].Shown = entries[i].shown;
        table[i].Disabled = entries[i].disabled;
        table[i].Free = entries[i].free;
    }
    return table;
}

// The first flag is off and BorderWidth is 0 in a 400 x 300 picture, so a hit needs x from 2 to
// 398 and y above 1 and at most 298, as the first test traces.
constexpr HitTestFrame kPlain{false, 0, 400, 300};

TEST(HitTest, EdgesBelongToTheControlAndTheFrameIsStrict) {
    // Entry 2 covers every probed point but is free, so (51, 20), which lies outside entry 1,
    // answers 0: free entries are never hit.
    const auto table = Table({{{10, 10, 50, 40}}, {{0, 0, 100, 100}, 0, true, false, true}});
    EXPECT_EQ(HitTestControls(table, kPlain, 50, 40), 1) << "the right and bottom edges";
    EXPECT_EQ(HitTestControls(table, kPlain, 10, 10), 1);
    EXPECT_EQ(HitTestControls(table, kPlain, 51, 20), 0);
    const auto fromZero = Table({{{0, 0, 100, 100}}});
    // Entry 1 spans the whole frame here, so only the frame's limits decide these answers.
    EXPECT_EQ(HitTestControls(fromZero, kPlain, 1, 50), 0) << "with BorderWidth 0, x = 1 is outside the frame";
    EXPECT_EQ(HitTestControls(fromZero, kPlain, 2, 50), 1);
    EXPECT_EQ(HitTestControls(fromZero, kPlain, 50, 1), 0);
    const auto wide = Table({{{0, 0, 400, 300}}});
    EXPECT_EQ(HitTestControls(wide, kPlain, 399, 150), 0) << "x must stay below PictureWidth - 1";
    EXPECT_EQ(HitTestControls(wide, kPlain, 398, 150), 1);
    EXPECT_EQ(HitTestControls(wide, kPlain, 200, 299), 0);
    EXPECT_EQ(HitTestControls(wide, kPlain, 200, 298), 1);
}

TEST(HitTest, TheHigherEntryWinsAndDisabledOrHiddenOnesAreSkipped) {
    // The entries overlap on 50..100; a point there goes to the later entry 2, and a point outside
    // the overlap goes to entry 1.
    const auto table = Table({{{10, 10, 100, 100}}, {{50, 50, 150, 150}}});
    EXPECT_EQ(HitTestControls(table, kPlain, 60, 60), 2);
    EXPECT_EQ(HitTestControls(table, kPlain, 20, 20), 1);
    const auto disabledTop = Table({{{10, 10, 100, 100}}, {{50, 50, 150, 150}, 0, true, true}});
    EXPECT_EQ(HitTestControls(disabledTop, kPlain, 60, 60), 1) << "a disabled control lets the point through";
    const auto hiddenTop = Table({{{10, 10, 100, 100}}, {{50, 50, 150, 150}, 0, false}});
    EXPECT_EQ(HitTestControls(hiddenTop, kPlain, 60, 60), 1);
}

TEST(HitTest, ContainersMustContainThePointAndBeEnabled) {
    // 1 an enabled control below; 2 a container; 3 inside 2, reaching out of it.
    const auto table = Table({{{0, 0, 300, 300}}, {{50, 50, 100, 100}}, {{60, 60, 200, 200}, 2}});
    EXPECT_EQ(HitTestControls(table, kPlain, 70, 70), 3);
    EXPECT_EQ(HitTestControls(table, kPlain, 150, 150), 1) << "outside its container the child is passed over";
    const auto disabledContainer =
        Table({{{0, 0, 300, 300}}, {{50, 50, 100, 100}, 0, true, true}, {{60, 60, 200, 200}, 2}});
    // A disabled container 2 makes its child pass the point on, even where the child covers it.
    EXPECT_EQ(HitTestControls(disabledContainer, kPlain, 70, 70), 1);
    const auto hiddenContainer = Table({{{0, 0, 300, 300}}, {{50, 50, 100, 100}, 0, false}, {{60, 60, 200, 200}, 2}});
    EXPECT_EQ(HitTestControls(hiddenContainer, kPlain, 70, 70), 3) << "a container's shown flag is not asked";
    // Container 9 names no entry, and in the next table entries 2 and 3 name each other; both
    // chains must end without hitting the child, leaving entry 1.
    const auto missing = Table({{{0, 0, 300, 300}}, {{60, 60, 200, 200}, 9}});
    EXPECT_EQ(HitTestControls(missing, kPlain, 70, 70), 1) << "a container outside the table fails";
    const auto loop = Table({{{0, 0, 300, 300}}, {{60, 60, 200, 200}, 3}, {{60, 60, 200, 200}, 2}});
    EXPECT_EQ(HitTestControls(loop, kPlain, 70, 70), 1) << "a chain that loops fails";
}

TEST(HitTest, TheBottomCornersOfAResizableFramedWindowAreNotControls) {
    const auto table = Table({{{0, 0, 400, 300}}});
    const HitTestFrame resizable{true, 3, 400, 300};
    // With the flag set and BorderWidth 3, at y 294 the columns 394 and 6 are excluded while 393
    // and 7 still hit; higher on the same right edge, hits go through.
    EXPECT_EQ(HitTestControls(table, resizable, 394, 294), 0);
    EXPECT_EQ(HitTestControls(table, resizable, 6, 294), 0);
    EXPECT_EQ(HitTestControls(table, resizable, 393, 294), 1);
    EXPECT_EQ(HitTestControls(table, resizable, 7, 294), 1);
    EXPECT_EQ(HitTestControls(table, resizable, 395, 200), 1);
    EXPECT_EQ(HitTestControls(table, resizable, 395, 5), 1) << "the top corners are not excluded";
    EXPECT_EQ(HitTestControls(table, HitTestFrame{true, 0, 400, 300}, 394, 294), 1) << "no frame, no corners";
    EXPECT_EQ(HitTestControls(table, HitTestFrame{false, 3, 400, 300}, 394, 294), 1);
}

class WindowHitTest : public sbtest::ToolkitTest {};

TEST_F(WindowHitTest, TheWindowAsksItsOwnTable) {
    LayeredWindow window;
    // EnterControl puts a into the window's table as its first entry, so the hit answers 1; a
    // window never created answers 0.
    HWND h = window.Create(sbtest::HiddenWindow(400, 300));
    sbtest::RecordingObject a;
    sbtest::EnterControl(h, a, {10, 10, 60, 60});
    EXPECT_EQ(window.HitTest(30, 30), 1);
    EXPECT_EQ(window.HitTest(100, 100), 0);
    LayeredWindow none;
    EXPECT_EQ(none.HitTest(30, 30), 0);
}

}  // namespace
