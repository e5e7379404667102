// The GBK text search that every part of the program uses.
#include "platform/text_search.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct FindCase {
    const char* name;
    std::string text;
    std::string needle;
    int start;
    bool ignoreCase;
    int expected;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindInTextTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindInTextTest, GivesThePosition) {
    const FindCase& c = GetParam();
    EXPECT_EQ(FindInText(c.text, c.needle, c.start, c.ignoreCase), c.expected);
}

// "中" is d6 d0, "文" is ce c4, "院" is d4 ba.
INSTANTIATE_TEST_SUITE_P(
    Table, FindInTextTest,
    ::testing::Values(
        FindCase{"Ascii", "hello world", "world", 1, false, 7},
        FindCase{"FirstByte", "abc", "a", 1, false, 1},
        FindCase{"Missing", "abc", "d", 1, false, -1},
        FindCase{"CaseSensitiveByDefault", "Hello", "hello", 1, false, -1},
        FindCase{"IgnoreCaseFoldsAscii", "Hello", "hELLO", 1, true, 1},
        FindCase{"StartSkipsEarlierMatch", "abab", "ab", 2, false, 3},
        FindCase{"StartBelowOneMeansOne", "abab", "ab", -5, false, 1},
        FindCase{"StartZeroMeansOne", "abab", "ab", 0, false, 1},
        FindCase{"StartPastTheEnd", "abab", "ab", 9, false, -1},
        FindCase{"EmptyNeedleInText", "abc", "", 1, false, 1},
        FindCase{"EmptyNeedleInEmptyText", "", "", 1, false, -1},
        FindCase{"NeedleLongerThanText", "ab", "abc", 1, false, -1},
        FindCase{"ChineseAfterChinese", "中文院", "院", 1, false, 5},
        // d6 d0 | ce c4: the bytes d0 ce straddle two characters and must not match.
        FindCase{"NeverFromTrailByte", "中文", "\xD0\xCE", 1, false, -1},
        // 81 41 is one character whose trail byte is "A": "A" alone is not in it.
        FindCase{"TrailByteLooksAscii", "\x81\x41", "A", 1, false, -1},
        FindCase{"TrailByteLooksAsciiThenAscii", "\x81\x41" "A", "A", 1, false, 3},
        // Ignoring case never folds a trail byte: 81 41 and 81 61 are different characters.
        FindCase{"NoFoldingOfTrailBytes", "\x81\x61", "\x81\x41", 1, true, -1},
        FindCase{"FoldingNextToChinese", "中X文", "中x文", 1, true, 1}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST(ReplaceInTextTest, ReplacesAllIgnoringCaseByDefault) {
    EXPECT_EQ(ReplaceInText("aXbxc", "x", "-"), "a-b-c");
    EXPECT_EQ(ReplaceInText("aXbxc", "x", "-", 1, 0, true), "aXb-c");
}

TEST(ReplaceInTextTest, HonoursStartAndCount) {
    EXPECT_EQ(ReplaceInText("xxxx", "x", "y", 2, 2), "xyyx");
    EXPECT_EQ(ReplaceInText("abc", "", "y"), "abc");
    EXPECT_EQ(ReplaceInText("中文中", "中", "x"), "x文x");
    // The replacement is not searched again.
    EXPECT_EQ(ReplaceInText("aa", "a", "aa"), "aaaa");
}

TEST(TextHelpersTest, LowerTrimAndCut) {
    EXPECT_EQ(ToLowerAscii("AbC\x81\x41"), "abc\x81\x41");
    EXPECT_EQ(TrimBlanks(" \t x y \r\n"), "x y");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(CutToBytes("a中文", 4), "a中");
    EXPECT_EQ(CutToBytes("a中文", 2), "a");
    EXPECT_EQ(CutToBytes("ab", 5), "ab");
}

}  // namespace
