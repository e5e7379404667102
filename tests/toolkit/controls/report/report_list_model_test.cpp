/*
 * Exercises the data side of the report list model: creation defaults, adding, deleting and
 * clearing rows, columns and their widths, cells with text, pictures and checks, look options,
 * free pictures with their hit regions, copying and teardown. Most tests use the shared fixture,
 * which builds a list with rows r1, r2 and so on. The fixture's view records redraws, repainted
 * rows and header cells, and refreshed bars; tests clear it before the call under test so the
 * counts cover that call alone. Rows and columns count from 1, and setters answer 1 on success and
 * 0 for a bad number.
 */
#include "toolkit/controls/report/report_list_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/drawing/gdiplus_fixture.h"
#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/controls/report/report_list_fixture.h"

using namespace toolkit;
using namespace report_test;

namespace {

// Gathers column 1's text of each row, top to bottom, so row order can be compared in one line.
std::vector<std::string> Column1Texts(const ReportListModel& list) {
    std::vector<std::string> texts;
    for (int r = 1; r <= list.GetRowCount(); ++r) texts.push_back(list.GetCellText(r));
    return texts;
}

// Gathers each row's check state in one column, in row order.
std::vector<int> Checks(const ReportListModel& list, int column) {
    std::vector<int> checks;
    for (int r = 1; r <= list.GetRowCount(); ++r) checks.push_back(list.GetCellCheck(r, column));
    return checks;
}

// ---- Creation -----------------------------------------------------------------------------------

TEST_F(ReportListTest, NewListHasOneUntitledColumnFillingTheControl) {
    Build({});
    ASSERT_EQ(list.GetColumnCount(), 1);
    EXPECT_EQ(list.GetRowCount(), 0);
    const ReportColumn& c = *list.Column(1);
    EXPECT_EQ(c.Title, "");
    EXPECT_EQ(c.Width, 184);  // 200 - 2 x 0 - 12 - 4
    EXPECT_EQ(c.Left, 2);
    EXPECT_EQ(c.CellLineAlign, 1);
    EXPECT_EQ(c.CheckMode, 0);

    const ReportListLook& k = list.Look();
    EXPECT_EQ(k.RowHeight, 26);
    EXPECT_EQ(k.HeaderHeight, 0);
    EXPECT_EQ(k.HotTracking, 1);
    EXPECT_EQ(k.HotColour, 0x0080FFu);
    EXPECT_EQ(k.HotAlpha, 160);
    EXPECT_EQ(k.SelectedColour, 0xB26600u);
    EXPECT_EQ(k.SelectedAlpha, 230);
    EXPECT_EQ(k.GridStyle, 0);
    EXPECT_EQ(k.GridColour, 0x808080u);
    EXPECT_EQ(k.BorderWidth, 0);
    EXPECT_EQ(k.ScrollBarWidth, 12);
    EXPECT_EQ(k.BarArrowSize, 15);
    EXPECT_EQ(k.HeaderColour, 0xECECECu);
    EXPECT_EQ(k.HeaderAlpha, 220);
    EXPECT_EQ(k.HeaderGloss, 1);
    EXPECT_EQ(k.SelectedTextColour, 0xFFFFFFu);
    EXPECT_EQ(k.TextTrimming, 3);
    EXPECT_EQ(list.Width(), 200);
    EXPECT_EQ(list.Height(), 200);
    EXPECT_FALSE(list.Bar(ReportBar::Vertical).Shown);
    EXPECT_FALSE(list.Bar(ReportBar::Horizontal).Shown);
    // Position 1 stands for offset 0.
    EXPECT_EQ(list.GetVScrollPos(), 1);
    EXPECT_EQ(list.Bar(ReportBar::Vertical).SmallStep, 26);
}

TEST_F(ReportListTest, FirstColumnWidthFollowsBorderBarAndRequest) {
    struct Case {
        ReportListCreateOptions options;
        int width;
        int border;
    };
    const Case cases[] = {
        {{.borderFlag = 1, .borderColour = 0x123456}, 180, 2},
        {{.width = 300, .scrollBarWidth = 0}, 296, 0},
        {{.firstColumnWidth = 90}, 90, 0},
        {{.rowHeight = 0}, 184, 0},  // row height 0 is the default 26, which changes no width
    };
    for (const Case& c : cases) {
        // Create runs again on the same model, and each case's border and width come out as if no
        // earlier case had run.
        list.Create(c.options);
        EXPECT_EQ(list.ColumnWidth(1), c.width);
        EXPECT_EQ(list.Look().BorderWidth, c.border);
        EXPECT_EQ(list.Look().RowHeight, 26);
    }
    // The last Create gave no border, so the colour is 0; with borderFlag 1 the given colour is
    // kept.
    EXPECT_EQ(list.Look().BorderColour, 0u);
    list.Create({.borderFlag = 1, .borderColour = 0x123456});
    EXPECT_EQ(list.Look().BorderColour, 0x123456u);
    // barArrows 0 takes the arrow size from its default 15 to 0.
    list.Create({.barArrows = 0});
    EXPECT_EQ(list.Look().BarArrowSize, 0);
}

class ReportListSkinTest : public GdiplusTest {};

TEST_F(ReportListSkinTest, LoadedSkinSetsTheBorderToItsInset) {
    drawing::SkinImage skin;
    ASSERT_TRUE(skin.Load(MakeFilledPicture(12, 12, 0xFF336699), std::nullopt, std::nullopt, std::nullopt, 3, 5));
    ReportListModel list;
    // A loaded skin overrides borderFlag: the border becomes 5 and the given colour is dropped.
    list.Create({.borderFlag = 1, .borderColour = 0xFF, .skin = &skin});
    EXPECT_EQ(list.Look().BorderWidth, 5);
    EXPECT_EQ(list.Look().BorderColour, 0u);
    // 200 - 2 x 5 - 12 - 4 is 174, and the content begins at 5 + 2.
    EXPECT_EQ(list.ColumnWidth(1), 200 - 10 - 12 - 4);
    EXPECT_EQ(list.ContentRect().left, 7);
}

TEST_F(ReportListTest, CreatedColumnFollowsTheFiveTheApplicationAdds) {
    Build({.width = 690, .height = 350, .rowHeight = 30, .headerHeight = 25, .scrollBarWidth = 0});
    const char* titles[] = {"歌名", "歌手", "调号", "速度", "来源"};
    // Inserting at i + 1 returns that number and pushes the created column one place right each
    // time.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list.AddColumn(titles[i], {}, 120, i + 1), i + 1);
    ASSERT_EQ(list.GetColumnCount(), 6);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list.GetColumnTitle(i + 1), titles[i]);
    EXPECT_EQ(list.GetColumnTitle(6), "");
    // With a 0-wide bar the pushed column keeps 690 - 4, and its left edge follows five 120-wide
    // columns.
    EXPECT_EQ(list.ColumnWidth(6), 686);
    EXPECT_EQ(list.Column(6)->Left, 2 + 5 * 120);
}

