/*
 * Tests the edit text model's create and reset cycle, input modes, insertion, deletion and text
 * queries through the same Box fixture. Each test builds a box from SingleLine or MultiLine
 * options, edits it through model methods, then compares the lines as wide strings, the stored
 * text, the caret as line, row and column, and the recorder's counts. Lines and rows are counted
 * from 1 and caret columns from 0. Out-of-range queries return markers such as -1, "-1" or 0xFFFF,
 * and refused edits leave both the text and the changed count as they were.
 */
#include "toolkit/controls/edit/edit_text_model.h"

#include <gtest/gtest.h>

#include "tests/toolkit/controls/edit/edit_model_fixture.h"

namespace {

using edit_test::Box;
using edit_test::MultiLine;
using edit_test::SingleLine;
using Lines = std::vector<std::wstring>;

TEST(EditModelCreate, DefaultsAndReset) {
    EditBoxOptions options = MultiLine();
    options.text = "ab\r\ncd";
    Box box(options);
    EXPECT_EQ(box.Lines(), (Lines{L"ab", L"cd"}));
    EXPECT_EQ(box.model.Caret(), (EditPosition{2, 1, 2}));
    EXPECT_EQ(box.model.Text(), "ab\r\ncd");

    box.model.Create(MultiLine());  // a created box stays as it is
    EXPECT_EQ(box.model.GetLineCount(), 2);

    // After Reset the box is no longer created, has no lines and a default caret, and every call
    // below does nothing and returns 0, -1 or "-1".
    box.model.Reset();
    EXPECT_FALSE(box.model.IsCreated());
    EXPECT_EQ(box.model.GetLineCount(), 0);
    EXPECT_EQ(box.model.Caret(), EditPosition{});
    EXPECT_EQ(box.model.InputMode(), kEditNormal);
    // Nothing reads outside the (absent) text.
    EXPECT_EQ(box.model.InsertText("x"), 0);
    EXPECT_EQ(box.model.Text(), "");
    int line = 0, row = 0, column = 0;
    EXPECT_EQ(box.model.CaretFromPoint(10, 10, line, row, column), -1);
    box.model.HandleKeyDown('A', kEditCtrl);
    box.model.DeleteRange(1, 1, 0, 1, 1, 1);
    box.model.OnResize();
    EXPECT_EQ(box.model.GetLineText(1), "-1");

    // Creating again after Reset gives one empty line with the caret at column 0.
    box.model.Create(SingleLine());
    EXPECT_TRUE(box.model.IsCreated());
    EXPECT_EQ(box.model.GetLineCount(), 1);
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 0}));
}

TEST(EditModelCreate, GapsAndModes) {
    EditBoxOptions options = MultiLine();
    options.lineGap = 0x104;
    options.inputMode = kEditPassword;
    Box box(options);
    // The whole line gap is kept, and the row gap is taken from its low byte, 4 here.
    EXPECT_EQ(box.model.Lines().Geometry().lineGap, 0x104);
    EXPECT_EQ(box.model.Lines().Geometry().rowGap, 4);
    EXPECT_EQ(box.model.InputMode(), kEditNormal);            // no password on a multi-line box
    // The setter returns the mode in force afterwards, so a refused mode returns the current one,
    // normal here.
    EXPECT_EQ(box.model.InputMode(kEditPassword), kEditNormal);
    EXPECT_EQ(box.model.InputMode(7), kEditNormal);
    EXPECT_EQ(box.model.InputMode(kEditDigits), kEditDigits);

    options.lineGap = 0x100;  // a low byte of 0 gives a row gap of 1
    Box other(options);
    EXPECT_EQ(other.model.Lines().Geometry().rowGap, 1);
}

