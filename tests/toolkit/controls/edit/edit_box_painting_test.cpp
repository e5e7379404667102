// Where the edit box's selection highlight lies: the selection as rows, the rectangles of the
// highlight over the visible rows, and the fractions of a row that the white selected text covers.
#include <gtest/gtest.h>

#include "tests/toolkit/controls/edit/edit_model_fixture.h"
#include "toolkit/controls/edit/edit_box_painting.h"

namespace {

using edit_test::Box;
using edit_test::MultiLine;
using toolkit::EditSelectionSpan;
using toolkit::SelectionEndRatio;
using toolkit::SelectionRectangles;
using toolkit::SelectionSpanOf;
using toolkit::SelectionStartRatio;

// Text area x 6..206, y 3..77; characters 12 wide, rows 12 high.
Box TextBox(const char* text, int areaWidth = 200) {
    EditBoxOptions o = MultiLine(areaWidth);
    o.text = text;
    return Box(o);
}

TEST(EditSelectionGeometry, CharactersThreeToFiveOfOneRow) {
    Box box = TextBox("abcdefghij");
    // A drag from between characters 2 and 3 to between 5 and 6.
    box.model.SetCaret({1, 1, 2});
    box.model.SelectByMouse(1, 1, 5);
    ASSERT_EQ(SelectionSpanOf(box.model), (EditSelectionSpan{1, 1, 3, 1, 1, 5}));
    const EditRect row = box.model.GetRowRect(1, 1);
    const std::vector<EditRect> rects = SelectionRectangles(box.model, 2);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], (EditRect{row.left + 24, row.top, row.left + 60, row.bottom + 2}));
    const std::optional<EditSelectionSpan> span = SelectionSpanOf(box.model);
    EXPECT_FLOAT_EQ(SelectionStartRatio(box.model, *span, 1, 1), 24.0f / 120.0f);
    EXPECT_FLOAT_EQ(SelectionEndRatio(box.model, *span, 1, 1), 60.0f / 120.0f);
    // Without a border the rectangles are as high as the rows.
    EXPECT_EQ(SelectionRectangles(box.model, 0)[0].bottom, row.bottom);
}

TEST(EditSelectionGeometry, AnEmptyMiddleLineShowsAHalfCharacterBlock) {
    Box box = TextBox("ab\r\n\r\ncd");
    box.model.SelectAll();
    const std::vector<EditRect> rects = SelectionRectangles(box.model, 2);
    ASSERT_EQ(rects.size(), 3u);
    const EditRect middle = box.model.GetRowRect(2, 1);
    EXPECT_EQ(rects[1].left, middle.left);
    EXPECT_EQ(rects[1].right, middle.left + 6) << "half of the font size 12";
    EXPECT_EQ(rects[0].right - rects[0].left, 24);
    EXPECT_EQ(rects[2].right - rects[2].left, 24);
    const std::optional<EditSelectionSpan> span = SelectionSpanOf(box.model);
    ASSERT_TRUE(span);
    EXPECT_EQ(SelectionStartRatio(box.model, *span, 2, 1), -1.0f) << "a row of width 0 has no fraction";
    EXPECT_FLOAT_EQ(SelectionStartRatio(box.model, *span, 1, 1), 0.0f);
    EXPECT_FLOAT_EQ(SelectionEndRatio(box.model, *span, 3, 1), 1.0f);
}

