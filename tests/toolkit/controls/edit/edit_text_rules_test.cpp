/*
 * Checks the edit control's pure text rules by calling them directly with tables: counting
 * characters and half-character widths in the program's GBK byte text, taking a head of a text
 * within a number of halves, cleaning wide text before it is inserted, and deciding whether a
 * typed character code is refused, taken and dropped, or inserted as bytes. No box or shared state
 * is involved, so each test stands alone. A two-byte character's code is written as one number
 * with the lead byte above the trail byte, as GbkBytesOfCode shows.
 */
#include "toolkit/controls/edit/edit_text_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Line breaks count only as a pair: "\r\n" is 1 while a lone "\r" adds nothing. A lone lead byte
// at the end, like a lone unprintable byte, also adds nothing, so "x" plus a lead byte still
// counts 1.
TEST(EditCountChars, Table) {
    struct Case {
        std::string text;
        int count;
    };
    for (const Case& c : std::vector<Case>{
             {"a\xD6\xD0" "b", 3},  // a中b
             {"\r\n", 1},
             {"\r", 0},
             {"a\r", 1},
             {"", 0},
             {"ab \t", 3},
             {"\t\t\t", 1},
             {"\xD6\xD0\xCE\xC4", 2},
             {"\x80", 0},     // a single byte that is not printable
             {"x\xD6", 1},    // a lead byte at the end stands alone
         })
        EXPECT_EQ(CountChars(c.text), c.count) << c.text;
    // Half counts differ from character counts for the same text: "a\r" is one character here but
    // three halves.
    EXPECT_EQ(CountHalfChars("a\r"), 3);
}

// The limit is in halves and a letter takes two, so 4 and 5 halves both give "ab". A limit of zero
// or below gives an empty head rather than failing.
TEST(EditCountChars, HeadWithinHalves) {
    EXPECT_EQ(HeadWithinHalves("abc", 4), "ab");
    EXPECT_EQ(HeadWithinHalves("abc", 5), "ab");
    EXPECT_EQ(HeadWithinHalves("a\xD6\xD0" "b", 3), "a");  // never half of 中
    EXPECT_EQ(HeadWithinHalves("a\xD6\xD0" "b", 4), "a\xD6\xD0");
    // The line break pair is kept or cut as a whole: "a" takes two halves and "\r\n" the other
    // two.
    EXPECT_EQ(HeadWithinHalves("a\r\nb", 4), "a\r\n");
    EXPECT_EQ(HeadWithinHalves("abc", 0), "");
    EXPECT_EQ(HeadWithinHalves("abc", -3), "");
}

// Multi-line boxes turn a lone "\r" or "\n" into "\r\n" and "\n\r" into two breaks, keep tabs, and
// drop other control codes. Single-line boxes drop the breaks and tabs too. Characters outside the
// basic plane pass in both.
TEST(EditCleanInsertedText, Table) {
    struct Case {
        std::wstring in;
        bool multiLine;
        std::wstring out;
    };
    for (const Case& c : std::vector<Case>{
             {L"a\r\nb", true, L"a\r\nb"},
             {L"a\rb", true, L"a\r\nb"},
             {L"a\nb", true, L"a\r\nb"},
             {L"\r", true, L"\r\n"},
             {L"\n\r", true, L"\r\n\r\n"},
             {L"a\tb", true, L"a\tb"},
             {L"a\x1B\x08\x7F\x01" L"b", true, L"ab"},
             {L"a\r\nb", false, L"ab"},
             {L"\r\n", false, L""},
             {L"a\tb\x1B\x08\n\r", false, L"ab"},
             {L"\u4E2D\U0001F600", false, L"\u4E2D\U0001F600"},
         })
        EXPECT_EQ(CleanInsertedText(c.in, c.multiLine), c.out);
}

// Outcomes: I inserted (the code's GBK bytes), D taken but dropped, R refused.
enum Outcome { I, D, R };

