/*
 * Tests how the edit text model takes typed characters and editing keys, through a Box fixture
 * whose recorder counts changed calls, caret shows, redraws and timer starts and stops, and can
 * mark the box disabled. Characters sent with kKeyLParam go into the text at once. Characters sent
 * with kBuffered wait in TypedText and go in only on a FlushTick that follows a quiet tick, so
 * buffered tests tick twice. Length tests give a maximum in which a two-byte character counts one,
 * like a letter, and check that each input path stays within it. Key tests cover Backspace and
 * Delete at line starts, line ends, wrap points and selections.
 */
#include "toolkit/controls/edit/edit_text_model.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/toolkit/controls/edit/edit_model_fixture.h"

namespace {

using edit_test::Box;
using edit_test::MultiLine;
using edit_test::SingleLine;
using Lines = std::vector<std::wstring>;

constexpr std::intptr_t kKeyLParam = 0x001E0001;  // repeat 1 with a scan code: inserted at once
constexpr std::intptr_t kBuffered = 1;            // the input method's characters

// Copies the options and sets the starting text and the maximum length; the default maxLength of 0
// means no limit, as the unlimited case below shows.
EditBoxOptions WithText(EditBoxOptions options, const char* text, int maxLength = 0) {
    options.text = text;
    options.maxLength = maxLength;
    return options;
}

// Each immediate character returns 1 and gives one changed call, one caret show and one redraw,
// and starts no timer. The two-byte code is stored as its two bytes, high byte first, yet the
// caret column is 2 after 'a' and it, so columns count characters, not bytes.
TEST(EditTyping, AtOnce) {
    Box box(SingleLine());
    EXPECT_EQ(box.model.OnChar('a', kKeyLParam, 0), 1);
    EXPECT_EQ(box.model.OnChar(0xD6D0, kKeyLParam, 0), 1);
    EXPECT_EQ(box.model.Text(), "a\xD6\xD0");
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 2}));
    EXPECT_EQ(box.recorder.changed, 2);
    EXPECT_EQ(box.recorder.caretShown, 2);
    EXPECT_EQ(box.recorder.redraws, 2);
    EXPECT_EQ(box.recorder.timerStarts, 0);
    // Escape and Backspace characters never enter the text.
    EXPECT_EQ(box.model.OnChar(27, kKeyLParam, 0), 1);
    EXPECT_EQ(box.model.OnChar(8, kKeyLParam, 0), 1);
    // Tab on a single-line box returns 0, not 1, and adds nothing, so the changed count stays at
    // 2.
    EXPECT_EQ(box.model.OnChar(9, kKeyLParam, 0), 0);
    EXPECT_EQ(box.model.Text(), "a\xD6\xD0");
    EXPECT_EQ(box.recorder.changed, 2);
}

// Enter on a single-line box returns 1 but neither replaces nor clears the selection.
TEST(EditTyping, EnterKeepsASingleLineSelection) {
    Box box(WithText(SingleLine(), "abc"));
    box.model.SelectAll();
    EXPECT_EQ(box.model.OnChar(13, kKeyLParam, 0), 1);
    EXPECT_EQ(box.model.Text(), "abc");
    EXPECT_TRUE(box.model.HasSelection());

    Box multi(WithText(MultiLine(), "abc"));
    multi.model.SetCaretInLine(1, 1);
    EXPECT_EQ(multi.model.OnChar(13, kKeyLParam, 0), 1);
    EXPECT_EQ(multi.model.OnChar(10, kKeyLParam, kEditCtrl), 1);  // Ctrl+Enter
    EXPECT_EQ(multi.Lines(), (Lines{L"a", L"", L"bc"}));
    EXPECT_EQ(multi.model.Caret(), (EditPosition{3, 1, 0}));
}

// While the recorder reports disabled, OnChar still returns 1, but typed, buffered and Backspace
// input all leave the text unchanged, and nothing is held in the buffer either.
TEST(EditTyping, DisabledTakesNothing) {
    Box box(WithText(SingleLine(), "abc"));
    box.recorder.disabled = true;
    EXPECT_EQ(box.model.OnChar('x', kKeyLParam, 0), 1);
    EXPECT_EQ(box.model.OnChar('x', kBuffered, 0), 1);
    box.model.HandleKeyDown(VK_BACK, 0);
    EXPECT_EQ(box.model.Text(), "abc");
    EXPECT_TRUE(box.model.TypedText().empty());
}

