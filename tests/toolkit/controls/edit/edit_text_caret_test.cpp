#include "toolkit/controls/edit/edit_text_model.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "tests/toolkit/controls/edit/edit_model_fixture.h"

namespace {

using edit_test::Box;
using edit_test::MultiLine;

// Line 1: 16 characters in rows of 8 and 8; line 2: "abc"; line 3: 20 characters (8, 8, 4).
EditBoxOptions ThreeLines() {
    EditBoxOptions options = MultiLine(100, 12.0f);
    options.text = std::string(16, 'x') + "\r\nabc\r\n" + std::string(20, 'y');
    return options;
}

enum Move { kLeft, kLeftNoStop, kRight, kRightBy10, kUp, kDown };

TEST(EditCaretMoves, Table) {
    struct Case {
        const char* name;
        EditPosition from;
        Move move;
        EditPosition to;
        int result;
    };
    for (const Case& c : std::vector<Case>{
             {"left from a wrapped row's start reaches the row above's end", {1, 2, 0}, kLeft, {1, 1, 8}, 1},
             {"right from a row's end reaches the next row's start", {1, 1, 8}, kRight, {1, 2, 0}, 1},
             {"left inside a row", {1, 2, 3}, kLeft, {1, 2, 2}, 0},
             {"left with column 0 no stop", {1, 2, 1}, kLeftNoStop, {1, 1, 8}, 1},
             {"left at a line's start", {2, 1, 0}, kLeft, {1, 2, 8}, 2},
             {"left at the very start stays", {1, 1, 0}, kLeft, {1, 1, 0}, 0},
             {"right at a line's end", {1, 2, 8}, kRight, {2, 1, 0}, 2},
             {"right at the very end stays", {3, 3, 4}, kRight, {3, 3, 4}, 0},
             {"a count past the row's end goes to the next row's start", {1, 1, 5}, kRightBy10, {1, 2, 0}, 1},
             {"down from column 7 into a row of 3", {1, 2, 7}, kDown, {2, 1, 3}, 1},
             {"up from column 7 into a row of 3", {3, 1, 7}, kUp, {2, 1, 3}, 1},
             {"down within a line", {1, 1, 7}, kDown, {1, 2, 7}, 0},
             {"down into a shorter row", {3, 2, 7}, kDown, {3, 3, 4}, 0},
             {"up on the first row stays", {1, 1, 5}, kUp, {1, 1, 5}, 0},
             {"down on the last row stays", {3, 3, 2}, kDown, {3, 3, 2}, 0},
         }) {
        Box box(ThreeLines());
        box.model.SetCaret(c.from);
        ASSERT_EQ(box.model.Caret(), c.from) << c.name;
        int result = -1;
        switch (c.move) {
            case kLeft: result = box.model.MoveCaretLeft(); break;
            case kLeftNoStop: result = box.model.MoveCaretLeft(true); break;
            case kRight: result = box.model.MoveCaretRight(); break;
            case kRightBy10: result = box.model.MoveCaretRight(10); break;
            case kUp: result = box.model.MoveCaretUp(); break;
            case kDown: result = box.model.MoveCaretDown(); break;
        }
        EXPECT_EQ(box.model.Caret(), c.to) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
    }
}

TEST(EditCaretMoves, HomeEndAndControl) {
    Box box(ThreeLines());
    box.model.SetCaretInLine(1, 11);  // (1, 2, 3)
    ASSERT_EQ(box.model.Caret(), (EditPosition{1, 2, 3}));
    box.model.HandleKeyDown(VK_HOME, 0);
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 2, 0}));  // the visual row's start
    box.model.HandleKeyDown(VK_END, 0);
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 2, 8}));
    box.model.HandleKeyDown(VK_END, kEditCtrl);
    EXPECT_EQ(box.model.Caret(), (EditPosition{3, 3, 4}));
    box.model.HandleKeyDown(VK_HOME, kEditCtrl);
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 0}));
    EXPECT_EQ(box.recorder.caretShown, 4);
    box.model.HandleKeyDown(VK_RIGHT, 0);
    box.model.HandleKeyDown(VK_DOWN, 0);
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 2, 1}));
    box.recorder.disabled = true;
    box.model.HandleKeyDown(VK_RIGHT, 0);
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 2, 1}));
}

