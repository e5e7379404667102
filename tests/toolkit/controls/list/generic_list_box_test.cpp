// The list control's creation: both creates with their defaults and member bars, what a second
// create and a create on a plain window do, and how the stored item numbers hold up when the
// window's messages arrive after items were deleted.
#include <gtest/gtest.h>

#include <memory>

#include "tests/drawing/picture_bytes.h"
#include "tests/support/gui_support.h"
#include "tests/toolkit/controls/list/generic_list_fixture.h"

namespace {

using namespace toolkit;

TEST_F(GenericListTest, ADetailListTakesItsDefaults) {
    // MakeDetail fills in only the parent, so every value checked below is the list's own default.
    const int id = MakeDetail({});
    ASSERT_GT(id, 0);
    EXPECT_EQ(GetControlKind(host_, id), kKindDetailListBox);
    EXPECT_EQ(list_.ViewMode, kDetailView);
    // The default size is 200 x 100, with rows 26 high under a 20-high header.
    EXPECT_EQ(list_.Width(), 200);
    EXPECT_EQ(list_.Height(), 100);
    EXPECT_EQ(list_.RowHeight, 26);
    EXPECT_EQ(list_.CurrentRowHeight, 26);
    EXPECT_EQ(list_.HeaderShown, 1);
    EXPECT_EQ(list_.HeaderHeight, 20);
    EXPECT_EQ(list_.MarginX, 1);
    EXPECT_EQ(list_.MarginY, 1);
    EXPECT_EQ(list_.ListAlpha, 240);
    EXPECT_EQ(list_.HoverColour, 0xDDCA22);
    EXPECT_EQ(list_.HoverAlpha, 30);
    EXPECT_EQ(list_.SelectColour, 0xDDCA22);
    EXPECT_EQ(list_.SelectAlpha, 60);
    EXPECT_EQ(list_.HeaderColour, 0xDDCA22);
    EXPECT_EQ(list_.HeaderAlpha, 100);
    EXPECT_EQ(list_.MultiSelect, 1);
    EXPECT_EQ(list_.BorderShown, 1);
    EXPECT_EQ(list_.HoverHighlight, 1);
    EXPECT_EQ(list_.CellVerticalAlign, 1);
    EXPECT_EQ(list_.ColumnsResizable, 1);
    // The back colour defaults to the system button-face colour, both in the field and through the
    // accessor.
    EXPECT_EQ(list_.BackColour, static_cast<int>(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(list_.BackColor(), static_cast<int>(GetSysColor(COLOR_BTNFACE)));
    // The item cursor is the toolkit's hand cursor.
    EXPECT_EQ(list_.ItemCursor(), Toolkit().HandCursor);
    EXPECT_EQ(list_.ParentWindow(), host_);

    // The state after the create's layout: the lone column spans the list, the vertical bar
    // sits at the right edge, 12 wide, down to the bottom margin; both bars hidden.
    ASSERT_EQ(list_.GetColumnCount(), 1);
    // 197 while the bar is hidden. The bar-shown test below expects 197 - 12, taking off the bar's
    // width.
    EXPECT_EQ(list_.GetColumnWidth(1), 197);
    LayeredVScrollBar& v = list_.VScrollBar();
    LayeredHScrollBar& h = list_.HScrollBar();
    // The list's member bars are registered after it and name the list as their container.
    ASSERT_GT(v.GetControlId(), id);
    ASSERT_GT(h.GetControlId(), id);
    EXPECT_EQ(v.GetContainerId(), id);
    EXPECT_EQ(h.GetContainerId(), id);
    // 2 + 97 = 99, one short of the 100 height, matching the bottom margin of 1. The right edge is
    // 186 + 12 = 198.
    EXPECT_EQ(v.Left(), 186);
    EXPECT_EQ(v.Top(), 2);
    EXPECT_EQ(v.Width(), 12);
    EXPECT_EQ(v.Height(), 97);
    // 88 + 12 = 100, so the horizontal bar's bottom is the list's bottom.
    EXPECT_EQ(h.Top(), 88);
    EXPECT_EQ(h.Height(), 12);
    // With no items, both bars stay hidden.
    EXPECT_EQ(v.GetVisibleFlag(), 0);
    EXPECT_EQ(h.GetVisibleFlag(), 0);
    EXPECT_EQ(v.GetArrowSize(), 15);
    EXPECT_EQ(list_.VScrollShown, 0);
    EXPECT_EQ(list_.HScrollShown, 0);
    // The member bars take exactly the entries after the list's own.
    EXPECT_EQ(h.GetControlId(), id + 1);
    EXPECT_EQ(v.GetControlId(), id + 2);
    // One tooltip tool over the list.
    EXPECT_EQ(list_.ToolTip().GetToolCount(), 1);
}

TEST_F(GenericListTest, ATileListTakesItsDefaults) {
    const int id = MakeTiles({});
    ASSERT_GT(id, 0);
    EXPECT_EQ(GetControlKind(host_, id), kKindTileListBox);
    EXPECT_EQ(list_.ViewMode, kTileView);
    // The tile view uses 74 x 74 tiles with 44 x 44 pictures and wider margins (10, 5) than the
    // detail view.
    EXPECT_EQ(list_.TileWidth, 74);
    EXPECT_EQ(list_.TileHeight, 74);
    EXPECT_EQ(list_.TilePictureWidth, 44);
    EXPECT_EQ(list_.TilePictureHeight, 44);
    EXPECT_FLOAT_EQ(list_.TileGapY, 1.0f);
    EXPECT_EQ(list_.MarginX, 10);
    EXPECT_EQ(list_.MarginY, 5);
    // The tile view has no columns, and InsertColumn refuses with 0.
    EXPECT_EQ(list_.GetColumnCount(), 0);
    EXPECT_EQ(list_.InsertColumn({}), 0);
    // 184, two pixels left of the detail view's bar.
    EXPECT_EQ(list_.VScrollBar().Left(), 184);
    EXPECT_EQ(list_.VScrollBar().GetVisibleFlag(), 0);
    // With no horizontal bar, the vertical bar takes id + 1.
    EXPECT_FALSE(list_.HScrollBar().IsCreated()) << "the tile view has no horizontal bar";
    EXPECT_EQ(list_.VScrollBar().GetControlId(), id + 1);
}

TEST_F(GenericListTest, OptionsReachTheBarsAndTheHeader) {
    drawing::SkinImage skin;
    ASSERT_TRUE(skin.Load(MakeFilledPicture(12, 12, 0xFF336699)));
    // A 10-thick bar at 188 keeps its right edge at 198 (188 + 10), the same as the default 186 +
    // 12.
    MakeDetail({.headerShown = 0, .skin = &skin, .headerHeight = 30, .barThickness = 10, .barArrows = 0});
    EXPECT_EQ(list_.HeaderShown, 0);
    // With the header hidden, the given height of 30 is dropped to 0.
    EXPECT_EQ(list_.HeaderHeight, 0) << "kept only with the header shown";
    // Passing a skin pointer sets SkinGiven.
    EXPECT_EQ(list_.SkinGiven, 1);
    // barArrows 0 gives both bars an arrow size of 0.
    EXPECT_EQ(list_.VScrollBar().GetArrowSize(), 0);
    EXPECT_EQ(list_.HScrollBar().GetArrowSize(), 0);
    EXPECT_EQ(list_.VScrollBar().Width(), 10);
    EXPECT_EQ(list_.HScrollBar().Height(), 10);
    EXPECT_EQ(list_.VScrollBar().Left(), 188);
}

TEST_F(GenericListTest, ASecondCreateChangesNothing) {
    const int id = MakeDetail({.rowHeight = 30});
    ASSERT_GT(id, 0);
    // Both create calls on a created list return 0 and keep the first row height, view and id.
    EXPECT_EQ(list_.CreateDetailView({.parent = host_, .rowHeight = 40}), 0);
    EXPECT_EQ(list_.CreateTileView({.parent = host_}), 0);
    EXPECT_EQ(list_.RowHeight, 30);
    EXPECT_EQ(list_.ViewMode, kDetailView);
    EXPECT_EQ(list_.GetControlId(), id);
}

TEST_F(GenericListTest, ACreateOnAPlainWindowFailsForGood) {
    sbtest::PlainWindow plain;
    GenericListBox list;
    // A plain window is no toolkit host, so the create returns 0 and the id stays 0.
    EXPECT_EQ(list.CreateDetailView({.parent = plain}), 0);
    EXPECT_EQ(list.GetControlId(), 0);
    // The retry on a real host still returns 0; per the message, the parent set by the failed call
    // stays.
    EXPECT_EQ(list.CreateDetailView({.parent = host_}), 0) << "the parent stays set after a failed create";
    GenericListBox tiles;
    // A null parent fails the tile create too.
    EXPECT_EQ(tiles.CreateTileView({.parent = nullptr}), 0);
}

TEST_F(GenericListTest, TheLoneColumnMakesRoomForTheBar) {
    // Ten 26-high rows cannot fit a 100-high list, so the vertical bar shows.
    MakeDetail({}, 10);
    EXPECT_EQ(list_.VScrollShown, 1);
    EXPECT_EQ(list_.VScrollBar().GetVisibleFlag(), 1);
    list_.Refresh();
    // After Refresh the lone column gives up the bar's 12 pixels: 197 - 12 = 185.
    EXPECT_EQ(list_.GetColumnWidth(1), 197 - 12);
}

TEST_F(GenericListTest, DeletingTheHotAndCurrentItemsLeavesNothingOutOfRange) {
    MakeDetail({.height = 200}, 6);
    // Item 5 becomes current, and the mouse then makes it hot.
    ASSERT_EQ(list_.SelectItem(5), 1);
    const RECT five = list_.GetItemRect(5);
    Mouse(WM_MOUSEMOVE, HostX(20), HostY(five.top + 5));
    ASSERT_EQ(list_.HotItem, 5);
    ASSERT_EQ(list_.CurrentItem, 5);

    // Deleting item 3 moves the later items up by one, so the stored numbers 5 become 4.
    ASSERT_EQ(list_.DeleteItem(3), 1);
    EXPECT_EQ(list_.HotItem, 4);
    EXPECT_EQ(list_.LastHotItem, 4);
    EXPECT_EQ(list_.CurrentItem, 4);
    Mouse(WM_MOUSEMOVE, HostX(20), HostY(list_.GetItemRect(5).top + 5));
    EXPECT_EQ(list_.HotItem, 5);
    // The first Down moves current from 4 to 5. The second stays at 5, the last of five items.
    Send(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(list_.CurrentItem, 5);
    Send(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(list_.CurrentItem, 5) << "the last item stays current";

    ASSERT_EQ(list_.DeleteItem(5), 1);
    // Deleting the item both numbers were on resets them to 0 rather than leaving 5 past the four
    // items left.
    EXPECT_EQ(list_.CurrentItem, 0);
    EXPECT_EQ(list_.HotItem, 0);
    Send(WM_KEYDOWN, VK_DOWN);
    // List y 150 lies below the four remaining rows if rows start under the 20-high header (20 + 4
    // x 26 = 124), so the move finds no item.
    Mouse(WM_MOUSEMOVE, HostX(20), HostY(150));
    Send(WM_MOUSELEAVE);
    EXPECT_EQ(list_.CurrentItem, 0);
    // The last visible row never points past the item count.
    EXPECT_LE(list_.LastVisible, list_.GetItemCount());
}

TEST_F(GenericListTest, AListNeverCreatedWorksOnItsDataQuietly) {
    sbtest::RecordedNotices notices;
    auto list = std::make_unique<GenericListBox>();
    // Without a window, the calls still work on the item data: InsertItem(-1) appends item 1, and
    // SelectItem(1) succeeds.
    EXPECT_EQ(list->InsertItem(-1, {.text = "kept"}), 1);
    EXPECT_EQ(list->AddPicture(MakeFilledPicture(4, 4, 0xFF00FF00), POINT{1, 1}), 1);
    // Refresh returns 0 when there is no window to draw.
    EXPECT_EQ(list->Refresh(), 0);
    EXPECT_EQ(list->SelectItem(1), 1);
    // None of these calls records a notice, and destroying the list with reset must not either.
    EXPECT_TRUE(notices.texts.empty());
    list.reset();
}

}  // namespace
