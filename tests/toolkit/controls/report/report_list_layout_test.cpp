/*
 * Checks the report list's geometry: where the content rectangle sits inside the border and below
 * the header, and when each scroll bar appears and where it is placed. It also checks which rows
 * count as visible, how bar positions, the wheel and EnsureRowVisible move the offsets, and which
 * row, cell and header rectangles come back. Each test builds a list through the shared fixture,
 * whose view records bar placements, redraws and stopped fades, and compares the model against
 * numbers traced by hand. Offsets are pixels scrolled past; bar positions start at 1, so a
 * position is always the offset plus 1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/toolkit/controls/report/report_list_fixture.h"
#include "toolkit/controls/report/report_list_model.h"

using namespace toolkit;
using namespace report_test;

namespace {

// RECT is a plain struct without operator==, so the four edges are compared one by one.
bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Does the same comparison as a gmock matcher, so a failing EXPECT_THAT prints the rectangle it
// got.
MATCHER_P4(IsRect, left, top, right, bottom, "") {
    return arg.left == left && arg.top == top && arg.right == right && arg.bottom == bottom;
}

// 10 rows of 26 pixels in a 200 x 104 list without border or header: the rows get 100 pixels.
class TenRowsTest : public ReportListTest {
protected:
    void SetUp() override {
        ReportListTest::SetUp();
        // Ten rows make 260 pixels of rows against 100, so the vertical bar shows from the start.
        Build({.width = 200, .height = 104}, 10);
    }
};

// ---- Content rectangle and bars -----------------------------------------------------------------

TEST_F(ReportListTest, ContentRectLiesInsideBorderAndBelowHeader) {
    struct Case {
        ReportListCreateOptions options;
        RECT content;
    };
    // The content edges trace as left = border + 2, top = border + 2 + header, right = width -
    // border - 1 and bottom = height - border - 2. With borderFlag 1 the border is 2, so the
    // second case gives {4, 29, 297, 146}.
    const Case cases[] = {
        {{}, {2, 2, 199, 198}},
        {{.width = 300, .height = 150, .headerHeight = 25, .borderFlag = 1}, {4, 29, 297, 146}},
        {{.width = 120, .height = 90, .headerHeight = 10, .scrollBarWidth = 0}, {2, 12, 119, 88}},
    };
    for (const Case& c : cases) {
        // One row of 26 fits in every case, so neither bar shows.
        Build(c.options, 1);
        EXPECT_FALSE(list.Bar(ReportBar::Vertical).Shown);
        EXPECT_FALSE(list.Bar(ReportBar::Horizontal).Shown);
        EXPECT_THAT(list.ContentRect(), IsRect(c.content.left, c.content.top, c.content.right, c.content.bottom));
    }
}

TEST_F(ReportListTest, RowsOnePixelTooTallShowTheVerticalBar) {
    // 200 x 200, header 20: the rows get 176 pixels; one row of that height fits.
    struct Case {
        int rowHeight;
        int firstColumnWidth;
        bool vertical;
        bool horizontal;
    };
    const Case cases[] = {
        {176, 0, false, false},
        {177, 0, true, false},    // the default column (184) still fits beside the bar
        {177, 187, true, false},  // 200 - 12 - 1
        {177, 188, true, true},   // no longer fits once the bar is there
        {176, 188, false, false},
    };
    for (const Case& c : cases) {
        Build({.rowHeight = c.rowHeight, .headerHeight = 20, .firstColumnWidth = c.firstColumnWidth}, 1);
        EXPECT_EQ(list.Bar(ReportBar::Vertical).Shown, c.vertical) << c.rowHeight << " " << c.firstColumnWidth;
        EXPECT_EQ(list.Bar(ReportBar::Horizontal).Shown, c.horizontal) << c.rowHeight << " " << c.firstColumnWidth;
        // Each bar that shows takes 14 pixels off the content, on the right or at the bottom.
        RECT expected{2, 22, 199, 198};
        if (c.vertical) expected.right -= 14;
        if (c.horizontal) expected.bottom -= 14;
        EXPECT_TRUE(SameRect(list.ContentRect(), expected));
        EXPECT_EQ(view.vBar.Shown, c.vertical);
        EXPECT_EQ(view.hBar.Shown, c.horizontal);
    }
}

TEST_F(ReportListTest, WideColumnsLeaveTheRowsLessHeight) {
    // The horizontal bar takes 14 of the 176 pixels the rows get.
    Build({.rowHeight = 162, .headerHeight = 20, .firstColumnWidth = 201}, 1);
    EXPECT_TRUE(list.Bar(ReportBar::Horizontal).Shown);
    EXPECT_FALSE(list.Bar(ReportBar::Vertical).Shown);
    // One pixel more also needs the vertical bar, and the content loses 14 on both sides.
    Build({.rowHeight = 163, .headerHeight = 20, .firstColumnWidth = 201}, 1);
    EXPECT_TRUE(list.Bar(ReportBar::Vertical).Shown);
    EXPECT_THAT(list.ContentRect(), IsRect(2, 22, 185, 184));
}

TEST_F(TenRowsTest, PartlyShownRowsCountAsVisible) {
    // Row n covers pixels 26(n-1) to 26n of the rows. At offset 0, rows 1 to 4 meet the first 100
    // pixels, row 4 only from 78 to 100.
    ASSERT_EQ(list.ContentHeight(), 100);
    EXPECT_EQ(list.FirstVisible(), 1);
    EXPECT_EQ(list.LastVisible(), 4);
    // Notify takes a bar position. Offset 30 shows pixels 30 to 130, and row 5 (104 to 130) ends
    // exactly there.
    list.Notify(31);  // VOffset 30: rows 2 (4 pixels shown) to 5
    EXPECT_EQ(list.FirstVisible(), 2);
    EXPECT_EQ(list.LastVisible(), 5);
    // Offset 4 shows 4 to 104, and row 5 starts at 104, so a row must overlap the view by a pixel
    // to count.
    list.Notify(5);  // VOffset 4: row 4 ends on the last line, row 5 is not in view
    EXPECT_EQ(list.FirstVisible(), 1);
    EXPECT_EQ(list.LastVisible(), 4);
}

TEST_F(TenRowsTest, BarsGetTheirValuesAndPlaces) {
    const ReportScrollBar& v = list.Bar(ReportBar::Vertical);
    EXPECT_TRUE(v.Shown);
    // The maximum is the rows' height less the content height plus 2, here 162, so positions 1 to
    // 162 reach offsets 0 to 161.
    EXPECT_EQ(v.Maximum, 260 - 100 + 2);
    EXPECT_EQ(v.PageStep, 100);
    EXPECT_EQ(v.SmallStep, 26);
    // (101 - 30) x 100 / 260 is 27 in integer arithmetic.
    EXPECT_EQ(v.ThumbLength, (101 - 30) * 100 / 260);
    // x is 200 - 2 - 12, and the bar is one pixel taller than the 100-pixel content.
    EXPECT_EQ(v.Place, (ReportBox{186, 2, 12, 101}));
    EXPECT_EQ(view.vBar, v);

    // Moved once: not again at every layout, again after a size change.
    list.Notify(20);
    // view.placed lists each bar placement. Notify only scrolls, so nothing is placed, while
    // OnSize places the shown bar again.
    EXPECT_TRUE(view.placed.empty());
    list.OnSize(200, 104);
    EXPECT_EQ(view.placed, (std::vector<ReportBar>{ReportBar::Vertical}));

    // The horizontal bar shortens the vertical one, which moves; it moves back when that goes.
    view.Clear();
    list.ColumnWidth(1, 300);
    // The vertical bar is placed again first, then the new horizontal one.
    EXPECT_EQ(view.placed, (std::vector<ReportBar>{ReportBar::Vertical, ReportBar::Horizontal}));
    // The vertical bar loses 12 to 89, so the horizontal bar fits beneath it at y 90.
    EXPECT_EQ(list.Bar(ReportBar::Vertical).Place, (ReportBox{186, 2, 12, 89}));
    EXPECT_EQ(list.Bar(ReportBar::Horizontal).Place, (ReportBox{2, 90, 185, 12}));
    ASSERT_EQ(list.ContentWidth(), 183);
    EXPECT_EQ(list.Bar(ReportBar::Horizontal).Maximum, 300 - 183 + 2);
    // (185 - 30) x 183 / 300 is 94.
    EXPECT_EQ(list.Bar(ReportBar::Horizontal).ThumbLength, (185 - 30) * 183 / 300);
    view.Clear();
    list.ColumnWidth(1, 100);
    EXPECT_EQ(view.placed, (std::vector<ReportBar>{ReportBar::Vertical}));
    // With the horizontal bar gone, the vertical bar is placed back at its full 101.
    EXPECT_EQ(view.vBar.Place.height, 101);
    EXPECT_FALSE(view.hBar.Shown);
}

TEST_F(ReportListTest, ThumbIsAtLeastTenPixels) {
    // 100 rows make 2600 pixels in a 56-pixel content: (57 - 30) x 56 / 2600 truncates to 0, so
    // the 10-pixel minimum applies.
    Build({.width = 100, .height = 60}, 100);
    EXPECT_EQ(list.Bar(ReportBar::Vertical).ThumbLength, 10);
}

// ---- Scrolling ----------------------------------------------------------------------------------

TEST_F(TenRowsTest, EnsureRowVisibleScrollsOnlyRowsAtOrPastTheEdges) {
    std::vector<Args> scrolled;
    list.SetScrolledHandler(Recorder(scrolled));
    // Row 4 ends at 104 but the view ends at 100. It is scrolled until its bottom is one pixel
    // above the content's bottom: 104 - 100 + 2 = 6. The call answers 1 for a row in range.
    EXPECT_EQ(list.EnsureRowVisible(list.LastVisible()), 1);
    EXPECT_EQ(list.VOffset(), 4 * 26 - 100 + 2);
    EXPECT_EQ(list.GetVScrollPos(), 7);
    // The scrolled handler gets the new offset, the bar position, and 1 for the vertical bar;
    // OnHScroll below reports 0.
    EXPECT_EQ(scrolled, (std::vector<Args>{{6, 7, 1}}));
    EXPECT_EQ(view.redraws, 1);
    EXPECT_EQ(view.vBar.Position, 7);

    // Strictly between the first and last rows in view: nothing.
    ASSERT_EQ(list.LastVisible(), 5);
    list.EnsureRowVisible(3);
    EXPECT_EQ(scrolled.size(), 1u);

    list.EnsureRowVisible(1);
    EXPECT_EQ(list.VOffset(), 0);
    // Row 10 would need 10 x 26 - 100 + 2 = 162, but the bar stops at offset 161.
    list.EnsureRowVisible(10);  // no further than the bar goes
    EXPECT_EQ(list.VOffset(), 161);
    EXPECT_EQ(list.FirstVisible(), 7);
    EXPECT_EQ(list.LastVisible(), 10);
    list.EnsureRowVisible(7);  // partly hidden at the top: brought to the top
    EXPECT_EQ(list.VOffset(), 6 * 26);

    // Rows outside 1 to 10 answer 0 and leave the offset alone.
    EXPECT_EQ(list.EnsureRowVisible(0), 0);
    EXPECT_EQ(list.EnsureRowVisible(11), 0);
    EXPECT_EQ(list.VOffset(), 6 * 26);
}

TEST_F(TenRowsTest, BarPositionsSetTheOffsets) {
    std::vector<Args> scrolled;
    list.SetScrolledHandler(Recorder(scrolled));
    // Positions outside 1 to 162 are clamped: 1000 gives offset 161 and -4 gives 0.
    list.Notify(1000);
    EXPECT_EQ(list.VOffset(), 161);
    list.Notify(-4);
    EXPECT_EQ(list.VOffset(), 0);
    list.OnHScroll(40);  // no horizontal bar: nothing to scroll
    EXPECT_EQ(list.HOffset(), 0);
    // Each of the three calls fires the handler and redraws, even the horizontal one that moved
    // nothing.
    EXPECT_EQ(scrolled, (std::vector<Args>{{161, 162, 1}, {0, 1, 1}, {0, 1, 0}}));
    EXPECT_EQ(view.redraws, 3);

    list.ColumnWidth(1, 300);
    list.OnHScroll(50);
    // A 300-wide column gives the horizontal bar a maximum of 119. Position 50 is offset 49, and
    // cells and rows move left by that.
    EXPECT_EQ(list.HOffset(), 49);
    EXPECT_EQ(list.GetHScrollPos(), 50);
    EXPECT_EQ(list.GetCellRect(1)->left, 2 - 49);
    EXPECT_EQ(list.GetRowRect(1)->left, 2 - 49);
}

TEST_F(TenRowsTest, FewerRowsPullTheOffsetBack) {
    list.Notify(150);
    // Seven rows make 182 pixels with a maximum of 84, so offset 149 is pulled back to 83.
    for (int i = 0; i < 3; ++i) list.DeleteRow(1);  // 7 rows: the bar reaches 84
    EXPECT_EQ(list.Bar(ReportBar::Vertical).Maximum, 182 - 100 + 2);
    EXPECT_EQ(list.VOffset(), 83);
    EXPECT_EQ(list.LastVisible(), 7);
    // Three rows make 78 pixels, within 100, so the bar hides and the offset returns to 0.
    for (int i = 0; i < 4; ++i) list.DeleteRow(1);  // 3 rows fit
    EXPECT_FALSE(list.Bar(ReportBar::Vertical).Shown);
    EXPECT_EQ(list.VOffset(), 0);
    EXPECT_EQ(list.GetVScrollPos(), 1);
    EXPECT_EQ(view.vBar.Position, 1);
}

TEST_F(TenRowsTest, WheelScrollsOneRowWhileTheBarShows) {
    // y 30 lies in row 2, which spans 28 to 54.
    list.OnMouseMove(50, 30);
    ASSERT_EQ(list.HotRow(), 2);
    // -120 scrolls down by one row of 26 and clears the hot row.
    list.OnMouseWheel(-120);
    EXPECT_EQ(list.VOffset(), 26);
    EXPECT_EQ(list.HotRow(), 0);
    EXPECT_EQ(view.fadesStopped, 0);
    list.RowFade(1);
    // With row fading on, scrolling stops the fades, which view.fadesStopped counts.
    list.OnMouseWheel(120);
    EXPECT_EQ(list.VOffset(), 0);
    EXPECT_EQ(view.fadesStopped, 1);
    view.Clear();
    list.OnMouseWheel(120);  // at the top already
    EXPECT_EQ(view.redraws, 0);

    // Three rows fit in 100 pixels, so there is no bar: the wheel neither scrolls nor clears the
    // hot row.
    Build({.width = 200, .height = 104}, 3);  // no bar: the wheel does nothing
    list.OnMouseMove(50, 30);
    list.OnMouseWheel(-120);
    EXPECT_EQ(list.VOffset(), 0);
    EXPECT_EQ(list.HotRow(), 2);
}

TEST_F(ReportListTest, ZeroWidthBarsStillScroll) {
    // Twelve rows of 30 make 360 pixels against 321, so the bar counts as shown though it is 0
    // wide.
    Build({.width = 690, .height = 350, .rowHeight = 30, .headerHeight = 25, .scrollBarWidth = 0}, 12);
    EXPECT_TRUE(list.Bar(ReportBar::Vertical).Shown);
    EXPECT_EQ(list.Bar(ReportBar::Vertical).Place.width, 0);
    list.OnMouseWheel(-120);
    EXPECT_EQ(list.VOffset(), 30);
    // ScrollStep(0) brings the offset from 30 back to 0.
    list.ScrollStep(0);
    EXPECT_EQ(list.VOffset(), 0);
}

TEST_F(ReportListTest, ElevenResultsOfTheApplicationCanBeScrolledTo) {
    // 690 x 350, header 25, rows 30: the rows get 321 pixels, so the eleventh row needs the bar.
    Build({.width = 690, .height = 350, .rowHeight = 30, .headerHeight = 25, .scrollBarWidth = 0}, 11);
    EXPECT_TRUE(list.Bar(ReportBar::Vertical).Shown);
    // Eleven rows make 330 pixels, so the offset becomes 330 - 321 + 2 = 11, which leaves the
    // row's bottom one pixel above the content's bottom.
    list.EnsureRowVisible(11);
    EXPECT_EQ(list.GetRowRect(11)->bottom, list.ContentRect().bottom - 1);
}

// ---- Rectangles ---------------------------------------------------------------------------------

TEST_F(TenRowsTest, RowAndCellRectanglesFollowTheOffsets) {
    // 184 + 50 = 234 is wider than the content, so the horizontal bar shows. The 86-pixel height
    // that is left still meets rows 1 to 4.
    list.AddColumn("b", {}, 50);  // both bars: the content is {2, 2, 185, 88}
    ASSERT_EQ(list.LastVisible(), 4);
    // A row rectangle spans every column, 234 wide, past the content's right edge.
    EXPECT_THAT(*list.GetRowRect(1), IsRect(2, 2, 2 + 234, 28));
    // Column 0 is taken as column 1.
    EXPECT_THAT(*list.GetCellRect(2, 0), IsRect(2, 28, 186, 54));
    EXPECT_FALSE(list.GetCellRect(2, 2));  // begins right of the content
    EXPECT_FALSE(list.GetRowRect(5));       // not in view
    EXPECT_FALSE(list.GetRowRect(0));
    EXPECT_FALSE(list.GetCellRect(2, 3));

    // At offset 10, column 2 begins at 186 - 10 = 176.
    list.OnHScroll(11);
    EXPECT_THAT(*list.GetCellRect(2, 2), IsRect(176, 28, 226, 54));
    list.Notify(31);
    // Offset 30 puts row 2's top at 2 + 26 - 30 = -2; rectangles in view are not clipped to the
    // content.
    EXPECT_THAT(*list.GetRowRect(2), IsRect(-8, -2, 226, 24));
    EXPECT_FALSE(list.GetRowRect(1));

    // A cell scrolled wholly out of the content to the left is not in view.
    list.ColumnWidth(2, 300);
    // The total width is 484, so the maximum is 484 - 183 + 2 = 303 and 500 clamps to offset 302.
    // Column 1 then spans -300 to -116.
    list.OnHScroll(500);
    EXPECT_FALSE(list.GetCellRect(2, 1));
    EXPECT_THAT(*list.GetCellRect(2, 2), IsRect(-116, -2, 184, 24));
}

TEST_F(ReportListTest, HeaderCellsSitAtTheTopOfTheBorder) {
    // With no header there are no header cells.
    Build({.headerHeight = 0});
    EXPECT_FALSE(list.GetHeaderCellRect(1));
    list.AddRow("a");
    EXPECT_EQ(list.GetRowRect(1)->top, 2);  // no header: rows begin at b + 2
    Build({.headerHeight = 25, .borderFlag = 1, .firstColumnWidth = 50});
    list.AddColumn("b", {}, 70);
    // Border 2: header cells start at y 4 and run 25 down, and column 2 begins at 4 + 50.
    EXPECT_THAT(*list.GetHeaderCellRect(2), IsRect(54, 4, 124, 29));
    EXPECT_FALSE(list.GetHeaderCellRect(3));
    list.AddRow("a");
    // Rows begin under the header, at 4 + 25.
    EXPECT_EQ(list.GetRowRect(1)->top, 29);
}

TEST(ReportListGlyphTest, GlyphsSitInTheMiddleOfTheCell) {
    struct Case {
        RECT cell;
        int mode;
        POINT at;
    };
    const Case cases[] = {
        {{10, 27, 110, 57}, kReportCheckBoxes, {11, 33}},
        {{10, 27, 110, 57}, kReportOptionChecks, {12, 35}},
        {{0, 0, 100, 25}, kReportCheckBoxes, {1, 3}},    // 4.5 - 1, truncated
        {{0, 0, 100, 25}, kReportOptionChecks, {2, 6}},  // 5.5, rounded away from zero
    };
    for (const Case& c : cases) {
        // CheckGlyphPosition is static and depends only on the cell and the mode, so no list is
        // built.
        const POINT at = ReportListModel::CheckGlyphPosition(c.cell, c.mode);
        EXPECT_EQ(at.x, c.at.x);
        EXPECT_EQ(at.y, c.at.y);
    }
}

TEST_F(ReportListTest, CheckColumnsMoveTheTextRight) {
    Build({});
    list.AddColumn();
    list.ColumnHasCheckBoxes(2, kReportOptionChecks);
    // Only the column with checks moves its text, from 2 to 20.
    EXPECT_EQ(list.CellTextOffset(1), 2);
    EXPECT_EQ(list.CellTextOffset(2), 20);
    EXPECT_EQ(list.CellTextOffset(3), 2);
}

}  // namespace