// Column i of a row is buffered when i is 3 or more, with the mode taken from modes[i % 3]. A
// result of 0 means refused and 1 taken, and the text holds the code's GBK bytes only when
// inserted.
TEST(EditTypedCharacters, ModesAndPaths) {
    struct Row {
        unsigned code;
        // immediate in modes 0, 3, 4, then buffered in modes 0, 3, 4
        Outcome outcome[6];
    };
    const std::vector<Row> rows = {
        {'a', {I, R, I, I, D, I}},
        {'5', {I, I, R, I, I, D}},
        {'.', {I, I, R, I, I, D}},
        {'-', {I, I, R, I, I, D}},
        {0xD6D0, {I, R, R, I, D, D}},
        {200, {D, R, R, D, D, D}},  // a lone lead byte
        {128, {I, R, R, D, D, D}},  // a single byte of its own
        {9, {R, R, R, R, R, R}},
        {13, {D, R, R, D, D, D}},   // single-line: no line break
        {27, {D, R, R, D, D, D}},
        {8, {D, D, D, D, D, D}},
    };
    // This order must match the column order of every row's outcome array.
    const int modes[3] = {kEditNormal, kEditDigits, kEditLetters};
    for (const Row& row : rows) {
        for (int i = 0; i < 6; ++i) {
            const bool buffered = i >= 3;
            const int mode = modes[i % 3];
            const TypedChar got = FilterTypedChar(row.code, buffered, mode, 0, false, nullptr);
            const Outcome want = row.outcome[i];
            const std::string where = "code " + std::to_string(row.code) + (buffered ? " buffered" : " at once") +
                                      " mode " + std::to_string(mode);
            EXPECT_EQ(got.result, want == R ? 0 : 1) << where;
            EXPECT_EQ(got.text, want == I ? GbkBytesOfCode(row.code) : std::string()) << where;
            // Read-only takes everything and inserts nothing.
            const TypedChar readOnly = FilterTypedChar(row.code, buffered, kEditReadOnly, 0, false, nullptr);
            EXPECT_EQ(readOnly.result, 1) << where;
            EXPECT_TRUE(readOnly.text.empty()) << where;
            // Ctrl and Alt refuse every character but Ctrl+Enter's line feed.
            EXPECT_EQ(FilterTypedChar(row.code, buffered, mode, kEditCtrl, false, nullptr).result, 0) << where;
            EXPECT_EQ(FilterTypedChar(row.code, buffered, mode, kEditAlt, false, nullptr).result, 0) << where;
            // Shift alone leaves the outcome as the row gives it, unlike Ctrl and Alt.
            EXPECT_EQ(FilterTypedChar(row.code, buffered, mode, kEditShift, false, nullptr).result,
                      want == R ? 0 : 1)
                << where;
        }
    }
}

// The fifth argument selects a multi-line box. There Enter (13) and Ctrl with line feed (10), with
// or without Shift, both insert "\r", while Esc and a plain line feed insert nothing. In a
// single-line box Ctrl with line feed is taken but inserts nothing, and adding Alt refuses it.
TEST(EditTypedCharacters, LineBreaksAndCtrlEnter) {
    for (const bool buffered : {false, true}) {
        EXPECT_EQ(FilterTypedChar(13, buffered, kEditNormal, 0, true, nullptr).text, "\r");
        EXPECT_EQ(FilterTypedChar(10, buffered, kEditNormal, kEditCtrl, true, nullptr).text, "\r");
        EXPECT_EQ(FilterTypedChar(10, buffered, kEditNormal, kEditCtrl | kEditShift, true, nullptr).text, "\r");
        const TypedChar single = FilterTypedChar(10, buffered, kEditNormal, kEditCtrl, false, nullptr);
        EXPECT_EQ(single.result, 1);
        EXPECT_TRUE(single.text.empty());
        EXPECT_EQ(FilterTypedChar(10, buffered, kEditNormal, kEditCtrl | kEditAlt, true, nullptr).result, 0);
        EXPECT_EQ(FilterTypedChar(27, buffered, kEditNormal, 0, true, nullptr).text, "");
        EXPECT_EQ(FilterTypedChar(10, buffered, kEditNormal, 0, true, nullptr).text, "");
    }
}

// The lambda records every code it is asked about and vetoes only 'x', which gives a result of 0
// both at once and buffered.
TEST(EditTypedCharacters, CharacterRoutine) {
    std::vector<unsigned> asked;
    auto veto = [&](unsigned code) {
        asked.push_back(code);
        return code != 'x';
    };
    EXPECT_EQ(FilterTypedChar('x', false, kEditNormal, 0, false, veto).result, 0);
    EXPECT_EQ(FilterTypedChar('x', true, kEditNormal, 0, false, veto).result, 0);
    EXPECT_EQ(FilterTypedChar('y', true, kEditNormal, 0, false, veto).text, "y");
    // Backspace at once never reaches the routine; the mode filters come after it.
    EXPECT_EQ(FilterTypedChar(8, false, kEditNormal, 0, false, veto).result, 1);
    EXPECT_EQ(FilterTypedChar('q', false, kEditDigits, 0, false, veto).result, 0);
    // 'q' is listed although digit mode refuses it, which shows the routine is asked before the
    // mode filter.
    EXPECT_EQ(asked, (std::vector<unsigned>{'x', 'x', 'y', 'q'}));
}

// The last case shows that only the low 16 bits of the code are turned into bytes.
TEST(EditTypedCharacters, GbkBytesOfCode) {
    EXPECT_EQ(GbkBytesOfCode(0xD6D0), "\xD6\xD0");
    EXPECT_EQ(GbkBytesOfCode('a'), "a");
    EXPECT_EQ(GbkBytesOfCode(0x1D6D0), "\xD6\xD0");
}

}  // namespace