TEST(EditSelectionGeometry, WrappedRowsAcrossTheSelection) {
    // Rows of 8 characters: 1..8, 9..16, 17..20.
    Box box = TextBox("abcdefghijklmnopqrst", 100);
    ASSERT_EQ(box.model.GetLineRowCount(1), 3);
    box.model.SetSelection(1, 1, 7, 1, 3, 2);  // characters 7 to 18
    const std::optional<EditSelectionSpan> span = SelectionSpanOf(box.model);
    ASSERT_EQ(span, (EditSelectionSpan{1, 1, 7, 1, 3, 2}));
    const std::vector<EditRect> rects = SelectionRectangles(box.model, 2);
    ASSERT_EQ(rects.size(), 3u);
    const EditRect r1 = box.model.GetRowRect(1, 1);
    const EditRect r2 = box.model.GetRowRect(1, 2);
    const EditRect r3 = box.model.GetRowRect(1, 3);
    EXPECT_EQ(rects[0], (EditRect{r1.left + 72, r1.top, r1.right, r1.bottom + 2}));
    EXPECT_EQ(rects[1], (EditRect{r2.left, r2.top, r2.right, r2.bottom + 2}));
    EXPECT_EQ(rects[2], (EditRect{r3.left, r3.top, r3.left + 24, r3.bottom + 2}));
    EXPECT_FLOAT_EQ(SelectionStartRatio(box.model, *span, 1, 2), 0.0f);
    EXPECT_FLOAT_EQ(SelectionEndRatio(box.model, *span, 1, 2), 1.0f);
    EXPECT_FLOAT_EQ(SelectionEndRatio(box.model, *span, 1, 3), 0.5f);
}

TEST(EditSelectionGeometry, StartAtAWrapPointBeginsTheNextRow) {
    Box box = TextBox("abcdefghijklmnopqrst", 100);
    // A caret column 8 (the end of row 1) stored as the start: the first character is 9.
    box.model.SetCaret({1, 1, 8});
    box.model.SelectByMouse(1, 2, 3);
    const std::optional<EditSelectionSpan> span = SelectionSpanOf(box.model);
    ASSERT_TRUE(span);
    EXPECT_EQ(span->startRow, 2);
    EXPECT_EQ(span->startColumn, 1);
    const std::vector<EditRect> rects = SelectionRectangles(box.model, 0);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].right - rects[0].left, 36);
}

TEST(EditSelectionGeometry, ClippedToTheVisibleRows) {
    // Twelve lines of 12 + 4 pixels in a 74-pixel area: scrolled to the end, line 1 is out of view.
    EditBoxOptions o = MultiLine(200);
    o.lineGap = 4;
    o.text = "a1\r\na2\r\na3\r\na4\r\na5\r\na6\r\na7\r\na8\r\na9\r\nb0\r\nb1\r\nb2";
    Box box(o);
    box.model.ScrollToBarPosition(box.model.Bar().maximum);
    int firstLine = 0, firstRow = 0, lastLine = 0, lastRow = 0;
    box.model.GetVisibleRows(firstLine, firstRow, lastLine, lastRow);
    ASSERT_GT(firstLine, 1);
    box.model.SelectAll();
    const std::vector<EditRect> rects = SelectionRectangles(box.model, 2);
    ASSERT_EQ(static_cast<int>(rects.size()), lastLine - firstLine + 1);
    EXPECT_EQ(rects.front().top, box.model.GetRowRect(firstLine, 1).top);
    // A selection wholly above the visible rows gives nothing.
    box.model.SetCaret({1, 1, 0});
    box.model.SelectByMouse(1, 1, 2);
    ASSERT_TRUE(box.model.HasSelection());
    EXPECT_TRUE(SelectionRectangles(box.model, 2).empty());
}

TEST(EditSelectionGeometry, NoSelectionNoSpan) {
    Box box = TextBox("abc");
    EXPECT_FALSE(SelectionSpanOf(box.model));
    EXPECT_TRUE(SelectionRectangles(box.model, 2).empty());
    // A selection set outside the text reads as what lies inside it.
    box.model.SetSelection(1, 1, 2, 9, 9, 99);
    const std::optional<EditSelectionSpan> span = SelectionSpanOf(box.model);
    ASSERT_TRUE(span);
    EXPECT_EQ(span->endLine, 1);
    EXPECT_EQ(span->endColumn, 3);
}

}  // namespace