TEST(EditCaretMoves, CaretSetOutsideTheRowsIsBroughtIn) {
    Box box(ThreeLines());
    EXPECT_EQ(box.model.SetCaretPosition(2, 9, 2), 1);
    EXPECT_EQ(box.model.Caret(), (EditPosition{2, 1, 2}));
    EXPECT_EQ(box.model.SetCaretPosition(4, 1, 0), 0);
    box.model.SetCaret({9, 9, 9});
    EXPECT_EQ(box.model.Caret(), (EditPosition{3, 3, 4}));
    box.model.SetCaret({1, 1, -3});
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 0}));
    EXPECT_EQ(box.model.SetCaretInLine(1, 99), 1);
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 2, 8}));
    EXPECT_EQ(box.model.SetCaretInLine(0, 0), 0);
    int line = 0, position = 0;
    EXPECT_EQ(box.model.GetCaretPosition(line, position), 1);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(position, 16);
    EXPECT_EQ(box.model.MoveCaretRight(), 2);
}

// Lines "abcd" and "efgh", 12 px per character from x 6, with 6 px between the lines: line 1's
// row spans y 2..14, line 2's y 20..32.
EditBoxOptions TwoSpacedLines() {
    EditBoxOptions options = MultiLine(100, 12.0f);
    options.lineGap = 6;
    options.text = "abcd\r\nefgh";
    return options;
}

TEST(EditCaretHitTest, HalfCharacterRule) {
    Box box(TwoSpacedLines());
    struct Case {
        int x, y;
        int line, row, column;
    };
    for (const Case& c : std::vector<Case>{
             {6 + 12 * 2 + 2, 8, 1, 1, 2},   // left half of character 3
             {6 + 12 * 3 - 2, 8, 1, 1, 3},   // right half of character 3
             {6 + 12 * 2 + 6, 8, 1, 1, 2},   // the middle counts as the left half
             {6 + 12 * 2 + 7, 8, 1, 1, 3},
             {6 + 12 * 3, 8, 1, 1, 3},       // on the right edge
             {200, 8, 1, 1, 4},              // right of the text
             {0, 8, 1, 1, 0},                // left of the text
             {6 + 12 + 1, 2, 1, 1, 1},       // the row's top edge
             {6 + 12 + 1, 14, 1, 1, 1},      // its bottom edge
             {6 + 12 + 11, 26, 2, 1, 2},
         }) {
        int line = -1, row = -1, column = -1;
        EXPECT_EQ(box.model.CaretFromPoint(c.x, c.y, line, row, column), 0) << c.x << "," << c.y;
        EXPECT_EQ(line, c.line) << c.x << "," << c.y;
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(column, c.column) << c.x << "," << c.y;
    }
    for (const int y : {1, 15, 19, 33, 500, -40}) {
        int line = -7, row = -7, column = -7;
        EXPECT_EQ(box.model.CaretFromPoint(20, y, line, row, column), -1) << y;
        EXPECT_EQ(std::make_tuple(line, row, column), std::make_tuple(-7, -7, -7)) << y;
    }
}

TEST(EditCaretHitTest, WrappedRowsAndScrolling) {
    EditBoxOptions options = MultiLine(100, 12.0f);
    options.text = std::string(20, 'x');
    Box box(options);
    int line = 0, row = 0, column = 0;
    // Row 1 spans y 2..14, row 2 y 15..27 (top 3 + 12 + 1 gap, less 1).
    EXPECT_EQ(box.model.CaretFromPoint(6 + 12 * 5 + 1, 20, line, row, column), 0);
    EXPECT_EQ(std::make_tuple(line, row, column), std::make_tuple(1, 2, 5));
    EXPECT_EQ(box.model.CaretFromPoint(6 + 12 * 5 + 1, 14, line, row, column), 0);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(box.model.CaretFromPoint(6 + 12 * 5 + 1, 15, line, row, column), 0);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(box.model.CaretFromPoint(300, 40, line, row, column), 0);
    EXPECT_EQ(std::make_tuple(line, row, column), std::make_tuple(1, 3, 4));
}