// A mode outside 0..4 given at create is kept as given; it filters nothing, as mode 0 does: typing
// and Backspace edit the text.
TEST(EditModelCreate, AModeOutsideTheKnownOnesIsKeptAndFiltersNothing) {
    struct Case {
        const char* name;
        bool multiLine;
        int mode;
    };
    for (const Case& c : {Case{"single-line 7", false, 7}, Case{"single-line -1", false, -1},
                          Case{"multi-line 5", true, 5}, Case{"multi-line -3", true, -3}}) {
        SCOPED_TRACE(c.name);
        EditBoxOptions options = c.multiLine ? MultiLine() : SingleLine();
        options.inputMode = c.mode;
        Box box(options);
        EXPECT_EQ(box.model.InputMode(), c.mode);
        // HandleChar is called with the same arguments OnChar takes; each character returns 1 and
        // goes in unfiltered, even with an unknown mode.
        EXPECT_EQ(box.model.HandleChar('a', 0x001E0001, 0), 1);
        EXPECT_EQ(box.model.HandleChar('7', 0x001E0001, 0), 1);
        EXPECT_EQ(box.model.HandleChar('b', 0x001E0001, 0), 1);
        box.model.HandleKeyDown(VK_BACK, 0);
        EXPECT_EQ(box.model.Text(), "a7");
        // A known mode can still be set over an unknown one.
        EXPECT_EQ(box.model.InputMode(kEditDigits), kEditDigits);
    }
}

TEST(EditModelInsert, MultiLine) {
    struct Case {
        const char* name;
        const char* text;
        Lines lines;
        EditPosition caret;
    };
    // Each case inserts at the caret between "x" and "y". A CR LF, a lone CR and a lone LF each
    // make one break, and the caret ends just after the inserted text; in the Tab case, column 3
    // counts x, Tab and z.
    for (const Case& c : std::vector<Case>{
             {"a CR LF b after x", "a\r\nb", {L"xa", L"by"}, {2, 1, 1}},
             {"a single CR splits", "\r", {L"x", L"y"}, {2, 1, 0}},
             {"a lone LF splits", "\n", {L"x", L"y"}, {2, 1, 0}},
             {"a trailing CR LF adds a line", "ab\r\n", {L"xab", L"y"}, {2, 1, 0}},
             {"two breaks", "\r\n\r\n", {L"x", L"", L"y"}, {3, 1, 0}},
             {"Tab stays, Escape and Backspace go", "\t\x1B\x08" "z", {L"x\tzy"}, {1, 1, 3}},
         }) {
        Box box(MultiLine());
        box.model.InsertText("xy");
        box.model.SetCaretInLine(1, 1);
        box.recorder.changed = 0;
        EXPECT_EQ(box.model.InsertText(c.text), 1) << c.name;
        EXPECT_EQ(box.Lines(), c.lines) << c.name;
        EXPECT_EQ(box.model.Caret(), c.caret) << c.name;
        // One insertion always gives exactly one changed call, however many lines it adds.
        EXPECT_EQ(box.recorder.changed, 1) << c.name;
    }
}

TEST(EditModelInsert, AtAGivenPlace) {
    Box box(MultiLine());
    box.model.InsertText("abc");
    box.model.SetCaretInLine(1, 0);
    // The offset counts characters from the line start; the existing comments give the appended
    // and refused cases. A negative offset or a missing line also returns 0 and changes nothing.
    EXPECT_EQ(box.model.InsertText("d", 1, 4), 1);  // count + 1 appends
    EXPECT_EQ(box.model.InsertText("e", 1, 6), 0);  // count + 2 is refused
    EXPECT_EQ(box.model.InsertText("e", 1, -1), 0);
    EXPECT_EQ(box.model.InsertText("e", 2, 0), 0);
    EXPECT_EQ(box.Lines(), (Lines{L"abcd"}));
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 0}));  // a given place does not move the caret
    EXPECT_EQ(box.model.AppendText("!"), 1);
    EXPECT_EQ(box.model.AppendText("?", 5), 1);
    EXPECT_EQ(box.Lines(), (Lines{L"abcd!"}));
    // Only the characters after the offset move to the new line.
    EXPECT_EQ(box.model.InsertText("1\r\n2", 1, 2), 1);
    // Inserting at offset 2 of "abcd!" ends the first line with "ab1" and starts the new line with
    // "2", followed by the rest.
    EXPECT_EQ(box.Lines(), (Lines{L"ab1", L"2cd!"}));
}