TEST(EditTyping, InputMethodCharacterIsBuffered) {
    Box box(SingleLine());
    EXPECT_EQ(box.model.OnChar(0xD6D0, kBuffered, 0), 1);
    EXPECT_EQ(box.model.TypedText(), "\xD6\xD0");
    EXPECT_EQ(box.recorder.timerStarts, 1);
    EXPECT_EQ(box.model.Text(), "");
    // The first tick after a character only sees that something new arrived; the second tick finds
    // nothing new and inserts the buffer, stopping the timer.
    box.model.FlushTick();  // the character just came: wait
    EXPECT_EQ(box.model.Text(), "");
    box.model.FlushTick();
    EXPECT_EQ(box.model.Lines().Line(1)->text, L"\u4E2D");
    EXPECT_EQ(box.recorder.timerStops, 1);
    EXPECT_EQ(box.recorder.changed, 2);  // the insertion's call and the flush's own
}

// Characters 10 ms apart on a 20 ms flush timer, then silence: the burst goes in on the first
// tick after a quiet tick, in one insertion; the changed routine runs twice for it (the insertion's
// call and the flush's own).
TEST(EditTyping, FlushAfterAQuietTick) {
    Box box(SingleLine());
    struct Event {
        int at;        // ms
        char typed;    // 0: a timer tick
        const char* text;  // the text after the event
    };
    // Trace: 'a' and 'b' start the timer; the tick at 20 sees new characters and waits; 'c' and
    // 'd' arrive; the tick at 40 waits again; the tick at 60 is quiet and inserts "abcd"; the tick
    // at 80 finds an empty buffer and stops the timer a second time.
    const std::vector<Event> events = {
        {0, 'a', ""},  {10, 'b', ""}, {20, 0, ""}, {20, 'c', ""}, {30, 'd', ""},
        {40, 0, ""},   {60, 0, "abcd"}, {80, 0, "abcd"},
    };
    for (const Event& e : events) {
        if (e.typed)
            box.model.OnChar(static_cast<unsigned char>(e.typed), kBuffered, 0);
        else
            box.model.FlushTick();
        EXPECT_EQ(box.model.Text(), e.text) << "at " << e.at;
    }
    EXPECT_EQ(box.recorder.changed, 2);
    EXPECT_EQ(box.recorder.timerStarts, 1);
    EXPECT_EQ(box.recorder.timerStops, 2);  // the flush, then an empty tick
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 4}));
    // One caret show for the whole burst, since the four characters go in with one insertion.
    EXPECT_EQ(box.recorder.caretShown, 1);
}

// The changed hook types 'z' while the flush is running. 'z' is buffered rather than lost, the
// timer starts a second time, and two more ticks put it after 'a'.
TEST(EditTyping, CharactersTypedDuringTheFlushWait) {
    Box box(SingleLine());
    box.model.OnChar('a', kBuffered, 0);
    box.model.FlushTick();
    bool typedInside = false;
    box.recorder.onChanged = [&] {
        // The guard keeps the hook from typing again during the later flush's own changed call.
        if (typedInside) return;
        typedInside = true;
        box.model.OnChar('z', kBuffered, 0);  // a routine that lets messages run
    };
    box.model.FlushTick();
    EXPECT_EQ(box.model.Text(), "a");
    EXPECT_EQ(box.model.TypedText(), "z");
    EXPECT_EQ(box.recorder.timerStarts, 2);
    box.model.FlushTick();
    box.model.FlushTick();
    EXPECT_EQ(box.model.Text(), "az");
}

TEST(EditTyping, BufferedSelectionIsReplaced) {
    Box box(WithText(SingleLine(), "abcdef"));
    box.model.SelectAll();
    box.model.OnChar('x', kBuffered, 0);
    // Buffering the character deletes the selected text at once, before any tick inserts the
    // character.
    EXPECT_EQ(box.model.Text(), "");  // the selection goes when the character is buffered
    box.model.FlushTick();
    box.model.FlushTick();
    EXPECT_EQ(box.model.Text(), "x");
}

TEST(EditLength, TypedCharacters) {
    Box full(WithText(SingleLine(), "abcde", 5));
    // A box already at its maximum of 5 refuses another character with nullopt, not 0.
    EXPECT_EQ(full.model.OnChar('x', kKeyLParam, 0), std::nullopt);
    EXPECT_EQ(full.model.Text(), "abcde");
    full.model.SetCaret({1, 1, 1});
    // Selecting the one character from column 1 to 2 frees room, so 'x' replaces 'b' even though
    // the box is full.
    full.model.SelectByMouse(1, 1, 2);
    EXPECT_EQ(full.model.OnChar('x', kKeyLParam, 0), 1);
    EXPECT_EQ(full.model.Text(), "axcde");

    Box unlimited(WithText(SingleLine(), "abcde", 0));
    EXPECT_EQ(unlimited.model.OnChar('x', kKeyLParam, 0), 1);
    EXPECT_EQ(unlimited.model.Text(), "abcdex");

    // A two-byte character counts 1, like a letter.
    Box wide(WithText(SingleLine(), "abc\xD6\xD0", 5));
    // "abc" plus a two-byte character counts 4, so one more two-byte character reaches 5, and then
    // 'x' is refused.
    EXPECT_EQ(wide.model.OnChar(0xCEC4, kKeyLParam, 0), 1);
    EXPECT_EQ(wide.model.OnChar('x', kKeyLParam, 0), std::nullopt);
    EXPECT_EQ(wide.model.Text(), "abc\xD6\xD0\xCE\xC4");
}