TEST(EditCaretPlace, PointAndClamping) {
    Box box(TwoSpacedLines());
    EXPECT_EQ(box.model.PlaceCaret(1, 1, 2), 12);
    EXPECT_EQ(box.model.CaretPoint().x, 30.0f);
    EXPECT_EQ(box.model.CaretPoint().y, 2.0f);  // row bottom 14 less the font size
    EXPECT_EQ(box.model.PlaceCaret(2, 5, 1), 12);  // a row past the end: the end of the last row
    EXPECT_EQ(box.model.CaretPoint().x, 54.0f);
    EXPECT_EQ(box.model.CaretPoint().y, 20.0f);
    EXPECT_EQ(box.model.PlaceCaret(2, 0, 3), 12);  // a row below 1: the line's start
    EXPECT_EQ(box.model.CaretPoint().x, 6.0f);
    EXPECT_EQ(box.model.PlaceCaret(1, 1, 99), 12);
    EXPECT_EQ(box.model.CaretPoint().x, 54.0f);
    box.model.PlaceCaret(1, 1, 3);
    EXPECT_EQ(box.model.PlaceCaret(3, 1, 0), 0);  // a bad line changes nothing
    EXPECT_EQ(box.model.CaretPoint().x, 42.0f);
}

}  // namespace

namespace {

// "a", a surrogate pair, "b": four code units, three characters.
constexpr wchar_t kPairText[] = L"a\U0001F600b";

TEST(EditSurrogatePairs, CaretMovesDeletionAndSelectionTakeThePairWhole) {
    Box box(edit_test::SingleLine(100, 6.0f));
    box.model.InsertTextW(kPairText);
    ASSERT_EQ(box.model.Caret(), (EditPosition{1, 1, 4}));
    box.model.HandleKeyDown(VK_LEFT, 0);
    EXPECT_EQ(box.model.Caret().column, 3);
    box.model.HandleKeyDown(VK_LEFT, 0);
    EXPECT_EQ(box.model.Caret().column, 1) << "over both halves";
    box.model.HandleKeyDown(VK_RIGHT, 0);
    EXPECT_EQ(box.model.Caret().column, 3);

    // Shift+Left selects the whole pair.
    box.model.HandleKeyDown(VK_SHIFT, kEditShift);
    box.model.HandleKeyDown(VK_LEFT, kEditShift);
    EXPECT_EQ(box.model.GetSelectedTextW(), L"\U0001F600");
    box.model.HandleKeyDown(VK_RIGHT, 0);

    // Backspace after the pair and Delete before it remove both halves.
    box.model.SetCaret({1, 1, 3});
    box.model.HandleKeyDown(VK_BACK, 0);
    EXPECT_EQ(box.model.Lines().Line(1)->text, L"ab");
    EXPECT_EQ(box.model.Caret().column, 1);
    box.model.InsertTextW(L"\U0001F600");
    box.model.SetCaret({1, 1, 1});
    box.model.HandleKeyDown(VK_DELETE, 0);
    EXPECT_EQ(box.model.Lines().Line(1)->text, L"ab");
    EXPECT_EQ(box.model.Caret().column, 1);
}

TEST(EditSurrogatePairs, APressBetweenTheHalvesTakesTheNearerSide) {
    // Units 6 pixels wide from x 6: the pair covers x 12..24, its halves meet at 18.
    Box box(edit_test::SingleLine(100, 6.0f));
    box.model.InsertTextW(kPairText);
    const int y = box.model.GetRowRect(1, 1).top + 2;
    struct Case {
        int x, column;
    };
    for (const Case& c : {Case{17, 1}, Case{19, 3}, Case{13, 1}, Case{23, 3}}) {
        int line = 0, row = 0, column = -1;
        ASSERT_EQ(box.model.CaretFromPoint(c.x, y, line, row, column), 0);
        EXPECT_EQ(column, c.column) << c.x;
    }
}

TEST(EditSurrogatePairs, WrappingNeverDividesAPair) {
    // Rows of two 12-pixel units: "a" and the pair's first half would share the first row.
    Box box(MultiLine(24, 12.0f));
    box.model.InsertTextW(kPairText);
    EXPECT_EQ(box.Rows(1), (std::vector<std::pair<int, int>>{{1, 1}, {2, 3}, {4, 4}}));
    // A pair wider than the area is a row of its own.
    Box narrow(MultiLine(10, 12.0f));
    narrow.model.InsertTextW(kPairText);
    EXPECT_EQ(narrow.Rows(1), (std::vector<std::pair<int, int>>{{1, 1}, {2, 3}, {4, 4}}));
    // Down from the end of row 1 keeps out of the pair: column 1 of "ab" rows is its end.
    narrow.model.SetCaret({1, 1, 1});
    narrow.model.HandleKeyDown(VK_DOWN, 0);
    EXPECT_EQ(narrow.model.Caret(), (EditPosition{1, 2, 0}));
}

}  // namespace
