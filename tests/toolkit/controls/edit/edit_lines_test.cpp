/*
 * Tests for EditLines, which keeps each line's text and measured unit widths and splits it into
 * rows that fit the area width. The helpers build an EditLines with geometry set first and the
 * measurer second; each test then gives it text through SetLineText or the editing calls, and
 * reads back rows, tops and offsets. The tests cover the wrap rule, row and line tops with gaps,
 * conversions between a line offset and a row and column, editing and joining lines, counts, the
 * cleaning of bad measured widths, and whether rewrapping only around an edit agrees with wrapping
 * the whole line.
 */
#include "toolkit/controls/edit/edit_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/toolkit/controls/edit/edit_model_fixture.h"

namespace {

using edit_test::FixedWidths;

// Lines wrapped in a multi-line area `areaWidth` wide (from x 0, top 3).
EditLines MultiLineLines(int areaWidth, CharMeasurer measurer) {
    EditLines lines;
    EditLineGeometry& g = lines.Geometry();
    g.multiLine = true;
    g.fontSize = 12.0f;
    // The third value acts as the wrap width in these tests: 96 fits eight 12-pixel units exactly,
    // while 95 pushes the eighth unit to a second row.
    g.area = {0, 3, areaWidth, 77};
    lines.SetMeasurer(std::move(measurer));
    return lines;
}

// Rows are pairs of 1-based unit indices; an empty line still has one row, given as {0, 0}.
std::vector<std::pair<int, int>> RowsOf(const EditLines& lines, int line) {
    std::vector<std::pair<int, int>> out;
    for (const EditRow& r : lines.Line(line)->rows) out.emplace_back(r.start, r.end);
    return out;
}

TEST(EditLinesWrap, Table) {
    struct Case {
        const char* name;
        std::wstring text;
        int areaWidth;
        std::vector<std::pair<wchar_t, float>> widths;  // default 12
        std::vector<std::pair<int, int>> rows;
    };
    // Worked case for "fractions are cut": 11 × 9.9 is 108.9 and would not fit in 100. Cutting to
    // 9 after each addition gives 99, so the line stays one row. A unit wider than the area still
    // takes a row of its own, and the units before and after it wrap as usual.
    const std::vector<Case> cases = {
        {"twenty full-width characters in 100 px", std::wstring(20, L'\u4E2D'), 100, {}, {{1, 8}, {9, 16}, {17, 20}}},
        {"exactly the area", std::wstring(8, L'a'), 96, {}, {{1, 8}}},
        {"one pixel short", std::wstring(8, L'a'), 95, {}, {{1, 7}, {8, 8}}},
        {"a character wider than the area is a row by itself", L"aaWaa", 100, {{L'W', 150.0f}},
         {{1, 2}, {3, 3}, {4, 5}}},
        {"a wide first character", L"Wa", 100, {{L'W', 150.0f}}, {{1, 1}, {2, 2}}},
        {"fractions are cut after each addition", L"bbbbbbbbbbb", 100, {{L'b', 9.9f}}, {{1, 11}}},
        {"empty line", L"", 100, {}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        EditLines lines = MultiLineLines(c.areaWidth, FixedWidths(12.0f, c.widths));
        lines.SetLineText(1, c.text);
        EXPECT_EQ(RowsOf(lines, 1), c.rows) << c.name;
        int covered = 0;
        for (const EditRow& r : lines.Line(1)->rows) {
            // The count is end − start + 1 for a row with units, and 0 for the empty line's {0, 0}
            // row.
            EXPECT_EQ(r.count, r.end - r.start + (r.start > 0 ? 1 : 0)) << c.name;
            EXPECT_EQ(r.height, 12) << c.name;
            covered += r.count;
        }
        // Adding the counts of all rows must give the length of the text, so every unit lies in
        // exactly one row.
        EXPECT_EQ(covered, static_cast<int>(c.text.size())) << c.name;
    }
}

// Multi-line is never turned on here, so 40 units stay in one row even though that row, 480 wide,
// overflows the 50-pixel area.
TEST(EditLinesWrap, SingleLineKeepsOneRow) {
    EditLines lines;
    lines.Geometry().area = {0, 0, 50, 24};
    lines.SetMeasurer(FixedWidths(12.0f));
    lines.SetLineText(1, std::wstring(40, L'x'));
    ASSERT_EQ(lines.RowCount(1), 1);
    EXPECT_EQ(RowsOf(lines, 1), (std::vector<std::pair<int, int>>{{1, 40}}));
    EXPECT_EQ(lines.RowWidth(1, 1), 480);
}

TEST(EditLinesTops, RowAndLineGaps) {
    EditLines lines = MultiLineLines(100, FixedWidths(12.0f));
    lines.Geometry().rowGap = 1;
    lines.Geometry().lineGap = 4;
    lines.SetLineText(1, std::wstring(20, L'a'));
    lines.InsertLine(L"b");
    lines.UpdateLineTops();
    const EditLine& first = *lines.Line(1);
    ASSERT_EQ(first.RowCount(), 3);
    // Each row after the first adds the row gap: 12 + (1 + 12) + (1 + 12) = 38. The next line
    // starts 4 pixels of line gap below that, at 3 + 38 + 4.
    EXPECT_EQ(first.height, 12 + 13 + 13);
    EXPECT_EQ(first.top, 3);
    EXPECT_EQ(first.rows[1].top, 3 + 13);
    EXPECT_EQ(first.rows[2].top, 3 + 26);
    EXPECT_EQ(lines.Line(2)->top, 3 + 38 + 4);
}

TEST(EditLinesTops, SingleLineIsCentred) {
    EditLines lines;
    lines.Geometry().fontSize = 12.0f;
    lines.Geometry().area = {6, 3, 100, 24};  // 21 high: (21 - 12) / 2 = 4.5
    lines.UpdateLineTops();
    // The area runs from 3 to 24, so it is 21 high. The centring offset is (21 − 12) / 2 = 4.5,
    // and the top comes out at 3 + 4 = 7, so the half pixel is dropped.
    EXPECT_EQ(lines.Line(1)->top, 7);
    EXPECT_EQ(lines.Line(1)->rows[0].top, 7);
}

TEST(EditLinesOffsets, RowsOfEight) {
    EditLines lines = MultiLineLines(100, FixedWidths(12.0f));
    lines.SetLineText(1, std::wstring(20, L'a'));
    lines.InsertLine(L"");
    struct Case {
        int offset;
        int row, column, result;
    };
    // At a wrap point, an offset belongs to the end of the row above: offset 8 gives row 1, column
    // 8, not row 2, column 0. An offset past the end is clamped to the last row's end. Offset 0
    // still fills in row 1, column 0, but returns 0.
    for (const Case& c : {Case{8, 1, 8, 1}, Case{9, 2, 1, 1}, Case{16, 2, 8, 1}, Case{17, 3, 1, 1},
                          Case{20, 3, 4, 1}, Case{25, 3, 4, 1}, Case{0, 1, 0, 0}}) {
        int row = -5, column = -5;
        EXPECT_EQ(lines.OffsetToRowColumn(1, c.offset, row, column), c.result) << c.offset;
        EXPECT_EQ(row, c.row) << c.offset;
        EXPECT_EQ(column, c.column) << c.offset;
    }
    // Column 0 of row 2 is the point before unit 9, which is offset 8. A row past the last one, or
    // a line that does not exist, gives −1.
    EXPECT_EQ(lines.RowColumnToOffset(1, 2, 0), 8);
    EXPECT_EQ(lines.RowColumnToOffset(1, 3, 4), 20);
    EXPECT_EQ(lines.RowColumnToOffset(1, 3, 9), 20);  // past the end: the end
    EXPECT_EQ(lines.RowColumnToOffset(1, 4, 0), -1);
    EXPECT_EQ(lines.RowColumnToOffset(3, 1, 0), -1);
    EXPECT_EQ(lines.RowOfOffset(1, 12), 2);
    EXPECT_EQ(lines.RowOfOffset(9, 12), 0);

    int row = -5, column = -5;
    EXPECT_EQ(lines.OffsetToRowColumn(2, 0, row, column), 1);  // the empty line's own row
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 0);
    row = column = -5;
    EXPECT_EQ(lines.OffsetToRowColumn(3, 0, row, column), 0);  // no such line: untouched
    EXPECT_EQ(row, -5);
    EXPECT_EQ(column, -5);
}

// Every offset maps to a row and column that maps back to it, and every column of every row maps
// to an offset that maps back to the same place, or to the end of the row above at a wrap point.
TEST(EditLinesOffsets, RoundTripOverGeneratedLines) {
    // The seed is fixed, so a failing trial comes back the same on every run.
    std::mt19937 random(20240611);
    for (int trial = 0; trial < 300; ++trial) {
        const int areaWidth = std::uniform_int_distribution<int>(5, 120)(random);
        const int length = std::uniform_int_distribution<int>(0, 60)(random);
        std::vector<float> widths(static_cast<size_t>(length));
        for (float& w : widths) w = std::uniform_real_distribution<float>(0.5f, 30.0f)(random);
        // The text is 'A', 'B', … in order, so subtracting 'A' gives each unit's own index into
        // `widths`.
        EditLines lines = MultiLineLines(areaWidth, [&](std::wstring_view units, float* out) {
            for (size_t i = 0; i < units.size(); ++i) out[i] = widths[static_cast<size_t>(units[i] - L'A')];
        });
        std::wstring text;
        for (int i = 0; i < length; ++i) text += static_cast<wchar_t>(L'A' + i);
        lines.SetLineText(1, text);
        const EditLine& line = *lines.Line(1);

        // Rows must follow on without gaps. The first starts at 1, or at 0 for an empty line.
        int next = length > 0 ? 1 : 0;
        for (const EditRow& r : line.rows) {
            ASSERT_EQ(r.start, next) << "trial " << trial;
            next = r.end + 1;
            int sum = 0;
            // The sum uses the same truncating addition as the wrapper. A row may be wider than
            // the area only when it holds a single unit. The k ≥ 1 test skips the empty line's {0,
            // 0} row.
            for (int k = r.start; k >= 1 && k <= r.end; ++k) sum = AddTruncated(sum, line.widths[k - 1]);
            ASSERT_TRUE(r.count == 1 || sum <= areaWidth) << "trial " << trial;
        }
        for (int offset = 0; offset <= length; ++offset) {
            int row = 0, column = 0;
            lines.OffsetToRowColumn(1, offset, row, column);
            ASSERT_EQ(lines.RowColumnToOffset(1, row, column), offset) << "trial " << trial;
        }
        for (int row = 1; row <= line.RowCount(); ++row) {
            for (int column = 0; column <= line.rows[row - 1].count; ++column) {
                const int offset = lines.RowColumnToOffset(1, row, column);
                int r = 0, c = 0;
                lines.OffsetToRowColumn(1, offset, r, c);
                const bool same = r == row && c == column;
                // Column 0 of a later row maps to the same offset as the end of the row above, and
                // that offset maps back to the row above.
                const bool wrapPoint = column == 0 && row > 1 && r == row - 1 && c == line.rows[row - 2].count;
                const bool lineStart = offset == 0 && r == 1 && c == 0;
                ASSERT_TRUE(same || wrapPoint || lineStart) << "trial " << trial << " row " << row;
            }
        }
    }
}

TEST(EditLinesEditing, InsertDeleteAndJoin) {
    EditLines lines = MultiLineLines(100, FixedWidths(12.0f));
    lines.SetLineText(1, L"ace");
    // The position is the number of units that come before the inserted text: "ace" becomes
    // "abce", then "abcde". −4 is clamped to the front and 99 to the end. The widths stay as long
    // as the text.
    lines.InsertIntoLine(1, 1, L"b");
    lines.InsertIntoLine(1, 3, L"d");
    lines.InsertIntoLine(1, -4, L">");
    lines.InsertIntoLine(1, 99, L"<");
    EXPECT_EQ(lines.Line(1)->text, L">abcde<");
    EXPECT_EQ(lines.Line(1)->widths.size(), 7u);

    EXPECT_TRUE(lines.DeleteInLine(1, 0, 1));  // first 0 counts as 1
    EXPECT_EQ(lines.Line(1)->text, L"abcde<");
    // With false, only unit 3 ('c') is removed, so the range begins after `first` rather than at
    // it.
    EXPECT_TRUE(lines.DeleteInLine(1, 2, 3, false));  // from 3
    EXPECT_EQ(lines.Line(1)->text, L"abde<");
    EXPECT_FALSE(lines.DeleteInLine(1, 6, 6));
    EXPECT_FALSE(lines.DeleteInLine(2, 1, 1));
    // A range whose end comes before its start removes nothing but still counts as a success.
    EXPECT_TRUE(lines.DeleteInLine(1, 3, 2));  // nothing between them
    EXPECT_EQ(lines.Line(1)->text, L"abde<");

    EXPECT_FALSE(lines.DeleteLines(1));  // one line only
    lines.InsertLine(L"x");
    lines.InsertLine(L"y");
    lines.InsertLine(L"first", 0);
    EXPECT_EQ(lines.LineCount(), 4);
    EXPECT_EQ(lines.Line(1)->text, L"first");
    EXPECT_TRUE(lines.DeleteLines(3, 4, true));  // line 4's text goes to line 2
    EXPECT_EQ(lines.LineCount(), 2);
    EXPECT_EQ(lines.Line(2)->text, L"abde<y");
    EXPECT_EQ(lines.Line(2)->widths.size(), 6u);
    // The end is clamped to the last line. Removing every line leaves one empty line with its {0,
    // 0} row.
    EXPECT_TRUE(lines.DeleteLines(1, 9));  // past the end: to the last line; one empty line stays
    EXPECT_EQ(lines.LineCount(), 1);
    EXPECT_EQ(lines.Line(1)->text, L"");
    EXPECT_EQ(RowsOf(lines, 1), (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST(EditLinesQueries, CountsAndText) {
    EditLines lines = MultiLineLines(100, FixedWidths(12.0f));
    lines.SetLineText(1, L"ab");
    lines.InsertLine(L"");
    lines.InsertLine(L"cde");
    // Line breaks are not counted: 2 + 0 + 3 = 5. A missing line counts 0 characters but −1 rows.
    EXPECT_EQ(lines.CharCount(), 5);
    EXPECT_EQ(lines.CharCount(3), 3);
    EXPECT_EQ(lines.CharCount(4), 0);
    EXPECT_EQ(lines.RowCount(0), -1);
    EXPECT_EQ(lines.JoinedText(), L"ab\r\n\r\ncde");
    EXPECT_TRUE(lines.HasText());
    lines.Clear();
    EXPECT_FALSE(lines.HasText());
}

TEST(EditLinesMeasure, CellRuleAndBadWidths) {
    EditLines lines;
    lines.Geometry().fontSize = 12.0f;
    lines.SetLineText(1, L"ab\u4E2D");
    // With no measurer set, each ASCII unit is half the font size and the CJK unit is the full
    // font size.
    EXPECT_EQ(lines.Line(1)->widths, (std::vector<float>{6.0f, 6.0f, 12.0f}));
    // A measurer that answers nonsense gives widths of 0, never negative or unbounded ones.
    lines.SetMeasurer([](std::wstring_view units, float* widths) {
        for (size_t i = 0; i < units.size(); ++i) widths[i] = i == 0 ? -5.0f : i == 1 ? NAN : 1e30f;
    });
    EXPECT_TRUE(lines.MeasureLineChars(1));
    EXPECT_EQ(lines.Line(1)->widths[0], 0.0f);
    EXPECT_EQ(lines.Line(1)->widths[1], 0.0f);
    EXPECT_LE(lines.Line(1)->widths[2], 65535.0f);
    EXPECT_FALSE(lines.MeasureLineChars(2));
}

}  // namespace

namespace {

// Typing, pasting and deleting anywhere in a long line gives the rows and sums that wrapping the
// whole line again gives, though only the rows around the change are wrapped again.
TEST(EditLinesWrap, ChangesInPlaceWrapAsTheWholeLine) {
    const CharMeasurer measurer = FixedWidths(7.0f, {{L'W', 13.5f}, {L'i', 3.2f}, {L'\u4E2D', 12.0f}});
    const std::wstring alphabet = L"abcWi \u4E2D\U0001F600";
    for (const bool multiLine : {true, false}) {
        SCOPED_TRACE(multiLine ? "multi-line" : "single-line");
        std::mt19937 random(multiLine ? 7 : 11);
        // `edited` changes only through inserts and deletes. `whole` is given the full text again
        // after every step, which is the reference.
        EditLines edited = MultiLineLines(60, measurer);
        EditLines whole = MultiLineLines(60, measurer);
        edited.Geometry().multiLine = whole.Geometry().multiLine = multiLine;
        for (int step = 0; step < 400; ++step) {
            const int n = edited.CharCount(1);
            // In about one step in three, up to four units are deleted from a random position.
            // Otherwise one to three units are inserted at a random offset from 0 to n.
            if (n > 0 && random() % 3 == 0) {
                const int first = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
                const int last = std::min(n, first + static_cast<int>(random() % 4));
                edited.DeleteInLine(1, first, last);
            } else {
                std::wstring units;
                const int count = 1 + static_cast<int>(random() % 3);
                for (int i = 0; i < count; ++i) units += alphabet[random() % alphabet.size()];
                edited.InsertIntoLine(1, static_cast<int>(random() % static_cast<unsigned>(n + 1)), units);
            }
            whole.SetLineText(1, edited.Line(1)->text);
            const EditLine& a = *edited.Line(1);
            const EditLine& b = *whole.Line(1);
            ASSERT_EQ(RowsOf(edited, 1), RowsOf(whole, 1)) << "step " << step;
            // The row sums and the line height must match as well as the row bounds, so the widths
            // are carried along correctly by each edit.
            ASSERT_EQ(a.rowSums, b.rowSums) << "step " << step;
            ASSERT_EQ(a.height, b.height) << "step " << step;
        }
    }
}

}  // namespace