TEST(EditModelInsert, SingleLineDropsControlCharacters) {
    struct Case {
        const char* text;
        int result;
        std::wstring line;
    };
    for (const Case& c : std::vector<Case>{
             {"a\r\nb", 1, L"ab"},
             {"\r\n", 0, L""},
             {"\r", 0, L""},
             {"\x1B", 0, L""},
             {"a\tb\x08" "c\n", 1, L"abc"},
         }) {
        Box box(SingleLine());
        // CR, LF, Tab, Escape and Backspace are all dropped; if nothing is left, InsertText
        // returns 0 and no changed call is made.
        EXPECT_EQ(box.model.InsertText(c.text), c.result) << c.text;
        EXPECT_EQ(box.Lines(), Lines{c.line}) << c.text;
        EXPECT_EQ(box.recorder.changed, c.result) << c.text;
    }
    // Every way in: the whole text, one line, pasted text.
    Box box(SingleLine());
    box.model.SetText("a\r\nb\tc");
    EXPECT_EQ(box.model.Text(), "abc");
    box.model.SetLineText(1, "x\ry\x1Bz");
    EXPECT_EQ(box.model.Text(), "xyz");
    box.model.PasteText(L"\r\n1\t2\n");
    EXPECT_EQ(box.model.Text(), "xyz12");
}

TEST(EditModelInsert, Password) {
    EditBoxOptions options = SingleLine();
    options.inputMode = kEditPassword;
    options.passwordChar = "#";
    Box box(options);
    EXPECT_EQ(box.model.InsertText("abc"), 1);
    // The lines show one password character for each character, while Text returns the real
    // characters and PasswordTextW keeps them hidden as wide text.
    EXPECT_EQ(box.Lines(), Lines{L"###"});
    EXPECT_EQ(box.model.Text(), "abc");
    EXPECT_EQ(box.model.PasswordTextW(), L"abc");
    box.model.SetCaretInLine(1, 1);
    box.model.InsertText("XY");
    EXPECT_EQ(box.model.PasswordTextW(), L"aXYbc");
    EXPECT_EQ(box.Lines(), Lines{L"#####"});
    // Backspace and Delete take the hidden character along.
    box.model.HandleKeyDown(VK_BACK, 0);
    box.model.HandleKeyDown(VK_DELETE, 0);
    EXPECT_EQ(box.model.PasswordTextW(), L"aXc");
    EXPECT_EQ(box.Lines(), Lines{L"###"});
    // A selection copies the shown characters.
    box.model.SelectAll();
    EXPECT_EQ(box.model.GetSelectedText(), "###");
    box.model.ClearText();
    EXPECT_EQ(box.model.PasswordTextW(), L"");

    // Entering and leaving password mode hides and shows the same text.
    Box plain(SingleLine());
    plain.model.SetText("abc");
    EXPECT_EQ(plain.model.InputMode(kEditPassword), kEditPassword);
    EXPECT_EQ(plain.model.PasswordChar(), "*");
    EXPECT_EQ(plain.Lines(), Lines{L"***"});
    EXPECT_EQ(plain.model.Text(), "abc");
    EXPECT_EQ(plain.model.InputMode(kEditNormal), kEditNormal);
    EXPECT_EQ(plain.Lines(), Lines{L"abc"});
    EXPECT_EQ(plain.model.PasswordTextW(), L"");  // nothing of it stays hidden
}

TEST(EditModelInsert, PasswordCharacterProperty) {
    Box box(SingleLine());
    // The getter-setter returns the value in force after the call; an empty string leaves the
    // current character as it is.
    EXPECT_EQ(box.model.PasswordChar("#"), "*");  // empty: becomes "*", the argument is not used
    EXPECT_EQ(box.model.PasswordChar("#"), "#");
    EXPECT_EQ(box.model.PasswordChar(""), "#");
    // Only the first character is shown per hidden character, so the two stay in step.
    EXPECT_EQ(box.model.PasswordChar("+-"), "+-");
    box.model.InputMode(kEditPassword);
    box.model.InsertText("ab");
    EXPECT_EQ(box.Lines(), Lines{L"++"});
}

