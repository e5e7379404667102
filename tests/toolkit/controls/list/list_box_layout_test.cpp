// The list control's layouts: the detail view's rows, bars and visible range, taller current
// rows, items scrolled into view, the tile grid and its gap, and the bar positions after the
// content shrank.
#include <gtest/gtest.h>

#include "tests/toolkit/controls/list/generic_list_fixture.h"

namespace {

using namespace toolkit;

// Every test here starts from the same 20-item list. The numbers follow from it: the bar's page is
// 160 − 20 − 1 = 139, its range is 20 × 26 − 139 = 381, and a row's top is 20 + (item − 1) × 26 −
// (position − 1).
class DetailLayoutTest : public GenericListTest {
protected:
    // The worked example: 160 high, header 20, rows 26, a 12-px bar, 20 items.
    void SetUp() override {
        GenericListTest::SetUp();
        ASSERT_GT(MakeDetail({.height = 160}, 20), 0);
    }
    // The bar at position, as a drag of it would leave the list.
    void ScrollTo(int position) {
        // Notify is passed the position read back from the bar rather than the requested one, as a
        // drag would report it.
        list_.VScrollBar().Position(position);
        list_.Notify(list_.VScrollBar().Position());
    }
    float RowY(int item) { return list_.Item(item)->Rect.Y; }
};

TEST_F(DetailLayoutTest, TheWorkedExample) {
    // The 139 px show five whole rows and part of a sixth, and VisibleRows counts all six.
    EXPECT_EQ(list_.VisibleRows, 6);
    EXPECT_EQ(list_.VScrollShown, 1);
    EXPECT_EQ(list_.VScrollBar().PageStep(), 139);
    EXPECT_EQ(list_.VScrollBar().GetMaximum(), 381);
    EXPECT_EQ(list_.VScrollBar().SmallStep(), 26);
    EXPECT_EQ(list_.VScrollBar().WheelStep(), 26);
    EXPECT_EQ(list_.FirstVisible, 1);
    EXPECT_FLOAT_EQ(RowY(1), 20.0f);
    EXPECT_FLOAT_EQ(RowY(2), 46.0f);

    // Position 53 moves the picture by 52 px, exactly two rows, so row 3 is first and lands right
    // under the header at 20 + 52 − 52.
    ScrollTo(53);
    EXPECT_EQ(list_.FirstVisible, 3);
    EXPECT_FLOAT_EQ(RowY(3), 20.0f);
    EXPECT_EQ(list_.VScrollPos, 53);
    // Rows that left the view have no place.
    EXPECT_FLOAT_EQ(list_.Item(1)->Rect.Width, 0.0f);
}

TEST_F(DetailLayoutTest, TheSingleRowFormPlacesOneRowWhereverTheViewIs) {
    GenericListBox plain;
    // With the header hidden and 40 items the bar shows. LayoutDetail(30) places row 30 by its
    // place in the whole list, 29 × 26 = 754 at the bar's top, and leaves FirstVisible alone.
    ASSERT_GT(plain.CreateDetailView({.parent = host_, .height = 160, .headerShown = 0}), 0);
    for (int i = 0; i < 40; ++i) plain.InsertItem(-1, {.text = Name(i)});
    ASSERT_EQ(plain.VScrollShown, 1);
    const int first = plain.FirstVisible;
    plain.LayoutDetail(30);
    EXPECT_FLOAT_EQ(plain.Item(30)->Rect.Y, 754.0f);
    EXPECT_EQ(plain.FirstVisible, first) << "the visible range stays";

    GenericListBox tall;
    ASSERT_GT(tall.CreateDetailView({.parent = host_, .height = 1100, .headerShown = 0}), 0);
    for (int i = 0; i < 40; ++i) tall.InsertItem(-1, {.text = Name(i)});
    ASSERT_EQ(tall.VScrollShown, 0);
    // Without a bar, since 1100 px hold every row, the same row lands one pixel lower, at 755.
    tall.LayoutDetail(30);
    EXPECT_FLOAT_EQ(tall.Item(30)->Rect.Y, 755.0f);
}

TEST_F(GenericListTest, ATallerCurrentRowPushesTheRowsBelowIt) {
    ASSERT_GT(MakeDetail({.height = 160, .currentRowHeight = 40}, 20), 0);
    ASSERT_EQ(list_.VScrollBar().GetMaximum(), 381);
    // A 40-px current row adds 40 − 26 = 14 to the range and moves row 3 from 72 to 46 + 40 = 86.
    list_.SelectItem(2);
    list_.Refresh();
    EXPECT_FLOAT_EQ(list_.Item(2)->Rect.Height, 40.0f);
    EXPECT_FLOAT_EQ(list_.Item(3)->Rect.Y, 46.0f + 40.0f);
    EXPECT_EQ(list_.VScrollBar().GetMaximum(), 381 + 14);

    // The current row first in the pass adds nothing to the range.
    list_.SelectItem(1);
    list_.Refresh();
    EXPECT_FLOAT_EQ(list_.Item(1)->Rect.Height, 40.0f);
    EXPECT_EQ(list_.VScrollBar().GetMaximum(), 381);
}

TEST_F(DetailLayoutTest, EnsureItemVisibleScrollsOnlyWhollyHiddenItems) {
    // At position 1, row 6 spans 150 to 176. It is cut by the bottom edge at 160 but not hidden,
    // so the bar stays.
    ASSERT_EQ(list_.EnsureItemVisible(6), 1);
    EXPECT_EQ(list_.VScrollBar().Position(), 1) << "a partly visible item stays";

    // Row 7 starts at 176, wholly below the view. Position 63 moves the picture by 62, which puts
    // row 7 at 20 + 156 − 62 = 114.
    ASSERT_EQ(list_.EnsureItemVisible(7), 1);
    EXPECT_EQ(list_.VScrollBar().Position(), 63);
    EXPECT_FLOAT_EQ(RowY(7), 114.0f);

    // Row 1 lies above the view, so the bar goes back to its top, 1.
    ASSERT_EQ(list_.EnsureItemVisible(1), 1);
    EXPECT_EQ(list_.VScrollBar().Position(), 1);
    EXPECT_FLOAT_EQ(RowY(1), 20.0f);
}

TEST_F(DetailLayoutTest, DeletingItemsWhileScrolledDownHoldsTheBarInTheNewRange) {
    ScrollTo(381);
    ASSERT_EQ(list_.VScrollBar().Position(), 381);
    // DeleteItem(GetItemCount()) removes the last item each time, leaving eight.
    for (int i = 0; i < 12; ++i) list_.DeleteItem(list_.GetItemCount());
    // 8 items: 208 - 139 = 69.
    EXPECT_EQ(list_.VScrollBar().GetMaximum(), 69);
    // The position follows the new maximum, so row 8 lands at 20 + 182 − 68 = 134 and ends at 160.
    EXPECT_EQ(list_.VScrollBar().Position(), 69);
    EXPECT_EQ(list_.LastVisible, 8);
    EXPECT_LT(list_.Item(8)->Rect.Y + list_.Item(8)->Rect.Height, 161.0f) << "no empty space below the last row";

    // An empty list returns the bar to 1 and hides it.
    list_.ClearItems();
    EXPECT_EQ(list_.VScrollBar().Position(), 1);
    EXPECT_EQ(list_.VScrollShown, 0);
    EXPECT_EQ(list_.VScrollBar().GetVisibleFlag(), 0);
}

TEST_F(GenericListTest, WideColumnsShowTheHorizontalBar) {
    ASSERT_GT(MakeDetail({}, 2), 0);
    list_.InsertColumn({.width = 100});
    // 100 + 99 = 199 px of columns fill the inside exactly.
    list_.SetColumnWidth(1, 99);
    EXPECT_EQ(list_.HScrollShown, 0) << "exactly as wide as the list";
    list_.SetColumnWidth(1, 101);
    EXPECT_EQ(list_.HScrollShown, 1);
    EXPECT_EQ(list_.HScrollBar().GetVisibleFlag(), 1);
    // 201 px of columns against the 199-px inside give a range of 201 − 199 = 2.
    EXPECT_EQ(list_.HScrollBar().GetMaximum(), 201 - (200 - 1));
    EXPECT_EQ(list_.IsContentWider(), 1);
    // IsContentWider is not the bar's test: at a total of 200 it still reports 0.
    list_.SetColumnWidth(1, 100);
    EXPECT_EQ(list_.IsContentWider(), 0) << "equal is not wider";
}

// ---- Tiles ----------------------------------------------------------------------------------------

TEST_F(GenericListTest, TheTileGridSpreadsItsGap) {
    ASSERT_GT(MakeTiles({.width = 260, .height = 300}, 6), 0);
    EXPECT_EQ(list_.ItemsPerRow, 3);
    EXPECT_FLOAT_EQ(list_.TileGapX, 4.0f);
    EXPECT_EQ(list_.TileRowCount, 2);
    // A seventh item in a three-wide grid opens a third row.
    AddItem("seventh");
    EXPECT_EQ(list_.TileRowCount, 3);

    list_.SetRowOptions(3, 1.0f, 0);
    list_.Refresh();
    EXPECT_FLOAT_EQ(list_.TileGapX, 1.0f);
    list_.SetRowOptions(3, 1.0f, 1);
    list_.Refresh();
    EXPECT_FLOAT_EQ(list_.TileGapX, 7.0f);
}

TEST_F(GenericListTest, TilesFollowTheBar) {
    ASSERT_GT(MakeTiles({.width = 260, .height = 100}, 12), 0);
    ASSERT_EQ(list_.VScrollShown, 1);
    ASSERT_EQ(list_.VScrollBar().GetVisibleFlag(), 1);
    const float top = list_.Item(4)->Rect.Y;
    // Position 40 shifts every tile up by 39 px, the same position − 1 rule as the detail rows.
    list_.VScrollBar().Position(40);
    list_.Notify(40);
    EXPECT_FLOAT_EQ(list_.Item(4)->Rect.Y, top - 39.0f);

    // Item 6 is the third tile of the second row, so its left is the 10-px start plus two 78-px
    // pitches (a 74-px tile and the 4-px gap).
    list_.PlaceTiles(6);
    EXPECT_FLOAT_EQ(list_.Item(6)->Rect.X, 10.0f + 2 * 78.0f);
    EXPECT_FLOAT_EQ(list_.Item(6)->Rect.Y, 5.0f + 75.0f - 40.0f);
}

TEST_F(GenericListTest, ArrowKeysMoveThroughTheTileGrid) {
    ASSERT_GT(MakeTiles({.width = 260, .height = 300}, 7), 0);
    const struct {
        WPARAM key;
        int expected;
    } cases[] = {{VK_UP, 1}, {VK_DOWN, 5}, {VK_LEFT, 1}, {VK_RIGHT, 3}};
    for (const auto& c : cases) {
        // Each key starts from a selection of just item 2.
        list_.ClearSelection();
        list_.SelectItem(2);
        Send(WM_KEYDOWN, c.key);
        EXPECT_EQ(list_.CurrentItem, c.expected) << "key " << c.key;
        EXPECT_EQ(list_.Selection, std::vector<int>{c.expected});
    }
}

}  // namespace
