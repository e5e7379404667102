/*
 * Tests the progress-bar helpers first on their own and then through the list's cell progress
 * bars. ProgressFillWidth and ProgressPercentText turn a maximum, a value and a width into the
 * filled width and the percent text. MeasureProgressBar builds the clip, frame and fill rectangles
 * and the text from these, and PlaceProgressBar places a bar of the stored size inside a cell
 * rectangle by its alignment. The ListModelTest cases store a bar in a cell with ShowCellProgress,
 * change it with SetCellProgress or SetCellProgressStyle, and feed the stored fields back to
 * MeasureProgressBar to check what would be drawn.
 */
#include "toolkit/controls/list/list_progress.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/toolkit/controls/list/list_model_fixture.h"

using namespace toolkit;

namespace {

// Bar maximum.
struct FillCase {
    int maximum;
    // Bar value.
    int value;
    // Width of the box in px.
    int width;
    // Expected filled width in px.
    int fill;
    // Expected percent text.
    const char* text;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.value << " of " << c.maximum << " in " << c.width << " px";
}

class ProgressFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ProgressFill, WidthAndText) {
    const FillCase& c = GetParam();
    // The fill is computed separately from the text, so it can stay in 0..width while the text
    // goes past it.
    EXPECT_EQ(ProgressFillWidth(c.maximum, c.value, c.width), c.fill);
    EXPECT_EQ(ProgressPercentText(c.maximum, c.value), c.text);
}

// Fractions round to the nearest pixel: 100 * 1/3 = 33.3 gives 33, 66.7 gives 67 and 12.5 gives
// 13. A maximum of 0 or a width of 0 gives no fill.
INSTANTIATE_TEST_SUITE_P(Values, ProgressFill,
                         ::testing::Values(FillCase{3, 1, 100, 33, "33%"}, FillCase{3, 2, 100, 67, "67%"},
                                           // The divisor 100 / 37 held as a float makes the quotient
                                           // 18.4999996, not 18.5.
                                           FillCase{100, 50, 37, 18, "50%"}, FillCase{100, 100, 40, 40, "100%"},
                                           FillCase{100, 0, 40, 0, "0%"}, FillCase{8, 1, 100, 13, "13%"},
                                           FillCase{0, 0, 100, 0, "0%"}, FillCase{0, 5, 100, 0, "0%"},
                                           FillCase{100, 50, 0, 0, "50%"},
                                           // A negative maximum counts as any other.
                                           FillCase{-10, 5, 100, 0, "-50%"}, FillCase{-10, -5, 100, 50, "50%"},
                                           // Outside 0..maximum the fill stays within the box and
                                           // the text tells the value as it is.
                                           FillCase{100, -5, 100, 0, "-5%"}, FillCase{100, 150, 100, 100, "150%"},
                                           FillCase{10, 13, 100, 100, "130%"}, FillCase{10, -2, 100, 0, "-20%"}));

TEST(ProgressBarGeometry, BorderAndSquare) {
    // Value 1 of maximum 4 fills a quarter of the 100 px box, so the fill is 25 px and the text
    // reads "25%".
    const ProgressBarGeometry rounded = MeasureProgressBar(10, 20, 100, 15, 4, 1, 1, 0, 0);
    EXPECT_TRUE(rounded.rounded);
    EXPECT_TRUE(rounded.border);
    // The clip reaches one pixel past the box (101 by 16), while the frame is one pixel inside it
    // (99 by 14).
    EXPECT_TRUE(rounded.clip.Equals(drawing::RectF(10, 20, 101, 16)));
    EXPECT_TRUE(rounded.frame.Equals(drawing::RectF(10, 20, 99, 14)));
    // The fill starts one pixel below the top and is 13 px high.
    EXPECT_TRUE(rounded.fill.Equals(drawing::RectF(10, 21, 25, 13)));
    EXPECT_EQ(rounded.text, "25%");

    const ProgressBarGeometry square = MeasureProgressBar(10, 20, 100, 15, 4, 1, 0, 2, 1);
    EXPECT_FALSE(square.rounded) << "every non-zero value is square";
    EXPECT_FALSE(square.border);
    // Without the border the fill starts at the box's top and is 14 px high.
    EXPECT_TRUE(square.fill.Equals(drawing::RectF(10, 20, 25, 14)));
    EXPECT_EQ(square.text, "") << "no percentage asked for";
}

struct PlaceCase {
    // Horizontal alignment code.
    int alignX;
    // Vertical alignment code.
    int alignY;
    // Rectangle PlaceProgressBar must answer.
    RECT expected;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << "align " << c.alignX << ", " << c.alignY; }

class ProgressPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ProgressPlacement, InItsCell) {
    ListCellState s;
    s.ProgressWidth = 60;
    s.ProgressHeight = 15;
    s.ProgressAlignX = GetParam().alignX;
    s.ProgressAlignY = GetParam().alignY;
    // The bar is 60 by 15 in a cell 101 by 26 whose edges are fractional.
    const RECT r = PlaceProgressBar(drawing::RectF(10.9f, 20.5f, 101.0f, 26.0f), s);
    EXPECT_EQ(r.left, GetParam().expected.left);
    EXPECT_EQ(r.top, GetParam().expected.top);
    EXPECT_EQ(r.right, GetParam().expected.right);
    EXPECT_EQ(r.bottom, GetParam().expected.bottom);
}

// Every answer is 60 by 15. Alignment 1 puts the bar toward the cell's left and top, 2 toward its
// right and bottom, and 0 between them.
INSTANTIATE_TEST_SUITE_P(Alignments, ProgressPlacement,
                         ::testing::Values(PlaceCase{1, 1, {13, 23, 73, 38}}, PlaceCase{2, 2, {48, 28, 108, 43}},
                                           PlaceCase{0, 0, {30, 25, 90, 40}}));

TEST(ProgressPlacement, ABarWiderThanItsCellSticksOut) {
    ListCellState s;
    s.ProgressWidth = 20;
    s.ProgressHeight = 4;
    s.ProgressAlignX = 2;
    // The bar's right edge lands at 53, 3 px inside the 6 px cell's right edge at 56, so its left
    // edge is 17 px left of the cell.
    EXPECT_EQ(PlaceProgressBar(drawing::RectF(50, 0, 6, 10), s).left, 50 - 17);
}

// ---- The list's progress bars ---------------------------------------------------------------------

TEST_F(ListModelTest, ShowCellProgressDefaults) {
    MakeDetail(2, 2);
    // Column 2 is Cells[0]; its rectangle is 100 px wide starting at x 100.
    list.Item(1)->Cells[0].Rect = drawing::RectF(100, 40, 100, 26);
    EXPECT_EQ(list.ShowCellProgress(1, {.column = 2}), 1);
    const ListCellState& s = list.Item(1)->Cells[0].CellState;
    // The default width is the cell's 100 px less 6, so the bar runs from 103 to 197.
    EXPECT_EQ(s.ProgressWidth, 94);
    EXPECT_EQ(s.ProgressHeight, 15);
    EXPECT_EQ(s.ProgressMax, 100);
    EXPECT_EQ(s.ProgressValue, 0);
    EXPECT_EQ(s.ProgressShowPercent, 0);
    EXPECT_EQ(s.ProgressBackColour, 0x000000);
    EXPECT_EQ(s.ProgressBackAlpha, 50);
    // The default bar colour is the same 0xDDCA22 the detail view uses for hover and selection.
    EXPECT_EQ(s.ProgressBarColour, 0xDDCA22);
    EXPECT_EQ(s.ProgressBarAlpha, 200);
    EXPECT_EQ(s.ProgressShown, 1);
    EXPECT_EQ(s.ProgressRect.left, 103);
    EXPECT_EQ(s.ProgressRect.top, 45);
    EXPECT_EQ(s.ProgressRect.right, 197);
    EXPECT_EQ(view.Take(), Calls{}) << "shown at the next paint";
    // A cell whose bar is already shown refuses a second show, so the bar has to be hidden first.
    EXPECT_EQ(list.ShowCellProgress(1, {.column = 2}), 0) << "already shown";
    EXPECT_EQ(list.HideCellProgress(1, 2), 1);
    EXPECT_EQ(view.Take(), Calls{"redraw"});
    EXPECT_EQ(list.ShowCellProgress(1, {.column = 2, .maximum = 10, .value = 30}), 1);
    EXPECT_EQ(list.GetCellProgress(1, 2), 30) << "kept as given";
}