TEST(EditModelDelete, RangeTable) {
    struct Case {
        const char* name;
        const char* text;
        int sl, sr, sc, el, er, ec;
        Lines lines;
        EditPosition caret;
    };
    const std::string twenty(20, 'a');
    // The start column names the first character deleted, counted from 1 with 0 acting as 1, and
    // the end column the last one: from (1,1,3) to (3,1,2), "c" through "ij" goes, leaving "abk".
    // An end past the text is cut to the text's end.
    for (const Case& c : std::vector<Case>{
             {"across lines", "abcde\r\nfgh\r\nijk", 1, 1, 3, 3, 1, 2, {L"abk"}, {1, 1, 2}},
             {"start column 0 keeps the line start", "abcde\r\nfgh", 1, 1, 0, 2, 1, 1, {L"gh"}, {1, 1, 0}},
             {"a whole end line", "ab\r\ncd\r\nef", 1, 1, 2, 2, 1, 2, {L"a", L"ef"}, {1, 1, 1}},
             {"reversed column", "abcdef", 1, 1, 4, 1, 1, 2, {L"abcef"}, {1, 1, 3}},
             {"reversed line", "abc\r\ndef", 2, 1, 2, 1, 1, 3, {L"abc", L"d"}, {2, 1, 1}},
             {"end past the text", "abc", 1, 1, 2, 9, 9, 9, {L"a"}, {1, 1, 1}},
         }) {
        Box box(MultiLine());
        box.model.SetText(c.text);
        box.recorder.changed = 0;
        box.model.DeleteRange(c.sl, c.sr, c.sc, c.el, c.er, c.ec);
        EXPECT_EQ(box.Lines(), c.lines) << c.name;
        EXPECT_EQ(box.model.Caret(), c.caret) << c.name;
        // Each delete gives exactly one changed call.
        EXPECT_EQ(box.recorder.changed, 1) << c.name;
    }
}

TEST(EditModelDelete, RangeAtAWrapPoint) {
    Box box(MultiLine());
    box.model.SetText(std::string(8, 'a') + "X" + std::string(11, 'b'));
    // Each pair gives a row's first and last character, counted from 1: 8, 8 and 4 characters.
    ASSERT_EQ(box.Rows(1), (std::vector<std::pair<int, int>>{{1, 8}, {9, 16}, {17, 20}}));
    // Deletes the first character of row 2, 'X'; the caret goes to the end of the row above,
    // column 8, not the start of row 2.
    box.model.DeleteRange(1, 2, 0, 1, 2, 1);
    EXPECT_EQ(box.Lines(), Lines{std::wstring(8, L'a') + std::wstring(11, L'b')});
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 8}));
}

TEST(EditModelDelete, RangeRefusals) {
    Box box(MultiLine());
    box.model.SetText("abc");
    box.recorder.changed = 0;
    box.model.DeleteRange(0, 1, 1, 1, 1, 2);
    box.model.DeleteRange(1, 0, 1, 1, 1, 2);
    box.model.DeleteRange(2, 1, 1, 2, 1, 2);
    box.recorder.disabled = true;
    box.model.DeleteRange(1, 1, 1, 1, 1, 2);
    EXPECT_EQ(box.model.Text(), "abc");
    EXPECT_EQ(box.recorder.changed, 0);
}

