/*
 * Drives the edit text model through the fixture's Box, which pairs a model with a recorder of
 * what it reports: selection notices, redraws, change counts, the clipboard and a disabled flag
 * the model reads. Selections are made by mouse press, move and release, by SelectByMouse from the
 * caret, by Shift with arrow keys, by select-all and by SetSelection. They are read back through
 * Selection, GetSelectedText, IsPointInSelection and SelectedRange. Copy, cut and paste go through
 * Ctrl key presses or direct calls. A paste is bounded by the maximum length and filtered by the
 * input mode and the accept routine. Each Box is built fresh, so no state passes between tests.
 */
#include "toolkit/controls/edit/edit_text_model.h"

#include <gtest/gtest.h>

#include "tests/toolkit/controls/edit/edit_model_fixture.h"

namespace {

using edit_test::Box;
using edit_test::MultiLine;
using edit_test::SingleLine;
using Selected = std::tuple<int, int, int, int>;

// A single-line box with 6-px characters from x 6; the row spans y 5..17.
EditBoxOptions Letters(const char* text, int mode = kEditNormal) {
    // Width 100 with 6-px characters gives the geometry that BetweenChars and kRowY rely on.
    EditBoxOptions options = SingleLine(100, 6.0f);
    options.text = text;
    options.inputMode = mode;
    return options;
}

// For k 2 this is 18, the x between the second and third characters, which places the caret at
// column 2.
int BetweenChars(int k) { return 6 + 6 * k; }  // the x before character k + 1
constexpr int kRowY = 10;

// Pressing at column 2 and moving to 5, or the reverse, gives the same ordered selection: start
// column 3 and end column 5, the first and last selected characters "c" and "e".
TEST(EditSelectionMouse, DragBothWays) {
    for (const bool forward : {true, false}) {
        Box box(Letters("abcdefgh"));
        const int press = forward ? 2 : 5;
        const int release = forward ? 5 : 2;
        EXPECT_TRUE(box.model.MouseDown(BetweenChars(press), kRowY));
        EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, press}));
        box.model.MouseMove(BetweenChars(release), kRowY);
        EXPECT_EQ(box.model.Selection(), (EditSelection{{1, 1, 3}, {1, 1, 5}})) << forward;
        ASSERT_EQ(box.recorder.selections.size(), 1u);
        // The recorder tuple is line and column at the start, then line and column at the end.
        EXPECT_EQ(box.recorder.selections.back(), Selected(1, 3, 1, 5));
        EXPECT_EQ(box.model.GetSelectedText(), "cde");
        // During the drag the caret is drawn at the mouse while its stored position stays at the
        // press; only MouseUp moves it.
        EXPECT_EQ(box.model.CaretPoint().x, static_cast<float>(BetweenChars(release)));  // drawn at the mouse
        EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, press}));                        // kept at the press
        box.model.MouseUp(BetweenChars(release), kRowY);
        EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, release}));
        EXPECT_FALSE(box.model.MouseSelecting());
        box.model.MouseMove(BetweenChars(7), kRowY);  // released: no more selecting
        EXPECT_EQ(box.recorder.selections.size(), 1u);
    }
}

TEST(EditSelectionMouse, BackOntoThePressPointClears) {
    Box box(Letters("abcdefgh"));
    box.model.MouseDown(BetweenChars(2), kRowY);
    box.model.MouseMove(BetweenChars(5), kRowY);
    // Moving back onto the press point empties the selection without sending a second notice.
    box.model.MouseMove(BetweenChars(2), kRowY);
    EXPECT_FALSE(box.model.HasSelection());
    EXPECT_EQ(box.recorder.selections.size(), 1u);
    // A new press clears a selection and redraws.
    box.model.MouseMove(BetweenChars(4), kRowY);
    box.model.MouseUp(BetweenChars(4), kRowY);
    ASSERT_TRUE(box.model.HasSelection());
    const int redraws = box.recorder.redraws;
    EXPECT_TRUE(box.model.MouseDown(BetweenChars(1), kRowY));
    EXPECT_FALSE(box.model.HasSelection());
    EXPECT_EQ(box.recorder.redraws, redraws + 1);
    // A press outside the text area does nothing.
    EXPECT_FALSE(box.model.MouseDown(2, kRowY));
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 1}));
}