// The values kept: showing keeps any value, a later value is kept at or below the maximum but
// not raised to 0; the bar fills within 0..maximum and writes the kept value's percentage.
TEST_F(ListModelTest, CellProgressValuesAreKeptAndTheBarFillsWithinItsRange) {
    MakeDetail(1);
    ASSERT_EQ(list.ShowCellProgress(1, {.width = 100, .value = -20, .showPercent = 1}), 1);
    const ListCellState& s = list.Item(1)->CellState;
    EXPECT_EQ(list.GetCellProgress(1), -20);
    // Value -20 gives an empty fill, while the text reports the value as stored.
    EXPECT_EQ(MeasureProgressBar(0, 0, 100, 15, s.ProgressMax, s.ProgressValue, 1, 0, 0).text, "-20%");
    EXPECT_EQ(MeasureProgressBar(0, 0, 100, 15, s.ProgressMax, s.ProgressValue, 1, 0, 0).fill.Width, 0.0f);
    ASSERT_EQ(list.HideCellProgress(1), 1);
    ASSERT_EQ(list.ShowCellProgress(1, {.width = 100, .value = 130, .showPercent = 1}), 1);
    EXPECT_EQ(list.GetCellProgress(1), 130);
    EXPECT_EQ(MeasureProgressBar(0, 0, 100, 15, s.ProgressMax, s.ProgressValue, 1, 0, 0).text, "130%");
    EXPECT_EQ(MeasureProgressBar(0, 0, 100, 15, s.ProgressMax, s.ProgressValue, 1, 0, 0).fill.Width, 100.0f);
    view.Take();

    // The second argument is the column (none means 1), and a later value of 150 is stored as the
    // maximum 100.
    EXPECT_EQ(list.SetCellProgress(1, std::nullopt, 150), 1);
    EXPECT_EQ(list.GetCellProgress(1), 100);
    // -5 is kept as given, since only the upper end is limited.
    EXPECT_EQ(list.SetCellProgress(1, 1, -5), 1);
    EXPECT_EQ(list.GetCellProgress(1), -5);
    EXPECT_EQ(MeasureProgressBar(0, 0, 100, 15, s.ProgressMax, s.ProgressValue, 1, 0, 0).fill.Width, 0.0f);
    EXPECT_EQ(list.SetCellProgress(1, std::nullopt, 40), 1);
    EXPECT_EQ(list.GetCellProgressMax(1), 100);
    // Each accepted SetCellProgress asks for a redraw.
    EXPECT_EQ(view.Take(), (Calls{"redraw", "redraw", "redraw"}));
    EXPECT_EQ(list.GetCellProgress(2), 0);
    // Item 2 does not exist, so the set is refused; reading it answers 0.
    EXPECT_EQ(list.SetCellProgress(2, std::nullopt, 1), 0);
    // Column 2 does not exist in a one-column list, so the stored 40 is unchanged.
    EXPECT_EQ(list.SetCellProgress(1, 2, 1), 0);
    EXPECT_EQ(list.GetCellProgress(1), 40);
}

TEST_F(ListModelTest, AProgressBarOfMaximumZeroIsEmpty) {
    MakeDetail(1);
    // A maximum of 0 is accepted, and the value 3 is stored as given.
    ASSERT_EQ(list.ShowCellProgress(1, {.width = 50, .maximum = 0, .value = 3, .showPercent = 1}), 1);
    const ListCellState& s = list.Item(1)->CellState;
    EXPECT_EQ(s.ProgressValue, 3);
    const ProgressBarGeometry g = MeasureProgressBar(0, 0, s.ProgressWidth, s.ProgressHeight, s.ProgressMax,
                                                     s.ProgressValue, s.ProgressShowPercent, 0, 0);
    EXPECT_EQ(g.fill.Width, 0.0f);
    EXPECT_EQ(g.text, "0%");
    // The later value is limited to the maximum, which here is 0.
    EXPECT_EQ(list.SetCellProgress(1, std::nullopt, 3), 1);
    EXPECT_EQ(s.ProgressValue, 0) << "a later value is kept at the maximum";
}

TEST_F(ListModelTest, ProgressStyleAndRefusals) {
    MakeDetail(1);
    // Only the style fields given change, followed by a redraw unless one is pending.
    EXPECT_EQ(list.SetCellProgressStyle(1, {.barColour = 0xFF, .alignX = 2}), 1);
    EXPECT_EQ(list.Item(1)->CellState.ProgressBarColour, 0xFF);
    EXPECT_EQ(list.Item(1)->CellState.ProgressAlignX, 2);
    EXPECT_EQ(view.Take(), Calls{"redraw unless pending"});
    // Column 2 of a one-column list, column 0 and item 3 are all refused.
    EXPECT_EQ(list.SetCellProgressStyle(1, {.column = 2}), 0);
    EXPECT_EQ(list.ShowCellProgress(1, {.column = 0}), 0);
    EXPECT_EQ(list.HideCellProgress(3), 0);
    // The same list is set up again as a tile view, where cell progress bars are refused and the
    // maximum reads 0.
    MakeTiles(1);
    EXPECT_EQ(list.ShowCellProgress(1), 0);
    EXPECT_EQ(list.GetCellProgressMax(1), 0);
}

}  // namespace