// ---- Rows ---------------------------------------------------------------------------------------

TEST_F(ReportListTest, AddRowPlacesTheRowByPosition) {
    struct Case {
        std::optional<int> position;
        int number;
        std::vector<std::string> texts;
    };
    // A position below 1 inserts at the front, one beyond the count appends, and no position
    // appends.
    const Case cases[] = {
        {0, 1, {"new", "r1", "r2", "r3"}},
        {-5, 1, {"new", "r1", "r2", "r3"}},
        {2, 2, {"r1", "new", "r2", "r3"}},
        {99, 4, {"r1", "r2", "r3", "new"}},
        {std::nullopt, 4, {"r1", "r2", "r3", "new"}},
    };
    for (const Case& c : cases) {
        Build({}, 3);
        list.AddColumn("two");
        // AddRow takes column 1's text and picture, the row data and the position, and returns the
        // new row's number.
        EXPECT_EQ(list.AddRow("new", {1, 2, 3}, 42, c.position), c.number);
        EXPECT_EQ(Column1Texts(list), c.texts);
        EXPECT_EQ(list.GetCellPicture(c.number), (drawing::Bytes{1, 2, 3}));
        EXPECT_EQ(list.GetCellText(c.number, 2), "");
        EXPECT_EQ(list.GetRowData(c.number), 42);
        // The new row's other columns get a default cell.
        EXPECT_EQ(*list.Cell(c.number, 2), ReportCell{});
    }
}

TEST_F(ReportListTest, AddRowRedrawsOnlyWhenTheRowIsInView) {
    Build({.height = 108}, 3);  // content 104 high: rows 1..4 in view
    // 4 x 26 is exactly 104, so row 4 is in view and redraws; row 5 is not.
    list.AddRow("4");
    EXPECT_EQ(view.redraws, 1);
    list.AddRow("5");
    EXPECT_EQ(view.redraws, 1);
    // A final false skips the redraw, even for a row inserted at 1 in view.
    list.AddRow("6", {}, 0, std::nullopt, false);
    list.AddRow("0", {}, 0, 1, false);
    EXPECT_EQ(view.redraws, 1);
    EXPECT_EQ(list.GetRowCount(), 7);
    EXPECT_EQ(list.LastVisible(), 4);  // laid out even without the redraw
}

