/*
 * Drives the list model's property setters, in-place cell editing and run-time reset through
 * ListModelTest. Its view records each request as a string, which view.Take() returns and clears.
 * Each setter is checked for what it stores on the item or its Cells, for its return value on good
 * and bad items and columns, and for the redraw, single-row repaint or editor call it leaves in
 * the record. MakeDetail and MakeTiles rebuild the list in one view mode, so a test can try both.
 * One test holds the view's lock on another thread to show which setters drop their repaint while
 * it is held.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "tests/toolkit/controls/list/list_model_fixture.h"
#include "toolkit/controls/base/control_lock.h"

using namespace toolkit;

namespace {

// ---- Cell colours, fonts, back pictures -----------------------------------------------------------

TEST_F(ListModelTest, CellColoursForTheWholeItemOrOneCell) {
    MakeDetail(3, 3);
    // The item's text colour before the change, kept to show that a back-colour change leaves it
    // alone.
    const int text = list.Item(3)->ItemTextColour;
    // Without a column the colour goes to the whole item, its row colour and every cell, and the
    // whole list is redrawn.
    ASSERT_EQ(list.SetCellColours(3, {.backColour = 0x00FF00}), 1);
    EXPECT_EQ(view.Take(), Calls{"redraw"});
    EXPECT_EQ(list.Item(3)->RowColour, 0x00FF00);
    for (const ListCell& cell : list.Item(3)->Cells) {
        EXPECT_EQ(cell.CellBackColour, 0x00FF00);
        EXPECT_EQ(cell.CellTextColour, text) << "the other colours stay";
    }
    EXPECT_EQ(list.Item(2)->RowColour, -1);
    // Column 2 is Cells[0], so three columns give two cells. A change to a single cell repaints
    // only its row.
    ASSERT_EQ(list.SetCellColours(3, {.column = 2, .textColour = 0xFF, .backAlpha = 9, .subTextColour = 0x01}), 1);
    EXPECT_EQ(view.Take(), Calls{"repaint 3"});
    EXPECT_EQ(list.Item(3)->Cells[0].CellTextColour, 0xFF);
    EXPECT_EQ(list.Item(3)->Cells[0].CellBackAlpha, 9);
    EXPECT_EQ(list.Item(3)->Cells[1].CellTextColour, text);
    // Column 4 and item 4 lie outside a 3 × 3 list, so both return 0 and record nothing.
    EXPECT_EQ(list.SetCellColours(3, {.column = 4, .textColour = 0xFF}), 0);
    EXPECT_EQ(list.SetCellColours(4, {.textColour = 0xFF}), 0);
    EXPECT_EQ(view.Take(), Calls{});
}

TEST_F(ListModelTest, CellColoursRepaintOnlyWithTheLock) {
    MakeDetail(1);
    CRITICAL_SECTION lock;
    InitializeCriticalSection(&lock);
    view.lock = &lock;
    std::thread holder;
    HANDLE held = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The other thread holds the lock until `release` is set. `held` tells the test the lock is
    // taken, so the calls below all run while it is held.
    holder = std::thread([&] {
        EnterCriticalSection(&lock);
        SetEvent(held);
        WaitForSingleObject(release, INFINITE);
        LeaveCriticalSection(&lock);
    });
    WaitForSingleObject(held, INFINITE);
    EXPECT_EQ(list.SetCellColours(1, {.textColour = 0x12}), 1);
    EXPECT_EQ(list.SetCellFont(1, {.size = 20}), 1) << "the font setter takes no lock";
    EXPECT_EQ(list.SetCellProgress(1, 1, 5), 1);
    // The colour and progress setters still store their values and return 1, but drop their
    // repaint while the lock is taken. The one redraw comes from the font setter.
    EXPECT_EQ(view.Take(), Calls{"redraw"});
    EXPECT_EQ(list.Item(1)->ItemTextColour, 0x12);
    SetEvent(release);
    // The thread leaves the lock before the join, and the lock is deleted only after the join.
    holder.join();
    CloseHandle(held);
    CloseHandle(release);
    DeleteCriticalSection(&lock);
}

TEST_F(ListModelTest, CellFonts) {
    MakeDetail(2, 2);
    // A whole-item font change sets the face, glow and text colour on the item and on its cells.
    // The size, not given, stays at 12.
    ASSERT_EQ(list.SetCellFont(2, {.face = "黑体", .glowColour = 0xB26600, .textColour = 0x0000FF}), 1);
    EXPECT_EQ(view.Take(), Calls{"redraw"});
    EXPECT_EQ(list.Item(2)->FontFace, "黑体");
    EXPECT_EQ(list.Item(2)->GlowColour, 0xB26600);
    EXPECT_EQ(list.Item(2)->ItemTextColour, 0x0000FF);
    EXPECT_EQ(list.Item(2)->Cells[0].FontFace, "黑体");
    EXPECT_EQ(list.Item(2)->Cells[0].CellTextColour, 0x0000FF);
    EXPECT_EQ(list.Item(2)->FontSize, 12) << "kept";
    // With a column and repaint 0, only Cells[0] gets size 16, and nothing is recorded.
    ASSERT_EQ(list.SetCellFont(2, {.column = 2, .size = 16, .repaint = 0}), 1);
    EXPECT_EQ(list.Item(2)->Cells[0].FontSize, 16);
    EXPECT_EQ(list.Item(2)->FontSize, 12);
    EXPECT_EQ(view.Take(), Calls{});
    // Column 3 does not exist in a two-column list.
    EXPECT_EQ(list.SetCellFont(2, {.column = 3, .size = 16}), 0);
}

TEST_F(ListModelTest, CellBackPictures) {
    MakeDetail(1, 2);
    EXPECT_EQ(list.SetCellBackPicture(1, 2, drawing::Bytes{1, 2, 3}, 3), 1);
    EXPECT_EQ(list.Item(1)->Cells[0].BackPicture, (drawing::Bytes{1, 2, 3}));
    EXPECT_EQ(list.Item(1)->Cells[0].BackPictureMode, 3);
    EXPECT_EQ(view.Take(), Calls{"redraw"});
    // Columns 0 and 3 lie outside a two-column list.
    EXPECT_EQ(list.SetCellBackPicture(1, 0, drawing::Bytes{1}), 0);
    EXPECT_EQ(list.SetCellBackPicture(1, 3, drawing::Bytes{1}), 0);
    // Column 1 with empty bytes is accepted, and repaint 0 keeps the record empty.
    EXPECT_EQ(list.SetCellBackPicture(1, 1, drawing::Bytes{}, std::nullopt, 0), 1);
    EXPECT_EQ(view.Take(), Calls{});
}

// ---- Small properties -----------------------------------------------------------------------------

TEST_F(ListModelTest, OverlayPicturesAreReplacedOnlyWithinTheList) {
    MakeDetail();
    // AddPicture returns the new count, which is the picture's 1-based number.
    EXPECT_EQ(list.AddPicture(drawing::Bytes{1}, POINT{1, 2}), 1);
    EXPECT_EQ(list.AddPicture(drawing::Bytes{2}, POINT{3, 4}), 2);
    // ReplacePicture takes that 1-based number, so 2 is Pictures[1].
    EXPECT_EQ(list.ReplacePicture(drawing::Bytes{9}, 2, POINT{7, 8}), 1);
    EXPECT_EQ(list.Pictures[1], drawing::Bytes{9});
    EXPECT_EQ(list.OverlayPositions[1].x, 7);
    // 0, −1 and 3 lie outside two pictures and change nothing.
    for (int index : {0, -1, 3}) {
        EXPECT_EQ(list.ReplacePicture(drawing::Bytes{5}, index), 0) << index;
    }
    EXPECT_EQ(list.Pictures, (std::vector<drawing::Bytes>{{1}, {9}}));
}

TEST_F(ListModelTest, RowColourOfABadItem) {
    MakeDetail(2);
    // Given a colour, the call returns it; without one, it returns the item's stored colour.
    EXPECT_EQ(list.SetRowColour(2, 0x0000FF), 0x0000FF);
    EXPECT_EQ(list.SetRowColour(2), 0x0000FF);
    // Items 0, −3 and 3 are refused with 0, and no item's colour changes.
    EXPECT_EQ(list.SetRowColour(0, 0x00FF00), 0);
    EXPECT_EQ(list.SetRowColour(-3, 0x00FF00), 0);
    EXPECT_EQ(list.SetRowColour(3, 0x00FF00), 0);
    EXPECT_EQ(list.Item(1)->RowColour, -1);
}

TEST_F(ListModelTest, RowOptionsTellPositiveFromNegativeZero) {
    MakeTiles();
    // A positive zero gap is stored as 1.0, and the first argument is kept as TileGapAdjust.
    EXPECT_EQ(list.SetRowOptions(3, 0.0f, 1), 1);
    EXPECT_EQ(list.TileGapY, 1.0f);
    EXPECT_EQ(list.TileGapAdjust, 3);
    // Negative zero is kept as given, sign included, unlike positive zero.
    list.SetRowOptions(0, -0.0f, 0);
    EXPECT_EQ(list.TileGapY, 0.0f);
    EXPECT_TRUE(std::signbit(list.TileGapY));
    list.SetRowOptions(0, 2.5f, 0);
    EXPECT_EQ(list.TileGapY, 2.5f);
}

TEST_F(ListModelTest, SmallPropertySetters) {
    MakeDetail(1, 2);
    // Without an argument the hit option becomes 1, and in detail view the call reports success.
    EXPECT_EQ(list.SetDetailHitOption(), 1);
    EXPECT_EQ(list.ItemCursorShown, 1);
    EXPECT_EQ(list.SetDetailHitOption(0), 1);
    EXPECT_EQ(list.ItemCursorShown, 0);
    EXPECT_EQ(list.SetMessageHook([](std::intptr_t) {}, 1), 1);
    EXPECT_TRUE(list.MessageHookRoutine);
    // SetDrawHook returns its second argument.
    EXPECT_EQ(list.SetDrawHook(0x1234, 2), 2);
    EXPECT_EQ(list.SetHeaderFont("黑体", 0xFF, 14, 1), 1);
    EXPECT_EQ(list.HeaderFont, (FontRecord{.FaceName = "黑体", .Size = 14, .Style = 1, .TextColour = 0xFF}));
    // Missing arguments are stored too, as an empty face and default values, and the call returns
    // 0.
    EXPECT_EQ(list.SetHeaderFont(std::nullopt, std::nullopt, 9, std::nullopt), 0);
    EXPECT_EQ(list.HeaderFont, (FontRecord{.FaceName = "", .Size = 9})) << "every argument is stored";
    // An omitted part keeps its value, so the two calls together give (1, 2, 3, 0).
    list.SetTilePictureRect(1.0f, std::nullopt, 3.0f, std::nullopt);
    list.SetTilePictureRect(std::nullopt, 2.0f, std::nullopt, std::nullopt);
    EXPECT_TRUE(list.TilePictureRect.Equals(drawing::RectF(1, 2, 3, 0)));
    // SetMargins returns its second argument. SetTileFrameColour returns its alpha, also when
    // called with no arguments.
    EXPECT_EQ(list.SetMargins(4, 6), 6);
    EXPECT_EQ(list.SetTileFrameColour(0xFF, 30), 30);
    EXPECT_EQ(list.SetTileFrameColour(), 30);
    list.SetCell(1, {.column = 2, .picture = drawing::Bytes{4}});
    EXPECT_EQ(list.GetCellPicture(1, 2), drawing::Bytes{4});
    // Column 1 and the missing column 3 both give an empty picture.
    EXPECT_TRUE(list.GetCellPicture(1, 1).empty());
    EXPECT_TRUE(list.GetCellPicture(1, 3).empty());
    list.ClickedColumn = 2;
    list.MouseHeaderColumn = 1;
    list.ClickedItem = 1;
    list.CurrentItem = 0;
    // With argument 1 these getters read ClickedColumn and CurrentItem instead of
    // MouseHeaderColumn and ClickedItem.
    EXPECT_EQ(list.GetMouseHeaderColumn(), 1);
    EXPECT_EQ(list.GetMouseHeaderColumn(1), 2);
    EXPECT_EQ(list.GetClickedItem(), 1);
    EXPECT_EQ(list.GetClickedItem(1), 0);

    MakeTiles();
    // In tile view both setters refuse with 0.
    EXPECT_EQ(list.SetDetailHitOption(), 0);
    EXPECT_EQ(list.SetRowClickHandler([](std::intptr_t) {}), 0);
}

// ---- In-place cell editing ------------------------------------------------------------------------

TEST_F(ListModelTest, ASecondEditCommitsTheFirst) {
    MakeDetail(3, 2);
    list.SetCell(1, {.column = 2, .text = "one"});
    // OpenCellEdit takes the column, then the item. This opens column 2 of item 1, whose text is
    // saved as EditOriginalText.
    ASSERT_TRUE(list.OpenCellEdit(2, 1));
    EXPECT_EQ(list.EditOriginalText, "one");
    view.editorText = "typed";  // the control opened its editor and the user typed
    view.Take();
    // Opening a second editor first commits the typed text into item 1's column 2, repaints that
    // row and closes the editor. The third argument sets CommitOnScroll.
    ASSERT_TRUE(list.OpenCellEdit(1, 3, 1));
    EXPECT_EQ(list.GetItemText(1, 2), "typed") << "the first edit went into its own cell";
    EXPECT_EQ(list.GetItemText(3), "c") << "not into the second";
    EXPECT_EQ(view.Take(), (Calls{"repaint 1", "close editor"}));
    EXPECT_EQ(list.EditItem, 3);
    EXPECT_EQ(list.EditColumn, 1);
    EXPECT_EQ(list.CommitOnScroll, 1);
    EXPECT_EQ(list.EditOriginalText, "c");

    view.editorText = "c";  // unchanged: the cell is not touched, the editor still closes
    list.CommitCellEdit();
    EXPECT_EQ(view.Take(), Calls{"close editor"});
    list.CommitCellEdit();  // no editor: nothing
    EXPECT_EQ(view.Take(), Calls{});
}

TEST_F(ListModelTest, EditDefaultsAndRefusals) {
    MakeDetail(3, 2);
    list.MouseHeaderColumn = 2;
    list.ClickedItem = 3;
    // With no arguments the edit opens on MouseHeaderColumn and ClickedItem.
    ASSERT_TRUE(list.OpenCellEdit());
    EXPECT_EQ(list.EditItem, 3);
    EXPECT_EQ(list.EditColumn, 2);
    // Column 3 and item 4 lie outside the list, and with ClickedItem 0 a call without an item has
    // nothing to edit.
    EXPECT_FALSE(list.OpenCellEdit(3, 1));
    EXPECT_FALSE(list.OpenCellEdit(1, 4));
    list.ClickedItem = 0;
    EXPECT_FALSE(list.OpenCellEdit(1));
    EXPECT_EQ(list.EditItem, 3) << "a refused edit changes nothing";

    // The edited row is deleted while the editor is open: the commit only closes it.
    view.editorText = "typed";
    // Deleting the edited row clears EditItem, so the pending text has no cell to go to.
    list.DeleteItem(3, 0);
    EXPECT_EQ(list.EditItem, 0);
    view.Take();
    list.CommitCellEdit();
    EXPECT_EQ(view.Take(), Calls{"close editor"});

    // Tile view has no cells to edit.
    MakeTiles(1);
    EXPECT_FALSE(list.OpenCellEdit(1, 1));
}

// ---- Reset ----------------------------------------------------------------------------------------

TEST_F(ListModelTest, WhatSurvivesTheWindowsDestruction) {
    MakeDetail(3, 2);
    list.SelectItem(2);
    list.SetItemClickHandler([](std::intptr_t) {});
    list.SetHotItemHandler([](std::intptr_t) {});
    list.SetMessageHook([](std::intptr_t) {}, 1);
    list.SetScrollHandler([](std::intptr_t) {});
    list.AddPicture(drawing::Bytes{1}, POINT{});
    list.HotElement = {1, 1, 1, 0};
    // ResetRunTimeState empties items, columns and selection, drops the item-click and hot-item
    // handlers, the hot element and the row height, and returns to tile view.
    list.ResetRunTimeState();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetColumnCount(), 0);
    EXPECT_EQ(list.ViewMode, kTileView);
    EXPECT_TRUE(list.Selection.empty());
    EXPECT_EQ(list.CurrentItem, 0);
    EXPECT_FALSE(list.ItemClickRoutine);
    EXPECT_FALSE(list.HotItemRoutine);
    EXPECT_EQ(list.HotElement, ListElementRef{});
    EXPECT_EQ(list.RowHeight, 0);
    // The message hook, its timing, the scroll handler and the overlay pictures survive the reset.
    EXPECT_TRUE(list.MessageHookRoutine);
    EXPECT_EQ(list.MessageHookTiming, 1);
    EXPECT_TRUE(list.ScrollRoutine);
    EXPECT_EQ(list.Pictures.size(), 1u);
}

}  // namespace