TEST(EditSelectionMouse, StartPastARowEndMovesToTheNextRow) {
    EditBoxOptions options = MultiLine(100, 12.0f);
    options.text = std::string(20, 'x');
    Box box(options);
    box.model.SetCaret({1, 1, 8});
    // Column 8 is past the end of row 1, which holds eight characters here, so the start moves to
    // row 2 column 0. The recorder counts columns along the whole line, giving 8 and 11.
    box.model.SelectByMouse(1, 2, 3);
    EXPECT_EQ(box.model.Selection(), (EditSelection{{1, 2, 0}, {1, 2, 3}}));
    EXPECT_EQ(box.recorder.selections.back(), Selected(1, 8, 1, 11));
    EXPECT_EQ(box.model.GetSelectedTextW(), L"xxx");
    // At the end of a line's last row the start goes to the next line.
    box.model.SetText(std::string(20, 'x') + "\r\nab");
    box.model.SetCaret({1, 3, 4});
    box.model.SelectByMouse(2, 1, 1);
    EXPECT_EQ(box.model.Selection(), (EditSelection{{2, 1, 0}, {2, 1, 1}}));
    EXPECT_EQ(box.model.GetSelectedTextW(), L"a");
}

TEST(EditSelectionKeys, ShiftRightTwice) {
    Box box(Letters("abcdef"));
    box.model.SetCaret({1, 1, 1});
    // The Shift press sets the anchor at the caret, column 1. Each Shift+Right then grows the
    // selection by one character and sends a notice.
    box.model.HandleKeyDown(VK_SHIFT, kEditShift);
    box.model.HandleKeyDown(VK_RIGHT, kEditShift);
    box.model.HandleKeyDown(VK_RIGHT, kEditShift);
    EXPECT_EQ(box.model.Selection(), (EditSelection{{1, 1, 2}, {1, 1, 3}}));
    EXPECT_EQ(box.model.GetSelectedText(), "bc");
    EXPECT_EQ(box.recorder.selections, (std::vector<Selected>{{1, 2, 1, 2}, {1, 2, 1, 3}}));
    // An arrow without Shift forgets it.
    box.model.HandleKeyDown(VK_LEFT, 0);
    EXPECT_FALSE(box.model.HasSelection());
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 2}));
}

TEST(EditSelectionKeys, NoAnchorNoSelection) {
    Box box(Letters("abcdef"));
    // Without the Shift press there is no anchor, so Shift+Right leaves no selection and sends no
    // notice.
    box.model.HandleKeyDown(VK_RIGHT, kEditShift);
    EXPECT_FALSE(box.model.HasSelection());
    EXPECT_TRUE(box.recorder.selections.empty());
    EXPECT_EQ(box.model.GetSelectedText(), "");
}

TEST(EditSelectionAll, WholeText) {
    EditBoxOptions options = MultiLine();
    options.text = "ab\r\ncd";
    Box box(options);
    box.model.HandleKeyDown('A', kEditCtrl | kEditShift);
    EXPECT_EQ(box.model.Selection(), (EditSelection{{1, 1, 1}, {2, 1, 2}}));
    EXPECT_EQ(box.model.GetSelectedText(), "ab\r\ncd");
    EXPECT_EQ(box.model.Caret(), (EditPosition{2, 1, 2}));
    EXPECT_TRUE(box.recorder.selections.empty());

    // An empty box has nothing to select, while "\r\n" makes two empty lines whose break is the
    // selected text. A box the recorder marks disabled and a box with shortcuts turned off do not
    // select.
    Box empty(MultiLine());
    empty.model.SelectAll();
    EXPECT_FALSE(empty.model.HasSelection());
    Box lines(MultiLine());
    lines.model.SetText("\r\n");  // two empty lines: the line break is selected
    lines.model.SelectAll();
    EXPECT_EQ(lines.model.GetSelectedText(), "\r\n");
    Box disabled(Letters("abc"));
    disabled.recorder.disabled = true;
    disabled.model.SelectAll();
    EXPECT_FALSE(disabled.model.HasSelection());
    Box off(Letters("abc"));
    off.model.SetShortcutsDisabled(true);
    off.model.HandleKeyDown('A', kEditCtrl);
    EXPECT_FALSE(off.model.HasSelection());
}

TEST(EditSelectionPoint, InSelection) {
    Box box(Letters("abcdefgh"));
    box.model.MouseDown(BetweenChars(2), kRowY);
    box.model.MouseMove(BetweenChars(5), kRowY);
    for (const auto& [position, inside] : std::vector<std::pair<int, int>>{{2, 0}, {3, 1}, {5, 1}, {6, 0}})
        EXPECT_EQ(box.model.IsPointInSelection(1, position), inside) << position;
    EXPECT_EQ(box.model.IsPointInSelection(2, 3), 0);

    EditBoxOptions options = MultiLine();
    options.text = "abc\r\ndef\r\nghi";
    Box multi(options);
    multi.model.SetCaret({1, 1, 1});
    multi.model.SelectByMouse(3, 1, 2);
    EXPECT_EQ(multi.model.GetSelectedText(), "bc\r\ndef\r\ngh");
    EXPECT_EQ(multi.model.IsPointInSelection(1, 1), 0);
    EXPECT_EQ(multi.model.IsPointInSelection(1, 3), 1);
    EXPECT_EQ(multi.model.IsPointInSelection(2, 0), 1);
    EXPECT_EQ(multi.model.IsPointInSelection(3, 2), 1);
    EXPECT_EQ(multi.model.IsPointInSelection(3, 3), 0);
    EXPECT_EQ(multi.model.SelectedRange(), (EditTextRange{1, 2, 3, 2}));
}