TEST_F(ReportListTest, AddRowAboveTheRowsInViewRedrawsWhatMoved) {
    Build({.height = 108}, 10);  // rows 1..4 in view
    list.EnsureRowVisible(8);
    ASSERT_GT(list.FirstVisible(), 1);
    view.Clear();
    // Inserting at row 1 pushes every row down one, so the first row in view now holds the
    // previous row's text.
    list.AddRow("above", {}, 0, 1);
    EXPECT_EQ(view.redraws, 1) << "every row on screen moved down by one";
    EXPECT_EQ(list.GetCellText(list.FirstVisible()), "r" + std::to_string(list.FirstVisible() - 1));
    view.Clear();
    list.AddRow("below");
    EXPECT_EQ(view.redraws, 0) << "appended out of view: nothing on screen moved";
}

TEST_F(ReportListTest, DeleteRowRefusesBadRowsAndFreesGoodOnes) {
    Build({}, 3);
    // Rows 0 and 4 lie outside 1 to 3 and are refused without a redraw.
    EXPECT_EQ(list.DeleteRow(0), 0);
    EXPECT_EQ(list.DeleteRow(4), 0);
    EXPECT_EQ(view.redraws, 0);
    EXPECT_EQ(list.DeleteRow(2), 1);
    EXPECT_EQ(Column1Texts(list), (std::vector<std::string>{"r1", "r3"}));
    EXPECT_EQ(view.redraws, 1);
    // false deletes without a redraw, though LastVisible is still updated.
    EXPECT_EQ(list.DeleteRow(1, false), 1);
    EXPECT_EQ(view.redraws, 1);
    EXPECT_EQ(list.LastVisible(), 1);
}

TEST_F(ReportListTest, DeletingRowsKeepsTheHighlightOnTheSameRow) {
    Build({}, 6);
    list.SelectRow(4);
    // y 116 lies in row 5, which spans 106 to 132.
    list.OnMouseMove(50, 2 + 26 * 4 + 10);  // over row 5
    ASSERT_EQ(list.HotRow(), 5);

    // Deleting an earlier row moves both the selected and the hot row number down by one.
    list.DeleteRow(2);
    EXPECT_EQ(list.SelectedRow(), 3);
    EXPECT_EQ(list.GetCellText(list.SelectedRow()), "r4");
    EXPECT_EQ(list.HotRow(), 4);
    list.DeleteRow(5);  // rows after the highlight do not move it
    EXPECT_EQ(list.SelectedRow(), 3);
    // The hot row, r5, lies after the deleted one and still moves from 4 to 3.
    list.DeleteRow(3);  // the highlighted row itself: nothing is highlighted
    EXPECT_EQ(list.SelectedRow(), 0);
    EXPECT_EQ(list.HotRow(), 3);
    EXPECT_EQ(Column1Texts(list), (std::vector<std::string>{"r1", "r3", "r5"}));
    // Deleting the hot row itself clears it.
    list.DeleteRow(3);
    EXPECT_EQ(list.HotRow(), 0);

    // Inserting before a row moves its number with it.
    list.SelectRow(2);
    list.AddRow("top", {}, 0, 1);
    EXPECT_EQ(list.GetCellText(list.SelectedRow()), "r3");
}

TEST_F(ReportListTest, OptionColumnNeverGetsTwoCheckedRowsAcrossDeletions) {
    Build({}, 6);
    list.ColumnHasCheckBoxes(1, kReportOptionChecks);
    list.SetCellCheck(5);
    // CheckedRow moves with its row, like the selection.
    list.DeleteRow(2);  // the checked row is now row 4
    EXPECT_EQ(list.Column(1)->CheckedRow, 4);
    // Checking row 1 unchecks row 4, so one row stays checked.
    list.SetCellCheck(1);
    EXPECT_EQ(Checks(list, 1), (std::vector<int>{1, 0, 0, 0, 0}));

    // An insert above moves CheckedRow to 2, and deleting that row clears it.
    list.AddRow("top", {}, 0, 1);
    EXPECT_EQ(list.Column(1)->CheckedRow, 2);
    list.DeleteRow(2);
    EXPECT_EQ(list.Column(1)->CheckedRow, 0);
    list.SetCellCheck(3);
    EXPECT_EQ(Checks(list, 1), (std::vector<int>{0, 0, 1, 0, 0}));
}

