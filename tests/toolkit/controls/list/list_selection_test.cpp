/*
 * Checks how ListBoxModel keeps its selection through SelectItem, ClickSelect and OnArrowKey, and
 * which repaint, redraw or refresh each change asks of the view. Selection lists the selected
 * items in the order they were selected, while each item carries a Selected flag.
 * ExpectSelectionInStep checks after a change that the two agree and that no item is listed twice.
 * CurrentItem, PreviousItem and SelectionAnchor move with the selection, and the table of click
 * cases fixes their values for each mouse flag and hit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/controls/list/list_model_fixture.h"

using namespace toolkit;

namespace {

using Items = std::vector<int>;

// ---- SelectItem -----------------------------------------------------------------------------------

TEST_F(ListModelTest, SingleSelectionMovesToTheNewItem) {
    MakeDetail(4);
    list.MultiSelect = 0;
    // With MultiSelect 0 a new selection replaces the old one.
    ASSERT_EQ(list.SelectItem(1), 1);
    view.Take();
    ASSERT_EQ(list.SelectItem(3), 1);
    EXPECT_EQ(view.Take(), (Calls{"repaint 1", "repaint 3"})) << "the old item is repainted deselected";
    EXPECT_EQ(list.IsItemSelected(1), 0);
    EXPECT_EQ(list.Selection, Items{3});
    EXPECT_EQ(list.CurrentItem, 3);
    EXPECT_EQ(list.PreviousItem, 3);
    EXPECT_EQ(list.SelectionAnchor, 3);
    ExpectSelectionInStep();

    // The second argument 0 deselects, which leaves no current item.
    ASSERT_EQ(list.SelectItem(3, 0), 1);
    EXPECT_TRUE(list.Selection.empty());
    EXPECT_EQ(list.CurrentItem, 0);
    // Item 5 of four and item 0 are refused.
    EXPECT_EQ(list.SelectItem(5), 0);
    EXPECT_EQ(list.SelectItem(0), 0);
}

TEST_F(ListModelTest, DeselectingTheCurrentItemOfAMultipleSelection) {
    MakeDetail(5);
    list.SelectItem(4);
    list.SelectItem(2);
    list.SelectItem(3);
    ASSERT_EQ(list.CurrentItem, 3);
    ASSERT_EQ(list.SelectItem(3, 0), 1);
    // {4, 2} remain after deselecting the current item 3, and the lowest of them, 2, becomes
    // current, previous and anchor.
    EXPECT_EQ(list.CurrentItem, 2) << "the lowest selected item";
    EXPECT_EQ(list.PreviousItem, 2);
    EXPECT_EQ(list.SelectionAnchor, 2);
    // The remaining items keep the order in which they were selected.
    EXPECT_EQ(list.Selection, (Items{4, 2}));
    ExpectSelectionInStep();
    list.SelectItem(4, 0);  // not current: the current item stays
    EXPECT_EQ(list.CurrentItem, 2);
    EXPECT_EQ(list.Selection, Items{2});
}

TEST_F(ListModelTest, SelectingTwiceListsOnce) {
    MakeDetail(3);
    list.SelectItem(2);
    list.SelectItem(2);
    // Selecting an item already listed does not list it again, though each call still repaints it.
    EXPECT_EQ(list.Selection, Items{2});
    list.ClearSelection();
    EXPECT_TRUE(SelectedFlags().empty());
    EXPECT_EQ(view.Take(), (Calls{"repaint 2", "repaint 2"})) << "no redraw without the option";
    list.UnselectAll();
    // UnselectAll asks for a redraw unless one is pending, while ClearSelection asks for nothing.
    EXPECT_EQ(view.Take(), Calls{"redraw unless pending"});
}

// ---- Click selection ------------------------------------------------------------------------------

struct ClickCase {
    const char* name;
    int multi;
    std::vector<int> selected;  // selected in this order before the click; the last one is current
    int anchor;
    WPARAM wParam;
    // Item under the click: 0 is empty space, -1 the header band, and a number past the last item
    // counts as none.
    int hit;
    // Whether the click fell on the vertical scroll bar.
    bool onBar;
    std::vector<int> selection;  // Selection afterwards
    int current;
    // SelectionAnchor expected afterwards.
    int newAnchor;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickSelectTest : public ListModelTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickSelectTest, FollowsTheRule) {
    const ClickCase& c = GetParam();
    MakeDetail(6);
    list.MultiSelect = c.multi;
    for (int item : c.selected) list.SelectItem(item);
    list.SelectionAnchor = c.anchor;
    list.ClickSelect(c.wParam, c.hit, c.onBar);
    EXPECT_EQ(list.Selection, c.selection);
    EXPECT_EQ(list.CurrentItem, c.current);
    EXPECT_EQ(list.SelectionAnchor, c.newAnchor);
    ExpectSelectionInStep();
}

// A shift click lists the clicked item first, then the items from the anchor toward it, and keeps
// the anchor: anchor 2 and click 5 give {5, 2, 3, 4}. With no anchor the range starts at 1, and an
// anchor past the last item starts at the last item, 6; either becomes the new anchor. A
// single-selection list leaves the anchor at 2, and a header-band hit sets current and anchor to
// -1.
INSTANTIATE_TEST_SUITE_P(
    Rules, ClickSelectTest,
    ::testing::Values(
        ClickCase{"ctrl on a selected item", 1, {2, 4, 5}, 5, kControlClick, 4, false, {2, 5}, 5, 5},
        ClickCase{"ctrl on an unselected item", 1, {2}, 2, kControlClick, 4, false, {2, 4}, 4, 4},
        ClickCase{"ctrl on the only selected item", 1, {3}, 3, kControlClick, 3, false, {}, 3, 3},
        ClickCase{"shift down from the anchor", 1, {2}, 2, kShiftClick, 5, false, {5, 2, 3, 4}, 5, 2},
        ClickCase{"shift up from the anchor", 1, {5}, 5, kShiftClick, 2, false, {2, 5, 4, 3}, 2, 5},
        ClickCase{"shift on the anchor", 1, {3}, 3, kShiftClick, 3, false, {3}, 3, 3},
        ClickCase{"shift with no anchor", 1, {}, 0, kShiftClick, 3, false, {3, 1, 2}, 3, 1},
        ClickCase{"shift with an anchor past the last item", 1, {}, 9, kShiftClick, 4, false, {4, 6, 5}, 4, 6},
        ClickCase{"ctrl and shift count as a plain click", 1, {2, 4}, 4, MK_LBUTTON | MK_CONTROL | MK_SHIFT, 5, false,
                  {5}, 5, 5},
        ClickCase{"plain click on another item", 1, {2, 4}, 4, MK_LBUTTON, 1, false, {1}, 1, 1},
        ClickCase{"plain click on the current item", 1, {2, 4}, 4, MK_LBUTTON, 4, false, {2, 4}, 4, 4},
        ClickCase{"plain click on empty space", 1, {2, 4}, 4, MK_LBUTTON, 0, false, {}, 0, 0},
        ClickCase{"plain click on the vertical bar", 1, {2, 4}, 4, MK_LBUTTON, 0, true, {2, 4}, 0, 0},
        ClickCase{"plain click on the header band", 1, {2}, 2, MK_LBUTTON, -1, false, {}, -1, -1},
        ClickCase{"single: another item", 0, {2}, 2, MK_LBUTTON, 5, false, {5}, 5, 2},
        ClickCase{"single: empty space", 0, {2}, 2, kControlClick, 0, false, {}, 0, 2},
        ClickCase{"single: a hit past the last item counts as none", 0, {2}, 2, MK_LBUTTON, 9, false, {}, 0, 2}));

TEST_F(ListModelTest, CtrlDeselectRepaintsTheClickedAndTheNewCurrentItem) {
    MakeDetail(5);
    list.SelectItem(2);
    list.SelectItem(4);
    view.Take();
    list.ClickSelect(kControlClick, 4);
    // The clicked item 4 is repainted deselected, then 2, the new current item.
    EXPECT_EQ(view.Take(), (Calls{"repaint 4", "repaint 2"}));
    // With CurrentRowHeight differing from RowHeight's 26, moving the current item changes the
    // layout, so a full refresh replaces the repaints.
    list.CurrentRowHeight = 40;  // the current row has a height of its own: lay out again
    list.ClickSelect(kControlClick, 3);
    EXPECT_EQ(view.Take(), Calls{"refresh"});
}

TEST_F(ListModelTest, PlainClickRepaints) {
    MakeDetail(4);
    list.SelectItem(1);
    view.Take();
    list.ClickSelect(MK_LBUTTON, 3);
    // Plain clicks ask for a redraw unless one is pending; a shift click refreshes the list.
    EXPECT_EQ(view.Take(), Calls{"redraw unless pending"});
    list.PreviousItem = list.CurrentItem;  // as the message handler does after the rule
    list.ClickSelect(MK_LBUTTON, 0);
    EXPECT_EQ(view.Take(), Calls{"redraw unless pending"});
    list.ClickSelect(kShiftClick, 2);
    EXPECT_EQ(view.Take(), Calls{"refresh"});
}

TEST_F(ListModelTest, TileMarkShowsUntilTheTileIsPainted) {
    MakeTiles(3);
    list.MultiSelect = 0;
    // CurrentTileMark is set to 1 here, and each click must still leave the clicked tile's Marked
    // at 0 after its repaint.
    list.CurrentTileMark = 1;
    list.ClickSelect(MK_LBUTTON, 2);
    EXPECT_EQ(view.Take(), Calls{"repaint 2"});
    EXPECT_EQ(list.Item(2)->Marked, 0);
    list.PreviousItem = 2;
    list.ClickSelect(MK_LBUTTON, 2);  // the same tile again: the mark is painted, then cleared
    EXPECT_EQ(view.Take(), Calls{"repaint 2"});
    EXPECT_EQ(list.Item(2)->Marked, 0);
}

// ---- Arrow keys -----------------------------------------------------------------------------------

TEST_F(ListModelTest, ArrowKeysMoveTheSelectionWithTheCurrentItem) {
    MakeDetail(3);
    list.SelectItem(1);
    view.Take();
    // With one item selected, Down moves both the current item and the selection to item 2 and
    // redraws.
    list.OnArrowKey(VK_DOWN);
    EXPECT_EQ(list.CurrentItem, 2);
    EXPECT_EQ(list.PreviousItem, 2);
    EXPECT_EQ(list.Selection, Items{2});
    ExpectSelectionInStep();
    EXPECT_EQ(view.Take(), Calls{"redraw"});
    list.OnArrowKey(VK_DOWN);
    list.OnArrowKey(VK_DOWN);
    // Down at the last item stays on item 3.
    EXPECT_EQ(list.CurrentItem, 3);
    list.OnArrowKey(VK_RIGHT);
    EXPECT_EQ(list.CurrentItem, 3) << "no left and right in rows";
    list.OnArrowKey(VK_UP);
    EXPECT_EQ(list.Selection, Items{2});
    ExpectSelectionInStep();
}

struct ArrowCase {
    WPARAM key;
    int expected;
};

void PrintTo(const ArrowCase& c, std::ostream* os) { *os << "key " << c.key; }

class TileArrowTest : public ListModelTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(TileArrowTest, MovesByTileOrRow) {
    MakeTiles(6);
    // Six tiles in two rows of three, starting from tile 2.
    list.ItemsPerRow = 3;
    list.SelectItem(2);
    view.Take();
    list.OnArrowKey(GetParam().key);
    EXPECT_EQ(list.CurrentItem, GetParam().expected);
    EXPECT_EQ(list.Selection, Items{GetParam().expected});
    EXPECT_EQ(view.Take(), (Calls{"repaint 2", "repaint " + std::to_string(GetParam().expected)}));
}

// Down moves one row (2 + 3 = 5), Left and Right move one tile, and Up from the top row ends on
// tile 1; each repaints the old tile, then the new one.
INSTANTIATE_TEST_SUITE_P(Keys, TileArrowTest,
                         ::testing::Values(ArrowCase{VK_UP, 1}, ArrowCase{VK_DOWN, 5}, ArrowCase{VK_LEFT, 1},
                                           ArrowCase{VK_RIGHT, 3}));

}  // namespace
