/*
 * Tests of the report list model's input handling: hit testing against the fixture's fixed
 * geometry, clicks, arrow keys, mouse moves with hot rows and picture regions, column resizing by
 * header grips, and in-place cell editing. Each test builds a list through the fixture, drives the
 * model with coordinates and calls, then checks the model's answers, the arguments its event
 * routines recorded, and what the recording view was asked. Because Build clears the view, the
 * view's records hold only what the test's own calls caused. Most routines receive kListId first;
 * region events carry two values without it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/toolkit/controls/report/report_list_fixture.h"
#include "toolkit/controls/report/report_list_model.h"

using namespace toolkit;
using namespace report_test;

namespace {

// ---- Hit tests ----------------------------------------------------------------------------------

TEST_F(ReportListTest, HitTestSplitsHeaderAndRowsAtTheirEdges) {
    BuildHitList();
    struct Case {
        int y;
        ReportHit hit;
    };
    // Row n covers y 28 + 30(n - 1) through 57 + 30(n - 1): row 2 starts at 58, and row 5 ends at
    // 27 + 5 * 30 = 177, so 178 hits nothing.
    const Case cases[] = {
        {0, {}},  // on the border line (b = 0): not the header
        {1, {kReportHitHeader, 0, 1}},
        {25, {kReportHitHeader, 0, 1}},
        {26, {}},
        {27, {}},  // the first row's top line belongs to the row above it
        {28, {kReportHitCell, 1, 1}},
        {57, {kReportHitCell, 1, 1}},
        {58, {kReportHitCell, 2, 1}},
        {177, {kReportHitCell, 5, 1}},
        {178, {}},  // below the last row
    };
    // Streaming y into the failure message names the case that broke.
    for (const Case& c : cases) EXPECT_EQ(list.HitTest(kTextX, c.y), c.hit) << "y " << c.y;
    EXPECT_EQ(list.CellAt(kTextX, 58), list.HitTest(kTextX, 58));
}

TEST_F(ReportListTest, HitTestFindsColumnsWithSharedEdgesToTheLeft) {
    BuildHitList();
    struct Case {
        int x;
        int column;
    };
    // Column 1 takes x 2 through 102, column 2 103 through 202 and column 3 203 through 302, so a
    // shared edge such as 102 goes to the left column; x 1 and 303 hit no column.
    const Case cases[] = {{1, 0}, {2, 1}, {102, 1}, {103, 2}, {302, 3}, {303, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(list.HitTest(c.x, RowY(2)).column, c.column) << "x " << c.x;
        // A point outside every column reports row 0 even though y lies inside row 2.
        EXPECT_EQ(list.HitTest(c.x, RowY(2)).row, c.column ? 2 : 0) << "x " << c.x;
    }
}

TEST_F(ReportListTest, GripIsTheLastFivePixelsOfAHeaderCell) {
    BuildHitList();
    // Column 2 spans x 102..202.
    EXPECT_EQ(list.HitTest(196, 10), (ReportHit{kReportHitHeader, 0, 2}));
    // The grip of column 2 runs from x 197 to its right edge 202; one pixel further left is plain
    // header.
    EXPECT_EQ(list.HitTest(197, 10), (ReportHit{kReportHitResizeGrip, 0, 2}));
    EXPECT_EQ(list.HitTest(202, 10), (ReportHit{kReportHitResizeGrip, 0, 2}));
    EXPECT_EQ(list.HitTest(203, 10), (ReportHit{kReportHitHeader, 0, 3}));
    // x 350 is past column 3's right edge at 302, so even the header band hits nothing there.
    EXPECT_EQ(list.HitTest(350, 10), ReportHit{});
}

TEST_F(ReportListTest, CheckGlyphIsHitInItsSixteenPixelSquare) {
    BuildHitList();
    list.ColumnHasCheckBoxes(2, kReportCheckBoxes);
    // Column 2's left edge is 102; row 2 spans y 57..87, so its glyph spans y 64..80.
    struct Case {
        int x;
        int y;
        ReportHitPart part;
    };
    // The glyph bounds are inclusive: x 105 and 120, y 64 and 80 hit the glyph, and one pixel
    // beyond any of them falls back to the plain cell of the same row and column.
    const Case cases[] = {
        {104, 70, kReportHitCell},        {105, 70, kReportHitCheckGlyph}, {120, 70, kReportHitCheckGlyph},
        {121, 70, kReportHitCell},        {110, 63, kReportHitCell},       {110, 64, kReportHitCheckGlyph},
        {110, 80, kReportHitCheckGlyph}, {110, 81, kReportHitCell},
    };
    for (const Case& c : cases) {
        const ReportHit hit = list.HitTest(c.x, c.y);
        EXPECT_EQ(hit.part, c.part) << c.x << "," << c.y;
        EXPECT_EQ(hit.row, 2);
        EXPECT_EQ(hit.column, 2);
    }
    EXPECT_EQ(list.HitTest(12, 70).part, kReportHitCell);  // column 1 has no checks
}

TEST_F(ReportListTest, HitTestFollowsTheScrolledRows) {
    BuildHitList(20);
    // FirstVisible becomes 2 because row 1 has scrolled out entirely.
    list.Notify(46);  // VOffset 45: row 2 spans y 12..42, mostly under the header line
    EXPECT_EQ(list.FirstVisible(), 2);
    // Rows move up by the offset: row 2's top is 27 + 30 - 45 = 12, so y 28 just below the header
    // and y 42 still hit row 2, and 43 starts row 3.
    EXPECT_EQ(list.HitTest(kTextX, 28), (ReportHit{kReportHitCell, 2, 1}));
    EXPECT_EQ(list.HitTest(kTextX, 42), (ReportHit{kReportHitCell, 2, 1}));
    EXPECT_EQ(list.HitTest(kTextX, 43), (ReportHit{kReportHitCell, 3, 1}));
}

// ---- Clicks -------------------------------------------------------------------------------------

TEST_F(ReportListTest, PressAndReleaseOnDifferentRowsDoNothing) {
    BuildHitList();
    std::vector<Args> clicks;
    list.SetCellClickHandler(Recorder(clicks));
    list.OnLeftButtonDown(kTextX, RowY(3));
    list.OnLeftButtonUp(kTextX, RowY(4));
    EXPECT_EQ(list.SelectedRow(), 0);
    EXPECT_TRUE(clicks.empty());
    // The press captures the mouse and the release frees it even though no click counts.
    EXPECT_EQ(view.captures, 1);
    EXPECT_EQ(view.releases, 1);
    EXPECT_FALSE(view.captured);
}

TEST_F(ReportListTest, ClickSelectsOtherRowsOnly) {
    BuildHitList();
    std::vector<Args> clicks;
    list.SetCellClickHandler(Recorder(clicks));
    Click(150, RowY(3));
    EXPECT_EQ(list.SelectedRow(), 3);
    // x 150 lies in column 2, so the click routine gets the list ID, row 3 and column 2, and the
    // row is repainted once without a fade.
    EXPECT_EQ(clicks, (std::vector<Args>{{kListId, 3, 2}}));
    EXPECT_EQ(view.rows, (std::vector<RowRepaint>{{3, false}}));

    list.RowFade(1);
    view.Clear();
    // Clicking the row already selected fires nothing and repaints nothing.
    Click(kTextX, RowY(3));  // the selected row
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(view.rows.empty());
    Click(kTextX, RowY(1));
    EXPECT_EQ(clicks.back(), (Args{kListId, 1, 1}));
    // With fades on, the old selection is repainted before the new one, both faded.
    EXPECT_EQ(view.rows, (std::vector<RowRepaint>{{3, true}, {1, true}}));
    EXPECT_EQ(list.GetMouseRow(1), 1);
    EXPECT_EQ(list.GetMouseColumn(1), 1);
}

TEST_F(ReportListTest, OptionColumnClickChecksTheRowAndFiresEveryTime) {
    BuildHitList();
    std::vector<Args> toggled;
    list.SetCheckToggledHandler(Recorder(toggled));
    // Option checks allow one checked row per column, kept in the column's CheckedRow.
    list.ColumnHasCheckBoxes(1, kReportOptionChecks);
    list.SetCellCheck(5);
    view.Clear();

    Click(kGlyphX, RowY(2));
    EXPECT_EQ(list.GetCellCheck(5), 0);
    EXPECT_EQ(list.GetCellCheck(2), 1);
    EXPECT_EQ(list.Column(1)->CheckedRow, 2);
    EXPECT_EQ(toggled, (std::vector<Args>{{kListId, 2, 1, 1}}));
    // Moving the check repaints the row that lost it, then the row that gained it; the toggle
    // routine gets row, column and the new state 1.
    EXPECT_EQ(view.rows, (std::vector<RowRepaint>{{5, false}, {2, false}}));
    EXPECT_EQ(list.SelectedRow(), 0);  // checks do not select

    // Clicking the checked row again keeps it checked but still fires the routine.
    Click(kGlyphX, RowY(2));
    EXPECT_EQ(list.GetCellCheck(2), 1);
    EXPECT_EQ(toggled.size(), 2u);
    EXPECT_EQ(toggled.back(), (Args{kListId, 2, 1, 1}));
}

TEST_F(ReportListTest, CheckBoxColumnClickToggles) {
    BuildHitList();
    std::vector<Args> toggled;
    list.SetCheckToggledHandler(Recorder(toggled));
    list.ColumnHasCheckBoxes(1, kReportCheckBoxes);
    list.SetCellCheck(4);
    Click(kGlyphX, RowY(2));
    Click(kGlyphX, RowY(2));
    // A checkbox column flips the clicked row each time, 1 then 0, without touching row 4.
    EXPECT_EQ(toggled, (std::vector<Args>{{kListId, 2, 1, 1}, {kListId, 2, 1, 0}}));
    EXPECT_EQ(list.GetCellCheck(4), 1);  // independent rows

    // Any state other than 0 counts as checked: a click clears it.
    list.SetCellCheck(2, 1, 5);
    Click(kGlyphX, RowY(2));
    EXPECT_EQ(list.GetCellCheck(2), 0);
    EXPECT_EQ(toggled.back(), (Args{kListId, 2, 1, 0}));
    // Dropping the last entry leaves two, so the size check below shows that the split press and
    // release added none.
    toggled.pop_back();

    // A press on another row's glyph does not count.
    list.OnLeftButtonDown(kGlyphX, RowY(3));
    list.OnLeftButtonUp(kGlyphX, RowY(2));
    EXPECT_EQ(toggled.size(), 2u);
}

TEST_F(ReportListTest, HeaderClickNeedsPressAndReleaseOnTheCell) {
    BuildHitList();
    std::vector<Args> headers;
    list.SetHeaderClickHandler(Recorder(headers));
    list.OnLeftButtonDown(50, 10);
    // A header press marks the column as pressed and repaints its header before any release.
    EXPECT_EQ(list.Mouse().PressedHeaderColumn, 1);
    EXPECT_EQ(view.headers, std::vector<int>{1});
    list.OnLeftButtonUp(50, 10);
    EXPECT_EQ(headers, (std::vector<Args>{{kListId, 1}}));
    EXPECT_EQ(list.Mouse().PressedHeaderColumn, 0);
    // The release fires the header routine with the column and repaints the header a second time
    // to show it unpressed.
    EXPECT_EQ(view.headers, (std::vector<int>{1, 1}));

    // Moving off the pressed cell releases it.
    view.Clear();
    list.OnLeftButtonDown(50, 10);
    list.OnMouseMove(150, 10);
    // Moving off the pressed header cell unpresses it and repaints, so the later release over
    // column 2 fires nothing.
    EXPECT_EQ(list.Mouse().PressedHeaderColumn, 0);
    EXPECT_EQ(view.headers, (std::vector<int>{1, 1}));
    list.OnLeftButtonUp(150, 10);
    EXPECT_EQ(headers.size(), 1u);
}

TEST_F(ReportListTest, DoubleAndRightClicksFireOnCells) {
    BuildHitList();
    std::vector<Args> doubles, rights;
    list.SetCellDoubleClickHandler(Recorder(doubles));
    list.SetCellRightClickHandler(Recorder(rights));
    Click(kTextX, RowY(2));
    list.OnLeftDoubleClick(kTextX, RowY(2));
    // A double click counts only on the cell where the button last went down, row 2 here.
    list.OnLeftDoubleClick(kTextX, RowY(3));  // not where the button went down
    EXPECT_EQ(doubles, (std::vector<Args>{{kListId, 2, 1}}));
    list.OnRightButtonDown(150, RowY(4));
    list.OnRightButtonUp(150, RowY(4));
    // A right release over the header without a matching press fires nothing.
    list.OnRightButtonUp(150, 10);
    EXPECT_EQ(rights, (std::vector<Args>{{kListId, 4, 2}}));
}

// ---- Keys ---------------------------------------------------------------------------------------

TEST_F(ReportListTest, UpAndDownMoveTheSelectionWithinTheRows) {
    BuildHitList();
    // With no selection, the first Down selects row 1.
    list.OnKey(VK_DOWN);
    EXPECT_EQ(list.SelectedRow(), 1);
    list.OnKey(VK_DOWN);
    EXPECT_EQ(list.SelectedRow(), 2);
    list.OnKey(VK_UP);
    list.OnKey(VK_LEFT);
    EXPECT_EQ(list.SelectedRow(), 1);
    view.Clear();
    list.OnKey(VK_UP);  // on row 1 already
    EXPECT_EQ(list.SelectedRow(), 1);
    EXPECT_TRUE(view.rows.empty());
    // At row 1, Up neither moves the selection nor asks the view for anything.
    EXPECT_EQ(view.redraws, 0);

    list.SelectRow(5);
    view.Clear();
    list.OnKey(VK_DOWN);
    // Down on row 5, the last row, stays put and repaints nothing.
    EXPECT_EQ(list.SelectedRow(), 5);
    EXPECT_TRUE(view.rows.empty());
}

TEST_F(ReportListTest, DownOnAnEmptyListLeavesNoSelection) {
    BuildHitList(0);
    // With no rows, neither key creates a selection.
    list.OnKey(VK_DOWN);
    list.OnKey(VK_UP);
    EXPECT_EQ(list.SelectedRow(), 0);
    EXPECT_TRUE(view.rows.empty());
}

TEST_F(ReportListTest, KeysScrollTheNewRowIntoViewAndFireNothing) {
    BuildHitList(20);
    std::vector<Args> clicks;
    list.SetCellClickHandler(Recorder(clicks));
    list.RowFade(1);
    list.SelectRow(5);
    view.Clear();
    list.OnKey(VK_DOWN);
    EXPECT_EQ(list.SelectedRow(), 6);
    // The fade set by RowFade applies to key moves: the old row 5 and the new row 6 are both
    // repainted faded.
    EXPECT_EQ(view.rows, (std::vector<RowRepaint>{{5, true}, {6, true}}));
    // Row 6 is the last row in view (content 171 high): scrolled to show it whole.
    EXPECT_EQ(list.VOffset(), 6 * 30 - 171 + 2);
    // Moving by key fires no click routine.
    EXPECT_TRUE(clicks.empty());
}

// ---- Mouse moves --------------------------------------------------------------------------------

TEST_F(ReportListTest, HotRowFollowsTheMouse) {
    BuildHitList();
    std::vector<Args> hot;
    list.SetHotRowHandler(Recorder(hot));
    list.OnMouseMove(kTextX, RowY(2));
    list.OnMouseMove(kTextX + 5, RowY(2));
    list.RowFade(1);
    list.OnMouseMove(kTextX, RowY(3));
    list.OnMouseMove(kTextX, 10);  // the header: no hot row
    // The routine gets the old and new hot row; the second move stays in row 2 and fires nothing,
    // and the header move ends with new row 0.
    EXPECT_EQ(hot, (std::vector<Args>{{kListId, 0, 2}, {kListId, 2, 3}, {kListId, 3, 0}}));
    // The first repaint comes before RowFade and is unfaded; after it, both the old and new hot
    // rows are repainted faded.
    EXPECT_EQ(view.rows, (std::vector<RowRepaint>{{2, false}, {2, true}, {3, true}, {3, true}}));
    EXPECT_EQ(list.HotRow(), 0);

    list.OnMouseMove(kTextX, RowY(4));
    view.Clear();
    list.OnMouseLeave();
    EXPECT_EQ(list.HotRow(), 0);
    EXPECT_EQ(view.fadesStopped, 1);
    // Leaving stops fades first, so row 4 loses its hot state with an unfaded repaint even with
    // fades on.
    EXPECT_EQ(view.rows, (std::vector<RowRepaint>{{4, false}}));

    list.HotTracking(0);
    list.OnMouseMove(kTextX, RowY(1));
    // With hot tracking off, moves no longer set a hot row.
    EXPECT_EQ(list.HotRow(), 0);
}

TEST_F(ReportListTest, MouseMoveRoutineGetsRowColumnAndPoint) {
    BuildHitList();
    std::vector<Args> moves;
    list.SetMouseMoveHandler(Recorder(moves));
    list.OnMouseMove(150, RowY(2));
    list.OnMouseMove(5, 10);
    // Each move gives row, column and the point; over the header the row is 0 while the column is
    // still found.
    EXPECT_EQ(moves, (std::vector<Args>{{kListId, 2, 2, 150, RowY(2)}, {kListId, 0, 1, 5, 10}}));
    EXPECT_EQ(list.GetMouseRow(0), 0);
    EXPECT_EQ(list.GetMouseColumn(0), 1);
}

TEST_F(ReportListTest, RegionsReportEveryMoveAndTheLeaving) {
    BuildHitList();
    std::vector<Args> regions;
    list.SetRegionHandler(Recorder(regions));
    list.AddPicture({1}, {10, 40});
    list.AddPicture({2}, {30, 40});
    // Both pictures are 20 by 20, so picture 1 spans x 10 to 30 and picture 2 x 30 to 50 at y 40
    // to 60.
    list.SetPictureSizes({{20, 20}, {20, 20}});
    list.OnMouseMove(15, 45);
    list.OnMouseMove(16, 45);
    list.OnMouseMove(35, 45);  // x 30 belongs to both; 35 only to picture 2
    list.OnMouseMove(100, 100);
    list.OnMouseMove(100, 110);
    // Every move inside a picture is reported, repeats included; moving out of picture 2 reports
    // it once with second value 2, and the next move outside reports nothing.
    EXPECT_EQ(regions, (std::vector<Args>{{1, 1}, {1, 1}, {2, 1}, {2, 2}}));

    regions.clear();
    list.OnLeftButtonDown(15, 45);
    list.OnLeftButtonUp(15, 45);
    list.OnLeftDoubleClick(15, 45);
    list.OnRightButtonDown(35, 45);
    list.OnRightButtonUp(35, 45);
    // This right release lies outside both pictures, so it adds nothing.
    list.OnRightButtonUp(300, 150);
    // Press, release, double click, right press and right release each give a different second
    // value, 3 to 7, for the picture under the point.
    EXPECT_EQ(regions, (std::vector<Args>{{1, 3}, {1, 4}, {1, 5}, {2, 6}, {2, 7}}));
}

// ---- Column resizing ----------------------------------------------------------------------------

TEST_F(ReportListTest, DraggingAGripResizesTheColumn) {
    BuildHitList();
    list.ColumnResizing(1);
    list.OnMouseMove(200, 10);  // column 2's grip
    // Hovering a grip asks the view for the sizing cursor.
    EXPECT_EQ(view.cursors, std::vector<bool>{true});
    list.OnLeftButtonDown(200, 10);
    EXPECT_EQ(list.Mouse().ResizeColumn, 2);
    // A press on a grip starts a resize of column 2 instead of pressing its header.
    EXPECT_EQ(list.Mouse().PressedHeaderColumn, 0);
    list.OnMouseMove(230, 10);
    EXPECT_EQ(list.ColumnWidth(2), 130);
    // Width 100 + 30 = 130, and column 3's left edge moves from 202 to 232.
    EXPECT_EQ(list.Column(3)->Left, 232);
    EXPECT_EQ(list.Mouse().Resizing, 1);
    // The drag follows the x change alone: 210 - 200 gives width 110 even at a row's height.
    list.OnMouseMove(210, 60);  // anywhere, as long as the button is held
    EXPECT_EQ(list.ColumnWidth(2), 110);
    EXPECT_EQ(list.HotRow(), 0);  // no hot tracking while dragging
    list.OnLeftButtonUp(210, 60);
    EXPECT_EQ(list.Mouse().Resizing, 0);
    // Releasing over row 2 after a drag selects nothing.
    EXPECT_EQ(list.SelectedRow(), 0);

    list.OnMouseMove(60, RowY(1));  // off the grip: the window's cursor once
    list.OnMouseMove(61, RowY(1));
    EXPECT_EQ(view.cursors.back(), false);
    // Leaving the grip restores the window's cursor once; the second move off the grip asks for
    // nothing.
    EXPECT_EQ(std::count(view.cursors.begin(), view.cursors.end(), false), 1);
}

TEST_F(ReportListTest, FastFirstMoveStillDragsTheEdge) {
    BuildHitList();
    list.ColumnResizing(1);
    list.OnLeftButtonDown(100, 10);  // column 1's grip
    list.OnMouseMove(140, 10);       // now over column 2's header
    // The drag stays with column 1, grabbed on press, though the pointer is now over column 2: 100
    // + 40 = 140.
    EXPECT_EQ(list.ColumnWidth(1), 140);
    EXPECT_EQ(list.ColumnWidth(2), 100);
}

TEST_F(ReportListTest, ResizeRoutineDecidesTheNewWidth) {
    BuildHitList();
    list.ColumnResizing(1);
    std::vector<Args> asked;
    list.SetColumnResizedHandler(Recorder(asked, 0));
    list.OnLeftButtonDown(200, 10);
    list.OnMouseMove(220, 10);
    // The routine is asked for 100 + 20 = 120 and answers 0, so the width stays 100.
    EXPECT_EQ(asked, (std::vector<Args>{{kListId, 2, 120}}));
    EXPECT_EQ(list.ColumnWidth(2), 100);
    list.SetColumnResizedHandler(Recorder(asked, 1));
    list.OnMouseMove(230, 10);  // measured from the last move
    // The change is measured from the last move, 230 - 220 = 10, onto the kept width 100, giving
    // 110; the answer 1 lets it stand.
    EXPECT_EQ(asked.back(), (Args{kListId, 2, 110}));
    EXPECT_EQ(list.ColumnWidth(2), 110);
}

TEST_F(ReportListTest, GripsNeedColumnResizing) {
    BuildHitList();
    list.OnMouseMove(200, 10);
    list.OnLeftButtonDown(200, 10);
    list.OnMouseMove(230, 10);
    EXPECT_EQ(list.ColumnWidth(2), 100);
    // Without ColumnResizing, grips neither change the cursor nor resize.
    EXPECT_TRUE(view.cursors.empty());
}

TEST_F(ReportListTest, LeavingEndsADrag) {
    BuildHitList();
    list.ColumnResizing(1);
    list.OnLeftButtonDown(200, 10);
    list.OnMouseMove(220, 10);
    view.Clear();
    list.OnMouseLeave();
    EXPECT_EQ(view.releases, 1);
    EXPECT_EQ(list.Mouse().Resizing, 0);
    EXPECT_EQ(list.Mouse().ButtonDown, 0);
    list.OnMouseMove(260, 10);
    // After leaving, the move to 260 resizes nothing, so the width keeps the 120 set before.
    EXPECT_EQ(list.ColumnWidth(2), 120);
}

// ---- In-place editing ---------------------------------------------------------------------------

TEST_F(ReportListTest, EditOpensOverTheCellUnderTheMouse) {
    BuildHitList();
    list.OnMouseMove(150, RowY(3));
    // Row 0 takes the row under the mouse, row 3; column 0 yields column 1 here, not column 2
    // under the mouse.
    EXPECT_EQ(list.BeginCellEdit(0, 0, false), 1);
    ASSERT_EQ(view.opened.size(), 1u);
    // The box covers column 1 of row 3: left 2, top 27 + 2 * 30 = 87, 100 wide, 30 high, holding
    // the cell's text.
    EXPECT_EQ(view.opened[0], (ReportEditRequest{3, 1, 2, 87, 100, 30, "r3"}));
    EXPECT_EQ(list.EditRow(), 3);
    EXPECT_EQ(list.EditColumn(), 1);
    EXPECT_EQ(list.EditOriginalText(), "r3");
}

TEST_F(ReportListTest, EditRefusesCellsThatAreNotThere) {
    BuildHitList(20);
    list.OnMouseMove(150, 10);  // the header: no row under the mouse
    EXPECT_EQ(list.BeginCellEdit(0, 0, false), 0);
    // Arguments are column then row; there is no column 4 and no row 21.
    EXPECT_EQ(list.BeginCellEdit(4, 1, false), 0);
    EXPECT_EQ(list.BeginCellEdit(1, 21, false), 0);
    // At offset 0, row 15 lies below the visible rows, so it is refused.
    EXPECT_EQ(list.BeginCellEdit(1, 15, false), 0);  // out of view
    EXPECT_TRUE(view.opened.empty());
}

TEST_F(ReportListTest, UnchangedEditLeavesTheCellAlone) {
    BuildHitList();
    list.BeginCellEdit(2, 1, false);
    view.Clear();
    // Ending returns 1 and closes the box; text equal to the original repaints nothing.
    EXPECT_EQ(list.EndCellEdit(), 1);
    EXPECT_EQ(view.closes, 1);
    EXPECT_TRUE(view.rows.empty());
    // With no edit open, ending returns 0 and asks the view to close nothing.
    EXPECT_EQ(list.EndCellEdit(), 0);  // none open
    EXPECT_EQ(view.closes, 1);
}

TEST_F(ReportListTest, ChangedEditIsStored) {
    BuildHitList();
    list.BeginCellEdit(2, 1, false);
    view.editText = "typed";
    list.EndCellEdit();
    EXPECT_EQ(list.GetCellText(1, 2), "typed");
    // GetCellText takes row then column; the changed text is stored and its row repainted once.
    EXPECT_EQ(view.rows, (std::vector<RowRepaint>{{1, false}}));
    EXPECT_FALSE(view.editOpen);
}

TEST_F(ReportListTest, NewEditCommitsTheOpenOneFirst) {
    BuildHitList();
    list.BeginCellEdit(1, 2, false);
    view.editText = "first";
    // Opening a second edit first stores the open one's text and closes its box.
    EXPECT_EQ(list.BeginCellEdit(3, 4, false), 1);
    EXPECT_EQ(list.GetCellText(2, 1), "first");
    EXPECT_EQ(view.closes, 1);
    ASSERT_EQ(view.opened.size(), 2u);
    EXPECT_EQ(view.opened[1].row, 4);
    EXPECT_EQ(view.opened[1].column, 3);
    // Column 3's left edge, 202, places the new box.
    EXPECT_EQ(view.opened[1].left, 202);
    EXPECT_TRUE(view.editOpen);
    view.editText = "second";
    list.EndCellEdit();
    EXPECT_EQ(list.GetCellText(4, 3), "second");
    EXPECT_EQ(list.GetCellText(2, 1), "first");
}

TEST_F(ReportListTest, EditFollowsItsRowAndStoresNothingWhenItIsGone) {
    BuildHitList();
    list.BeginCellEdit(1, 4, false);
    list.DeleteRow(1);
    view.editText = "moved";
    list.EndCellEdit();
    // Deleting row 1 moves the edited row 4 up to 3, and the text follows it there.
    EXPECT_EQ(list.GetCellText(3), "moved");  // the same row, now row 3

    list.BeginCellEdit(1, 2, false);
    list.DeleteRow(2);
    view.editText = "lost";
    list.EndCellEdit();
    // Once its row is deleted, the edit's text is stored in no remaining row.
    for (int r = 1; r <= list.GetRowCount(); ++r) EXPECT_NE(list.GetCellText(r), "lost");
}

TEST_F(ReportListTest, ScrollingEndsTheEditOnlyWhenAsked) {
    BuildHitList(20);
    list.BeginCellEdit(1, 2, false);
    list.Notify(10);
    // An edit opened with false survives scrolling.
    EXPECT_TRUE(view.editOpen);
    list.BeginCellEdit(1, 2, true);
    view.editText = "kept";
    list.Notify(20);
    EXPECT_FALSE(view.editOpen);
    // An edit opened with true is stored and closed by the next scroll.
    EXPECT_EQ(list.GetCellText(2), "kept");
}

}  // namespace