TEST_F(ReportListTest, ClearRowsKeepsColumnsAndForgetsRowNumbers) {
    Build({}, 4);
    list.SetColumnHeader(1, "name");
    list.ColumnHasCheckBoxes(1, kReportOptionChecks);
    list.SetCellCheck(3);
    list.SelectRow(2);
    view.Clear();

    // By default the clear redraws once and refreshes both bars; columns and their titles stay.
    list.ClearRows();
    EXPECT_EQ(list.GetRowCount(), 0);
    EXPECT_EQ(list.GetRowCountAgain(), 0);
    EXPECT_EQ(list.GetColumnCount(), 1);
    EXPECT_EQ(list.GetColumnTitle(1), "name");
    EXPECT_EQ(list.SelectedRow(), 0);
    EXPECT_EQ(list.HotRow(), 0);
    // The remembered checked row is forgotten as well.
    EXPECT_EQ(list.Column(1)->CheckedRow, 0);
    EXPECT_EQ(list.FirstVisible(), 0);
    EXPECT_EQ(list.LastVisible(), 0);
    EXPECT_EQ(view.redraws, 1);
    EXPECT_EQ(view.refreshed, (std::vector<ReportBar>{ReportBar::Vertical, ReportBar::Horizontal}));

    list.AddRow("a");
    view.Clear();
    list.ClearRows(false);
    EXPECT_EQ(view.redraws, 0);
}