TEST(EditModelDelete, SelectionIsGoneWhenTheChangedRoutineRuns) {
    Box box(MultiLine());
    box.model.SetText("abcdef");
    box.model.SelectAll();
    ASSERT_TRUE(box.model.HasSelection());
    int calls = 0;
    // The hook checks that the selection is already cleared by the time the changed routine runs.
    box.recorder.onChanged = [&] {
        ++calls;
        EXPECT_FALSE(box.model.HasSelection());
        EXPECT_EQ(box.model.GetSelectedTextW(), L"");
    };
    box.model.DeleteSelection();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(box.model.Text(), "");
    // DeleteRange called directly clears a selection elsewhere too.
    box.model.SetText("abcdef");
    box.model.SelectAll();
    calls = 0;
    box.model.DeleteRange(1, 1, 1, 1, 1, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(box.model.Text(), "bcdef");
}

TEST(EditModelDelete, LinesAndClear) {
    Box box(MultiLine());
    box.model.SetText("one");
    box.model.DeleteLines(1);  // one line: nothing
    EXPECT_EQ(box.Lines(), Lines{L"one"});
    box.model.SetText("a\r\nb\r\nc");
    box.model.DeleteLines(2, 3, true, true);
    EXPECT_EQ(box.Lines(), Lines{L"ac"});
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 2}));  // kept inside the text

    box.model.SetText("a\r\nb");
    box.model.SelectAll();
    // The recorder is replaced and attached again so that the counts below start at 0; ClearText
    // then empties the text with no changed call and no redraw.
    box.recorder = {};
    box.recorder.Attach(box.model);
    box.model.ClearText();
    EXPECT_EQ(box.Lines(), Lines{L""});
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 0}));
    EXPECT_FALSE(box.model.HasSelection());
    EXPECT_EQ(box.recorder.changed, 0);
    EXPECT_EQ(box.recorder.redraws, 0);

    Box single(SingleLine());
    single.model.SetText("x");
    // A single-line box keeps its one line.
    single.model.DeleteLines(1);
    EXPECT_EQ(single.model.Text(), "x");
}

TEST(EditModelDelete, InLineKeepsTheCaretInside) {
    Box box(MultiLine());
    box.model.SetText("abcdef");
    // Deletes characters 3 through 6, counted from 1, so "cdef" goes; the caret at column 6 is
    // brought back to 2, the new end.
    box.model.DeleteInLine(1, 3, 6);
    EXPECT_EQ(box.Lines(), Lines{L"ab"});
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 2}));
    box.model.DeleteInLine(1, 2, 3);  // last past the end: nothing
    EXPECT_EQ(box.Lines(), Lines{L"ab"});
}

TEST(EditModelText, QueriesAndCounting) {
    Box box(MultiLine());
    box.model.SetText("a\xD6\xD0" "b\r\n\r\n" + std::string(20, 'x'));
    EXPECT_EQ(box.model.GetLineCount(), 3);
    EXPECT_EQ(box.model.CountLines(), 3);
    // 3 + 0 + 20 = 23: the two-byte character counts one and line breaks are not counted.
    EXPECT_EQ(box.model.GetCharCount(), 23);
    EXPECT_EQ(box.model.GetCharCount(1), 3);
    EXPECT_EQ(box.model.GetCharCount(4), 0);
    EXPECT_EQ(box.model.GetLineText(1), "a\xD6\xD0" "b");
    EXPECT_EQ(box.model.GetLineText(3), std::string(20, 'x'));
    EXPECT_EQ(box.model.GetLineText(4), "-1");
    EXPECT_EQ(box.model.GetLineRowCount(3), 3);
    EXPECT_EQ(box.model.GetLineRowCount(0), -1);
    EXPECT_EQ(box.model.GetRowLength(3, 3), 4);
    EXPECT_EQ(box.model.GetRowLength(3, 4), 0xFFFF);
    EXPECT_EQ(box.model.GetRowLength(9, 1), 0xFFFF);
    // Offset 9 falls in row 2, which holds characters 9 through 16.
    EXPECT_EQ(box.model.GetRowOfOffset(3, 9), 2);
    // CountTextChars adds one for each of the two line breaks: 25.
    EXPECT_EQ(box.model.CountTextChars(), 3 + 1 + 1 + 20);
}