TEST(EditLength, BufferedBurstStopsAtTheLimit) {
    Box box(WithText(SingleLine(), "abc", 5));
    EXPECT_EQ(box.model.OnChar('1', kBuffered, 0), 1);
    EXPECT_EQ(box.model.OnChar(0xD6D0, kBuffered, 0), 1);
    // The limit is checked when each character is buffered: 3 + '1' + the two-byte character reach
    // 5, so '3' and '4' are refused before any flush.
    EXPECT_EQ(box.model.OnChar('3', kBuffered, 0), std::nullopt);
    EXPECT_EQ(box.model.OnChar('4', kBuffered, 0), std::nullopt);
    box.model.FlushTick();
    box.model.FlushTick();
    EXPECT_EQ(box.model.Text(), "abc1\xD6\xD0");
    EXPECT_EQ(CountChars(box.model.Text()), 5);
}

TEST(EditLength, FlushCutsToTheRoomLeft) {
    Box box(WithText(SingleLine(), "abc", 5));
    box.model.OnChar('1', kBuffered, 0);
    box.model.OnChar('2', kBuffered, 0);
    // The buffer holds two characters, but the paste uses one of the two free places, so the flush
    // inserts only "1" and drops "2".
    box.model.PasteText(L"P");  // the text grew while the characters waited
    box.model.FlushTick();
    box.model.FlushTick();
    EXPECT_EQ(box.model.Text(), "abcP1");
}

TEST(EditLength, NoInputPathGoesPastTheMaximum) {
    // Each path into a box that holds "a", Tab, "b" (five halves: two characters, full at 2),
    // most with the Tab selected: removing it frees one half, no character fits in one half.
    struct Case {
        const char* path;
        bool selectTab;
        std::function<void(EditTextModel&)> input;
        std::string result;
    };
    // Sends one character and then ticks twice, so immediate and buffered input both finish before
    // the text is checked.
    const auto typed = [](unsigned code, std::intptr_t lParam) {
        return [code, lParam](EditTextModel& m) {
            m.OnChar(code, lParam, 0);
            m.FlushTick();
            m.FlushTick();
        };
    };
    const Case cases[] = {
        {"typed", true, typed('x', kKeyLParam), "ab"},
        {"typed without a selection", false, typed('x', kKeyLParam), "a\tb"},
        {"buffered", true, typed('x', kBuffered), "ab"},
        {"input method", true, typed(0xD6D0, kBuffered), "ab"},
        {"input method at once", true, typed(0xD6D0, kKeyLParam), "ab"},
        {"pasted", true, [](EditTextModel& m) { m.PasteText(L"\tx"); }, "a\tb"},
        {"pasted without a selection", false, [](EditTextModel& m) { m.PasteText(L"\t\t"); }, "a\tb"},
        {"set as the title", false, [](EditTextModel& m) { m.SetText("xyz\t\t"); }, "xy"},
        {"set as the title, two-byte", false, [](EditTextModel& m) { m.SetText("\xD6\xD0\xCE\xC4\xD6\xD0"); },
         "\xD6\xD0\xCE\xC4"},
        {"inserted", false, [](EditTextModel& m) { m.InsertText("cd", 1, 0); }, "a\tb"},
    };
    for (const Case& c : cases) {
        // The starting text already fills the maximum of 2, so a case only passes if its input
        // keeps the count at 2 or below.
        Box box(WithText(MultiLine(), "a\tb", 2));
        if (c.selectTab) {
            box.model.SetCaret({1, 1, 1});
            box.model.SelectByMouse(1, 1, 2);
            // Stops the case if the selection is not exactly the Tab, since the expected results
            // depend on which character is removed.
            ASSERT_EQ(box.model.GetSelectedText(), "\t") << c.path;
        }
        c.input(box.model);
        EXPECT_EQ(box.model.Text(), c.result) << c.path;
        EXPECT_LE(CountChars(box.model.Text()), 2) << c.path;
    }
}