TEST_F(ReportListTest, SelectRowBringsTheRowIntoRange) {
    struct Case {
        int rows;
        std::optional<int> row;
        int selected;
    };
    const Case cases[] = {
        {5, 9, 5}, {5, 3, 3}, {5, 0, 1}, {5, -3, 1}, {0, 0, 0}, {0, 4, 0}, {5, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        Build({}, c.rows);
        EXPECT_EQ(list.SelectRow(c.row), c.selected);
        EXPECT_EQ(list.SelectRow(), c.selected);
    }
}

TEST_F(ReportListTest, SelectRowRepaintsBothRowsAndFiresNothing) {
    Build({}, 5);
    std::vector<Args> clicks;
    list.SetCellClickHandler(Recorder(clicks));
    list.SelectRow(2);
    view.Clear();
    list.SelectRow(4);
    // The old and the new row repaint, old first, and the click handler is not called.
    EXPECT_EQ(view.rows, (std::vector<RowRepaint>{{2, false}, {4, false}}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ReportListTest, RowDataIsStoredPerRow) {
    Build({}, 2);
    // A row out of range stores nothing and answers 0, and reading it gives 0.
    EXPECT_EQ(list.SetRowData(2, 77), 1);
    EXPECT_EQ(list.GetRowData(2), 77);
    EXPECT_EQ(list.SetRowData(3, 1), 0);
    EXPECT_EQ(list.GetRowData(3), 0);
    EXPECT_EQ(list.GetRowData(0), 0);
}

// ---- Columns ------------------------------------------------------------------------------------

TEST_F(ReportListTest, DeleteColumnNeverDeletesTheLastOne) {
    Build({});
    // The only column cannot be deleted, and a column that does not exist answers 0.
    EXPECT_EQ(list.DeleteColumn(1), 0);
    EXPECT_EQ(list.GetColumnCount(), 1);
    EXPECT_EQ(list.DeleteColumn(2), 0);
}

TEST_F(ReportListTest, DeleteColumnMovesLaterCellsAndEdgesLeft) {
    Build({.firstColumnWidth = 50});
    list.AddColumn("b", {}, 70);
    list.AddColumn("c", {}, 80);
    list.AddRow("a1");
    list.SetCell(1, 2, "b1");
    list.SetCell(1, 3, "c1");
    EXPECT_EQ(list.Column(3)->Left, 2 + 50 + 70);
    // The next column moves left by the 70 of the deleted one, and the total becomes 50 + 80.
    EXPECT_EQ(list.DeleteColumn(2), 1);
    ASSERT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(list.GetColumnTitle(2), "c");
    EXPECT_EQ(list.GetCellText(1, 2), "c1");
    EXPECT_EQ(list.Column(2)->Left, 2 + 50);
    EXPECT_EQ(list.TotalWidth(), 130);
    // Each row loses its cell in the deleted column too.
    EXPECT_EQ(list.Row(1)->Cells.size(), 2u);
}

TEST_F(ReportListTest, AddColumnGivesEveryRowAnEmptyCellThere) {
    Build({.firstColumnWidth = 50}, 2);
    // Position 0 inserts at the front, and no width gives 60, so the old first column moves to 2 +
    // 60.
    EXPECT_EQ(list.AddColumn("front", {9}, std::nullopt, 0), 1);
    EXPECT_EQ(list.ColumnWidth(1), 60);
    EXPECT_EQ(list.GetColumnPicture(1), drawing::Bytes{9});
    EXPECT_EQ(list.GetCellText(1, 1), "");
    EXPECT_EQ(list.GetCellText(1, 2), "r1");
    EXPECT_EQ(list.Column(2)->Left, 62);
    // A negative width is stored as 0.
    EXPECT_EQ(list.AddColumn("neg", {}, -5), 3);
    EXPECT_EQ(list.ColumnWidth(3), 0);
}

TEST_F(ReportListTest, ColumnWidthClampsAndRedrawsOnRequest) {
    Build({}, 1);
    list.AddColumn("b", {}, 50);
    // A negative width clamps to 0, and column 2 moves to 2. Without the redraw argument nothing
    // is redrawn or refreshed.
    EXPECT_EQ(list.ColumnWidth(1, -10), 0);
    EXPECT_EQ(list.ColumnWidth(1), 0);
    EXPECT_EQ(list.Column(2)->Left, 2);
    EXPECT_EQ(view.redraws, 1);  // the AddColumn
    EXPECT_TRUE(view.refreshed.empty());
    // A third argument of 1 redraws and refreshes the horizontal bar.
    EXPECT_EQ(list.ColumnWidth(0, 30, 1), 30);  // column 0 is column 1
    EXPECT_EQ(view.redraws, 2);
    EXPECT_EQ(view.refreshed, std::vector<ReportBar>{ReportBar::Horizontal});
    // Bad columns answer 0, whether set or read.
    EXPECT_EQ(list.ColumnWidth(3, 30), 0);
    EXPECT_EQ(list.ColumnWidth(-1), 0);
}

TEST_F(ReportListTest, CheckModeOfABadColumnIsMinusOne) {
    Build({});
    list.AddColumn();
    list.AddColumn();
    // A bad column answers -1, both as a query and as a setter.
    EXPECT_EQ(list.ColumnHasCheckBoxes(7), -1);
    EXPECT_EQ(list.ColumnHasCheckBoxes(7, 2), -1);
    EXPECT_EQ(list.ColumnHasCheckBoxes(2, 2), 2);
    EXPECT_EQ(list.ColumnHasCheckBoxes(2), 2);
    // With no column given it answers 0 here, column 1's mode.
    EXPECT_EQ(list.ColumnHasCheckBoxes(), 0);
    // Changing a mode repaints no row or header.
    EXPECT_TRUE(view.rows.empty());
    EXPECT_TRUE(view.headers.empty());
}

TEST_F(ReportListTest, HeaderSettersRepaintTheHeaderCell) {
    Build({});
    // Column 0 is column 1, and the title and picture are set in one call.
    EXPECT_EQ(list.SetColumnHeader(0, "title", drawing::Bytes{1}), 1);
    EXPECT_EQ(list.GetColumnTitle(0), "title");
    EXPECT_EQ(list.GetColumnPicture(1), drawing::Bytes{1});
    // nullopt keeps the title, while an empty picture clears it.
    EXPECT_EQ(list.SetColumnHeader(1, std::nullopt, drawing::Bytes{}), 1);
    EXPECT_EQ(list.GetColumnTitle(1), "title");
    EXPECT_TRUE(list.GetColumnPicture(1).empty());
    EXPECT_EQ(list.SetColumnHeaderAlign(1, 2), 1);
    EXPECT_EQ(list.Column(1)->HeaderAlign, 2);
    // Each successful header setter repaints header cell 1 once.
    EXPECT_EQ(view.headers, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(list.SetColumnHeader(2, "x"), 0);
    EXPECT_EQ(list.SetColumnHeaderAlign(0, 1), 0);
    EXPECT_EQ(list.GetColumnTitle(2), "");
    EXPECT_TRUE(list.GetColumnPicture(2).empty());

    // The first value sets the cell alignment and the second the line alignment; nullopt keeps the
    // old value. These calls repaint no header.
    EXPECT_EQ(list.SetColumnStyle(0, 2), 1);
    EXPECT_EQ(list.Column(1)->CellAlign, 2);
    EXPECT_EQ(list.Column(1)->CellLineAlign, 1);
    EXPECT_EQ(list.SetColumnStyle(1, std::nullopt, 0), 1);
    EXPECT_EQ(list.Column(1)->CellLineAlign, 0);
    EXPECT_EQ(list.SetColumnStyle(2, 1), 0);
    EXPECT_EQ(view.headers.size(), 3u);
}

// ---- Cells --------------------------------------------------------------------------------------

TEST_F(ReportListTest, CellsKeepWhatIsNotGivenAndRefuseBadNumbers) {
    Build({}, 2);
    list.AddColumn("b");
    // Setting a cell repaints its row.
    EXPECT_EQ(list.SetCell(1, 2, "x", drawing::Bytes{5}), 1);
    EXPECT_EQ(view.rows, (std::vector<RowRepaint>{{1, false}}));
    // nullopt keeps both text and picture, and false skips the repaint.
    EXPECT_EQ(list.SetCell(1, 2, std::nullopt, std::nullopt, false), 1);
    EXPECT_EQ(view.rows.size(), 1u);
    EXPECT_EQ(list.GetCellText(1, 2), "x");
    EXPECT_EQ(list.GetCellPicture(1, 2), drawing::Bytes{5});
    // Column 0 is taken as column 1.
    EXPECT_EQ(list.SetCell(2, 0, "first"), 1);
    EXPECT_EQ(list.GetCellText(2, 0), "first");

    // Row 3, column 3 and row 0 are refused. Reads there give empty text and pictures, and Cell
    // gives null.
    EXPECT_EQ(list.SetCell(3, 1, "bad"), 0);
    EXPECT_EQ(list.SetCell(1, 3, "bad"), 0);
    EXPECT_EQ(list.SetCell(0, 1, "bad"), 0);
    EXPECT_EQ(list.GetCellText(3), "");
    EXPECT_EQ(list.GetCellText(1, 3), "");
    EXPECT_TRUE(list.GetCellPicture(1, 3).empty());
    EXPECT_EQ(list.Cell(1, 3), nullptr);
}

TEST_F(ReportListTest, ScrapedTextsAreStoredAsTheirBytes) {
    Build({}, 1);
    // A GBK text with a broken double-byte character and a prefix character.
    const std::string scraped = "\xB8\xE8 &A\x81\x20\xFF";
    // The bytes are stored and returned unchanged.
    list.SetCell(1, 1, scraped);
    EXPECT_EQ(list.GetCellText(1), scraped);
}

TEST_F(ReportListTest, SetCellCheckNeedsACheckColumn) {
    Build({}, 3);
    // Column 1 has no checks yet, so setting fails and reading gives 0.
    EXPECT_EQ(list.SetCellCheck(2), 0);
    EXPECT_EQ(list.GetCellCheck(2), 0);
    list.ColumnHasCheckBoxes(1, kReportCheckBoxes);
    // Row 4 and column 2, which has no checks, are refused.
    EXPECT_EQ(list.SetCellCheck(4), 0);
    EXPECT_EQ(list.SetCellCheck(2, 2), 0);
    EXPECT_EQ(list.SetCellCheck(2, 1, 5), 1);
    EXPECT_EQ(list.GetCellCheck(2), 5) << "the state is kept as given";
    view.Clear();
    EXPECT_EQ(list.SetCellCheck(2, 1, 1), 1);
    EXPECT_EQ(list.GetCellCheck(2), 1);
    EXPECT_EQ(view.rows, (std::vector<RowRepaint>{{2, false}})) << "another state is a change";
    // The state defaults to 1, and check boxes let several rows be checked at once.
    EXPECT_EQ(list.SetCellCheck(3), 1);
    EXPECT_EQ(Checks(list, 1), (std::vector<int>{0, 1, 1}));
    // State 0 unchecks the row.
    EXPECT_EQ(list.SetCellCheck(2, 1, 0), 1);
    EXPECT_EQ(Checks(list, 1), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(list.GetCellCheck(9), 0);
}

TEST_F(ReportListTest, OptionColumnKeepsOneCheckedRowAndRepaintsBoth) {
    Build({}, 5);
    list.ColumnHasCheckBoxes(1, kReportOptionChecks);
    list.SetCellCheck(2);
    view.Clear();
    // Moving the option check to row 4 clears row 2 and repaints both rows, old first.
    EXPECT_EQ(list.SetCellCheck(4), 1);
    EXPECT_EQ(Checks(list, 1), (std::vector<int>{0, 0, 0, 1, 0}));
    EXPECT_EQ(list.Column(1)->CheckedRow, 4);
    EXPECT_EQ(view.rows, (std::vector<RowRepaint>{{2, false}, {4, false}}));

    // Rows checked while the column was a check-box column are unchecked too.
    list.ColumnHasCheckBoxes(1, kReportCheckBoxes);
    // Rows 1 and 5 get checked beside 4 under check boxes. Checking 3 in option mode clears them
    // all, not only CheckedRow.
    list.SetCellCheck(1);
    list.SetCellCheck(5);
    list.ColumnHasCheckBoxes(1, kReportOptionChecks);
    list.SetCellCheck(3);
    EXPECT_EQ(Checks(list, 1), (std::vector<int>{0, 0, 1, 0, 0}));
}

TEST_F(ReportListTest, CellBackgroundKeepsTheLowEightBitsOfAlpha) {
    Build({}, 2);
    // Alpha 300 keeps 300 & 0xFF = 44. By default the call redraws once and refreshes both bars.
    EXPECT_EQ(list.SetCellBackground(1, 1, 0x00FF00, 300), 1);
    EXPECT_EQ(list.Cell(1, 1)->BackAlpha, 44);
    EXPECT_EQ(list.Cell(1, 1)->BackColour, 0x00FF00u);
    EXPECT_EQ(view.redraws, 1);
    EXPECT_EQ(view.refreshed.size(), 2u);
    list.SetCellBackground(2, 1, 0, 255, 2);  // only exactly 1 refreshes
    list.SetCellBackground(2, 1, 0, 255, 0);
    EXPECT_EQ(view.redraws, 1);
    // Row 3, column 2 and column 0 are refused here.
    EXPECT_EQ(list.SetCellBackground(3, 1, 0, 1), 0);
    EXPECT_EQ(list.SetCellBackground(1, 2, 0, 1), 0);
    EXPECT_EQ(list.SetCellBackground(1, 0, 0, 1), 0);
}

// ---- Options and routines -----------------------------------------------------------------------

TEST_F(ReportListTest, OptionsAnswerTheStoredValue) {
    Build({});
    using Flag = int (ReportListModel::*)(std::optional<int>);
    // Each flag accessor stores a given value and answers what is stored; nullopt only reads.
    const Flag flags[] = {&ReportListModel::ColumnResizing, &ReportListModel::CellGloss,
                          &ReportListModel::HeaderGloss,    &ReportListModel::HotGradient,
                          &ReportListModel::HotTracking,    &ReportListModel::SelectionGradient,
                          &ReportListModel::RowFade,        &ReportListModel::HeaderOption};
    for (Flag f : flags) {
        // 1 is set and read back, then 0 is left stored for the rest of the test.
        EXPECT_EQ((list.*f)(1), 1);
        EXPECT_EQ((list.*f)(std::nullopt), 1);
        EXPECT_EQ((list.*f)(0), 0);
    }
    EXPECT_EQ(list.SelectedTextColour(), 0xFFFFFFu);
    EXPECT_EQ(list.SelectedTextColour(0x112233), 0x112233u);
    EXPECT_EQ(list.HotTextColour(0x445566), 0x445566u);
    EXPECT_EQ(list.Look().HotTextColour, 0x445566u);
    // SetColours answers the header gloss, which the loop left at 0, and still stores the colour
    // and alpha.
    EXPECT_EQ(list.SetColours(0x010203, 99), 0);  // gloss was set to 0 above
    // The third argument sets the gloss to 1, while the nullopt ones keep the colour and alpha.
    EXPECT_EQ(list.SetColours(std::nullopt, std::nullopt, 1), 1);
    EXPECT_EQ(list.Look().HeaderColour, 0x010203u);
    EXPECT_EQ(list.Look().HeaderAlpha, 99);
    // None of these options redraws.
    EXPECT_EQ(view.redraws, 0);
}

TEST_F(ReportListTest, DrawHookIsStoredAsAPair) {
    Build({});
    list.SetDrawHook(0x1234, 2);
    EXPECT_EQ(list.DrawHook(), 0x1234u);
    EXPECT_EQ(list.DrawHookMode(), 2);
}

// ---- Free pictures ------------------------------------------------------------------------------

TEST_F(ReportListTest, PicturesAreReplacedOnlyInRange) {
    Build({});
    // Pictures are numbered from 1 as added, with no redraw.
    EXPECT_EQ(list.AddPicture({1}, {10, 20}), 1);
    EXPECT_EQ(list.AddPicture({2}, {30, 40}), 2);
    EXPECT_EQ(view.redraws, 0);
    // With no position given, the picture keeps its old one.
    EXPECT_EQ(list.ReplacePicture({3}, 2), 1);
    EXPECT_EQ(list.Picture(2), drawing::Bytes{3});
    EXPECT_EQ(list.PicturePosition(2).x, 30);
    EXPECT_EQ(list.ReplacePicture({4}, 1, POINT{5, 6}), 1);
    EXPECT_EQ(list.PicturePosition(1).y, 6);
    // Numbers outside 1 to 2 are refused, and reading an unknown picture gives empty bytes.
    EXPECT_EQ(list.ReplacePicture({5}, 3), 0);
    EXPECT_EQ(list.ReplacePicture({5}, 0), 0);
    EXPECT_TRUE(list.Picture(3).empty());
}

TEST_F(ReportListTest, EachRegionEqualsItsDrawnRectangle) {
    Build({});
    list.AddPicture({1}, {10, 20});
    list.AddPicture({2}, {-5, 150});  // partly outside the list: its whole rectangle counts
    list.AddPicture({3}, {0, 0});
    // Only two sizes are given, so the third region is 0 by 0.
    list.SetPictureSizes({{16, 8}, {40, 90}});  // the third did not decode
    EXPECT_EQ(list.HotRegions(), (std::vector<ReportBox>{{10, 20, 16, 8}, {-5, 150, 40, 90}, {0, 0, 0, 0}}));
    EXPECT_EQ(list.RegionAt(10, 20), 1);
    // Both far edges count: 10 + 16 = 26 and 20 + 8 = 28 still hit, while 27 misses.
    EXPECT_EQ(list.RegionAt(26, 28), 1);
    EXPECT_EQ(list.RegionAt(27, 28), 0);
    // 150 + 89 is 239, inside region 2 though past the list.
    EXPECT_EQ(list.RegionAt(-5, 239), 2);
    // The 0-by-0 region at the origin is never hit.
    EXPECT_EQ(list.RegionAt(0, 0), 0);
}

// ---- Life cycle ---------------------------------------------------------------------------------

TEST_F(ReportListTest, CopyIsDeepAndHasNoView) {
    Build({}, 2);
    list.SetCell(1, 1, "orig", drawing::Bytes{7});
    list.AddPicture({1}, {1, 1});
    view.Clear();
    // The copy carries rows, cells and pictures but no view and ID 0, so its changes draw nothing
    // and leave the original as it was.
    ReportListModel copy = list.Copy();
    EXPECT_EQ(copy.ControlId(), 0);
    EXPECT_EQ(copy.GetCellText(1), "orig");
    copy.SetCell(1, 1, "changed");
    copy.DeleteRow(2);
    copy.SelectRow(1);
    EXPECT_EQ(list.GetCellText(1), "orig");
    EXPECT_EQ(list.GetRowCount(), 2);
    EXPECT_EQ(view.redraws, 0);
    EXPECT_TRUE(view.rows.empty());

    // A model assigned to keeps its own view and ID.
    list = copy;
    EXPECT_EQ(list.ControlId(), kListId);
    EXPECT_EQ(list.GetCellText(1), "changed");
    list.SelectRow(1);
    EXPECT_FALSE(view.rows.empty());
}

TEST_F(ReportListTest, FreeRowsEmptiesTheListAndKeepsPicturesAndSomeRoutines) {
    Build({}, 3);
    std::vector<Args> scrolled, clicks;
    list.SetScrolledHandler(Recorder(scrolled));
    list.SetCellClickHandler(Recorder(clicks));
    list.AddPicture({1}, {0, 0});
    list.SelectRow(2);
    // FreeRows drops rows, columns and the row height but keeps the pictures.
    list.FreeRows();
    EXPECT_EQ(list.GetRowCount(), 0);
    EXPECT_EQ(list.GetColumnCount(), 0);
    EXPECT_EQ(list.SelectedRow(), 0);
    EXPECT_EQ(list.Look().RowHeight, 0);
    EXPECT_EQ(list.GetPictureCount(), 1);

    // What callers do after the destruction answers without harm.
    EXPECT_EQ(list.AddRow("late"), 1);
    EXPECT_EQ(list.SetCell(1, 1, "x"), 0);
    list.Layout();
    EXPECT_EQ(list.HitTest(10, 10), ReportHit{});
    list.OnKey(VK_DOWN);
    list.OnMouseMove(5, 5);
    Click(5, 5);
    scrolled.clear();
    // The scrolled handler still fires, while no click is recorded.
    list.Notify(3);
    EXPECT_EQ(scrolled.size(), 1u);  // the scrolled routine stays
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(list.EnsureRowVisible(1), 1);
}

}  // namespace