// HasText looks at line 1 and, with three lines or more, at the last two lines and line
// count / 2 only: text on any other line is not seen.
TEST(EditModelText, HasTextLooksAtLineOneTheLastTwoAndTheMiddleLine) {
    struct Case {
        const char* text;
        bool has;
    };
    for (const Case& c : std::vector<Case>{{"", false},
                                           {"a", true},
                                           {"a\r\n\r\n\r\n\r\n", true},
                                           {"\r\n", false},
                                           {"\r\nb", false},
                                           {"\r\n\r\nc", true},
                                           {"\r\n\r\nc\r\n", true},
                                           {"\r\nx\r\n\r\n\r\n\r\n", false},
                                           {"\r\n\r\nx\r\n\r\n\r\n", true},
                                           {"\r\n\r\nx\r\n\r\n\r\n\r\n", true},
                                           {"\r\n\r\n\r\n", false}}) {
        Box box(MultiLine());
        box.model.SetText(c.text);
        EXPECT_EQ(box.model.HasText(), c.has) << c.text;
    }
}

TEST(EditModelText, SetLineText) {
    Box box(MultiLine());
    box.model.SetText("abc\r\ndef");
    box.model.SetCaretInLine(1, 3);
    box.recorder.redraws = 0;
    box.model.SetLineText(1, "x\r\ny");
    EXPECT_EQ(box.Lines(), (Lines{L"xy", L"def"}));
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 2}));
    EXPECT_EQ(box.recorder.redraws, 1);
    box.model.SetLineText(3, "nothing");
    EXPECT_EQ(box.Lines(), (Lines{L"xy", L"def"}));
}

TEST(EditModelText, SingleLineOfOneHundredThousandCharacters) {
    // The widths below work out as 6 per character and a 100-wide view: 100000 characters make a
    // row 600000 wide, left unwrapped on one row.
    Box box(SingleLine(100, 6.0f));
    const std::string text(100000, 'a');
    EXPECT_EQ(box.model.InsertText(text), 1);
    EXPECT_EQ(box.model.GetCharCount(), 100000);
    EXPECT_EQ(box.model.GetLineRowCount(1), 1);
    EXPECT_EQ(box.model.GetRowLength(1, 1), 100000);
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 100000}));
    EXPECT_EQ(box.model.RowColumnToOffset(1, 1, 70000), 70000);
    int row = 0, column = 0;
    EXPECT_EQ(box.model.OffsetToRowColumn(1, 99999, row, column), 1);
    EXPECT_EQ(column, 99999);
    EXPECT_EQ(box.model.Lines().RowWidth(1, 1), 600000);
    // Brought into view, the caret at the end is at the area's right edge.
    EXPECT_EQ(box.model.ScrollToPosition(1, 1, 100000), 1);
    // Scrolling the end into view puts it at the right edge: 600000 - 100.
    EXPECT_EQ(box.model.ScrollX(), 600000 - 100);
    EXPECT_EQ(box.model.GetCharX(1, 1, 100000), 6 + 600000 - box.model.ScrollX());
    int line = 0;
    const EditRect rect = box.model.GetRowRect(1, 1);
    // A point 2 past the left edge of character 40001 gives column 40000, the boundary just before
    // that character.
    EXPECT_EQ(box.model.CaretFromPoint(rect.left + 6 * 40000 + 2, rect.top + 1, line, row, column), 0);
    EXPECT_EQ(column, 40000);
    // Editing in the middle.
    box.model.SetCaretInLine(1, 50000);
    // The two-byte character at column 50000 adds one to the count and moves the caret by one;
    // Backspace removes it again, bringing the text back to the original.
    box.model.InsertText("\xD6\xD0");
    EXPECT_EQ(box.model.GetCharCount(), 100001);
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 50001}));
    box.model.HandleKeyDown(VK_BACK, 0);
    EXPECT_EQ(box.model.GetCharCount(), 100000);
    EXPECT_EQ(box.model.Text(), text);
}

}  // namespace