TEST(EditSelectionSet, ValuesOutsideTheTextReadInside) {
    EditBoxOptions options = MultiLine();
    options.text = "abc";
    Box box(options);
    box.model.SetSelection(1, 1, 1, 5, 9, 99);
    EXPECT_EQ(box.model.Selection(), (EditSelection{{1, 1, 1}, {5, 9, 99}}));  // stored as given
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 3}));
    EXPECT_EQ(box.model.GetSelectedText(), "abc");
    EXPECT_EQ(box.model.IsPointInSelection(1, 2), 1);
    EXPECT_TRUE(box.recorder.selections.empty());
    // A start line below 1 makes no selection at all.
    box.model.SetSelection(-4, -4, -4, 1, 1, 2);
    EXPECT_EQ(box.model.HasSelection(), false);  // a start line below 1 is no selection
    box.model.SetSelection(1, 1, 3, 1, 1, 1);    // reversed: nothing selected
    EXPECT_EQ(box.model.GetSelectedText(), "");
    EXPECT_EQ(box.model.IsPointInSelection(1, 2), 0);
    // Row 7 does not exist, so the end reads as the end of the text, and deleting removes
    // everything from "b" on.
    box.model.SetSelection(1, 1, 2, 1, 7, 1);
    box.model.DeleteSelection(true);
    EXPECT_EQ(box.model.Text(), "a");
}

TEST(EditClipboard, CopyAndCut) {
    Box box(Letters("abcdef"));
    box.recorder.clipboard = L"keep";
    // With nothing selected, neither copy nor cut touches the clipboard or the text.
    box.model.HandleKeyDown('C', kEditCtrl);  // nothing selected: the clipboard stays
    box.model.HandleKeyDown('X', kEditCtrl);
    EXPECT_EQ(box.recorder.clipboard, L"keep");
    EXPECT_EQ(box.model.Text(), "abcdef");

    box.model.SetCaret({1, 1, 1});
    // From caret column 1 to column 3 the selection is "bc".
    box.model.SelectByMouse(1, 1, 3);
    box.model.HandleKeyDown('C', kEditCtrl);
    EXPECT_EQ(box.recorder.clipboard, L"bc");
    box.recorder.changed = 0;
    // Cut copies, removes the text, leaves the caret at column 1 before the removed text, clears
    // the selection and counts one change.
    box.model.HandleKeyDown('X', kEditCtrl);
    EXPECT_EQ(box.model.Text(), "adef");
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 1}));
    EXPECT_EQ(box.recorder.changed, 1);
    EXPECT_FALSE(box.model.HasSelection());

    EditBoxOptions options = Letters("abc", kEditPassword);
    Box password(options);
    password.model.SelectAll();
    // A password box copies one asterisk per character, never the text itself.
    password.model.CopySelection();
    EXPECT_EQ(password.recorder.clipboard, L"***");
}

TEST(EditClipboard, ReadOnlyCopiesButNeitherCutsNorPastes) {
    Box box(Letters("abcdef", kEditReadOnly));
    box.recorder.clipboard = L"zz";
    // Both the Ctrl+V key and a direct PasteText are ignored in read-only mode.
    box.model.HandleKeyDown('V', kEditCtrl);
    box.model.PasteText(L"yy");
    EXPECT_EQ(box.model.Text(), "abcdef");
    box.model.HandleKeyDown('A', kEditCtrl);
    box.model.HandleKeyDown('X', kEditCtrl);
    EXPECT_EQ(box.model.Text(), "abcdef");
    EXPECT_EQ(box.recorder.clipboard, L"zz");
    // Copy still works after select-all, while cut, Backspace and Delete change nothing.
    box.model.HandleKeyDown('C', kEditCtrl);
    EXPECT_EQ(box.recorder.clipboard, L"abcdef");
    box.model.HandleKeyDown(VK_BACK, 0);
    box.model.HandleKeyDown(VK_DELETE, 0);
    EXPECT_EQ(box.model.Text(), "abcdef");
}