// The 20 added characters wrap at 8 per row, so the caret at row 2, column 3 sits just after 'X';
// Home moves it to that row's start.
TEST(EditKeys, BackspaceAtTheStartOfAWrappedRow) {
    Box box(WithText(MultiLine(), "line1\r\n"));
    box.model.InsertText(std::string(8, 'a') + "X" + std::string(11, 'b'));
    box.model.SetCaret({2, 2, 3});
    box.model.HandleKeyDown(VK_HOME, 0);
    ASSERT_EQ(box.model.Caret(), (EditPosition{2, 2, 0}));
    box.recorder.changed = 0;
    // Backspace at a row start that is not a line start removes the last 'a' of the row above
    // rather than joining lines; the line then rewraps and the caret lands at row 1, column 7 with
    // one changed call.
    box.model.HandleKeyDown(VK_BACK, 0);
    EXPECT_EQ(box.Lines(), (Lines{L"line1", std::wstring(7, L'a') + L"X" + std::wstring(11, L'b')}));
    EXPECT_EQ(box.model.Caret(), (EditPosition{2, 1, 7}));
    EXPECT_EQ(box.recorder.changed, 1);
}

TEST(EditKeys, BackspaceJoinsAtTheLineStartWithTheCaretAtTheJunction) {
    Box box(WithText(MultiLine(), "ab\r\ncd"));
    box.model.SetCaret({2, 1, 0});
    box.model.HandleKeyDown(VK_BACK, 0);
    EXPECT_EQ(box.Lines(), Lines{L"abcd"});
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 2}));

    // A junction at a wrap point is the end of the earlier row.
    Box wrapped(WithText(MultiLine(), "aaaaaaaa\r\nbb"));
    wrapped.model.SetCaret({2, 1, 0});
    wrapped.model.HandleKeyDown(VK_BACK, 0);
    EXPECT_EQ(wrapped.Lines(), Lines{L"aaaaaaaabb"});
    EXPECT_EQ(wrapped.model.Caret(), (EditPosition{1, 1, 8}));
    // The scroll bar maximum is checked after the joined 10-character line is rewrapped.
    EXPECT_EQ(wrapped.model.Bar().maximum, 1);
}

// Backspace at the very start and Delete at the very end change nothing but still call the changed
// routine once each.
TEST(EditKeys, BackspaceAndDeleteAtTheEnds) {
    Box box(WithText(MultiLine(), "ab\r\ncd"));
    box.model.SetCaret({1, 1, 0});
    box.recorder.changed = 0;
    box.model.HandleKeyDown(VK_BACK, 0);  // nothing before: still a changed call
    EXPECT_EQ(box.Lines(), (Lines{L"ab", L"cd"}));
    EXPECT_EQ(box.recorder.changed, 1);
    box.model.SetCaret({2, 1, 2});
    box.model.HandleKeyDown(VK_DELETE, 0);  // nothing after
    EXPECT_EQ(box.Lines(), (Lines{L"ab", L"cd"}));
    EXPECT_EQ(box.recorder.changed, 2);
    box.model.SetCaret({1, 1, 2});
    box.model.HandleKeyDown(VK_DELETE, 0);  // the next line joins; the caret stays
    EXPECT_EQ(box.Lines(), Lines{L"abcd"});
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 2}));
    // With the caret kept at the junction, Delete removes 'c' after it and Backspace then removes
    // 'b' before it, leaving the caret at column 1.
    box.model.HandleKeyDown(VK_DELETE, 0);
    EXPECT_EQ(box.Lines(), Lines{L"abd"});
    box.model.HandleKeyDown(VK_BACK, 0);
    EXPECT_EQ(box.Lines(), Lines{L"ad"});
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 1}));
}

TEST(EditKeys, DeleteWithASelection) {
    Box box(WithText(MultiLine(), "abc\r\ndef"));
    box.model.SetCaret({1, 1, 1});
    box.model.SelectByMouse(2, 1, 2);
    box.recorder.changed = 0;
    box.model.HandleKeyDown(VK_DELETE, 0);
    EXPECT_EQ(box.Lines(), Lines{L"af"});
    EXPECT_EQ(box.model.Caret(), (EditPosition{1, 1, 1}));
    EXPECT_EQ(box.recorder.changed, 1);
}

// A letter key without Ctrl and F5 with Ctrl are both ignored: no selection appears and the caret
// is not shown.
TEST(EditKeys, UnknownKeysAndLetterKeysWithoutCtrl) {
    Box box(WithText(SingleLine(), "abc"));
    box.model.HandleKeyDown('A', 0);
    box.model.HandleKeyDown(VK_F5, kEditCtrl);
    EXPECT_FALSE(box.model.HasSelection());
    EXPECT_EQ(box.recorder.caretShown, 0);
}

}  // namespace