// maxLength counts characters, with 0 meaning no limit, and a line break counts as one. A paste is
// cut to the room left and inserts nothing when no room is left. A removal followed by an
// insertion counts two changes. In "full with a selection", "3" goes from ten characters, which
// leaves room for only "a".
TEST(EditPaste, MaximumLength) {
    struct Case {
        const char* name;
        bool multiLine;
        int maxLength;
        const char* text;
        EditSelection selection;
        std::wstring clipboard;
        std::string result;
        int changed;
    };
    for (const Case& c : std::vector<Case>{
             {"room for two", false, 10, "01234567", {}, L"abcde", "01234567ab", 1},
             {"full: nothing", false, 10, "0123456789", {}, L"abcde", "0123456789", 0},
             {"full with a selection: it goes, then as much as fits", false, 10, "0123456789",
              {{1, 1, 3}, {1, 1, 4}}, L"abcde", "012a456789", 2},
             {"no limit", false, 0, "01234567", {}, L"abcde", "01234567abcde", 1},
             {"fits exactly", false, 10, "01234567", {}, L"ab", "01234567ab", 1},
             {"a line break counts one character", true, 5, "abc", {}, L"d\r\ne", "abcd\r\n", 1},
             {"a line break is not split", true, 5, "abcde", {}, L"\r\nx", "abcde", 0},
             {"halves of the two texts add up", true, 1, "\t", {}, L"a\t", "\ta", 1},
             {"a selection replaced by nothing", false, 0, "abcd", {{1, 1, 2}, {1, 1, 3}}, L"\r\n", "abd", 1},
             {"full: a selection replaced by what fits", false, 4, "abcd", {{1, 1, 2}, {1, 1, 3}}, L"\u4E2D\u4E2D",
              "ab\xD6\xD0" "d", 2},
             {"a surrogate pair is not split", false, 5, "abc", {}, L"x\U0001F600", "abcx", 1},
             {"line breaks leave a single-line box", false, 0, "", {}, L"x\r\ny", "xy", 1},
             {"nothing left to paste", false, 0, "ab", {}, L"\r\n", "ab", 0},
         }) {
        EditBoxOptions options = c.multiLine ? MultiLine() : Letters("");
        options.maxLength = c.maxLength;
        options.text = c.text;
        Box box(options);
        // The caret goes to the row's start and the mouse selects to its end, so {1,1,3} to
        // {1,1,4} selects the single character after column 3.
        if (c.selection.Exists()) {
            box.model.SetCaret(c.selection.start);
            box.model.SelectByMouse(c.selection.end.line, c.selection.end.row, c.selection.end.column);
        }
        box.recorder.clipboard = c.clipboard;
        // The count is reset so only the paste's redraw is seen. Exactly one redraw follows a
        // change of text, and none follows a paste that changes nothing.
        box.recorder.redraws = 0;
        box.model.HandleKeyDown('V', kEditCtrl);
        EXPECT_EQ(box.model.Text(), c.result) << c.name;
        EXPECT_EQ(box.recorder.changed, c.changed) << c.name;
        EXPECT_EQ(box.recorder.redraws, c.result == c.text ? 0 : 1) << c.name;
    }
}

TEST(EditPaste, ModeFiltersAndCharacterRoutine) {
    struct Case {
        int mode;
        bool vetoTwo;
        std::wstring clipboard;
        std::string result;
    };
    // Digit mode keeps digits, "." and "-". Letter mode keeps letters and drops digits, breaks and
    // wide characters. Vetoing '2' drops it from a paste too.
    for (const Case& c : std::vector<Case>{
             {kEditDigits, false, L"12ab.-3\u4E2D", "12.-3"},
             {kEditDigits, true, L"12ab.-3", "1.-3"},
             {kEditLetters, false, L"a1B\r\nc\u4E2D", "aBc"},
             {kEditNormal, true, L"12", "12"},  // typed-character rules only in modes 3 and 4
             {kEditPassword, false, L"p\tw", "pw"},
         }) {
        Box box(Letters("", c.mode));
        std::vector<unsigned> asked;
        // The routine is put in the model's events after the box is built. Its calls are recorded
        // so the test can see whether a mode asks it at all.
        box.model.Events().acceptChar = [&](unsigned code) {
            asked.push_back(code);
            return !(c.vetoTwo && code == '2');
        };
        box.model.PasteText(c.clipboard);
        EXPECT_EQ(box.model.Text(), c.result) << c.mode;
        if (c.mode == kEditDigits || c.mode == kEditLetters)
            EXPECT_FALSE(asked.empty()) << c.mode;
        else
            EXPECT_TRUE(asked.empty()) << c.mode;
    }
    // The routine sees the characters' codes in the program's code page.
    Box box(Letters("", kEditDigits));
    std::vector<unsigned> asked;
    box.model.Events().acceptChar = [&](unsigned code) {
        asked.push_back(code);
        return true;
    };
    box.model.PasteText(L"1\u4E2D");
    // The two-byte character is asked about as one code, not byte by byte.
    EXPECT_EQ(asked, (std::vector<unsigned>{'1', 0xD6D0}));
}

}  // namespace
