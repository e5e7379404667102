// Cutting texts out of pages: between markers, before a marker, every block of a page.
#include "platform/scraping.h"

#include <gtest/gtest.h>

namespace {

TEST(TextBetweenTest, Markers) {
    EXPECT_EQ(TextBetween("a《b》c", "《", "》"), "b");
    EXPECT_EQ(TextBetween("a《b c", "《", "》"), "");
    EXPECT_EQ(TextBetween("abc", "《", "》"), "");
    EXPECT_EQ(TextBetween("x=\"v\" y", "=#引号", "#引号"), "v");
    // Case is ignored unless asked for.
    EXPECT_EQ(TextBetween("<B>x</b>", "<b>", "</B>"), "x");
    EXPECT_EQ(TextBetween("<B>x</b>", "<b>", "</B>", 1, true), "");
    EXPECT_EQ(TextBetween("基调：C大调    音阶:(C D)", "基调：", "    "), "C大调");
    // A marker never matches from the middle of a double-byte character.
    EXPECT_EQ(TextBetween("中文x中文", "\xD0\xCE", "x"), "");
}

TEST(TextBeforeTest, Marker) {
    EXPECT_EQ(TextBefore("a=1; path=/", ";"), "a=1");
    EXPECT_EQ(TextBefore("a=1", ";"), "");
    EXPECT_EQ(TextBefore("aXbx", "x", 1, true), "a");
    EXPECT_EQ(TextBefore("aXbx", "x", 0, false), "aXb");
}

TEST(EscapeRegexTest, BracketsBracesAndQuantifiers) {
    EXPECT_EQ(EscapeRegex("a(b)+{c}"), "a\\(b\\)\\+\\{c\\}");
    EXPECT_EQ(EscapeRegex("?*[]"), "\\?\\*\\[\\]");
    EXPECT_EQ(EscapeRegex(".^$|\\"), ".^$|\\");
}

TEST(ReplaceSeveralTest, PairsApplyInOrder) {
    EXPECT_EQ(ReplaceSeveral("abc", 0, 1, false, {{"a", "b"}, {"b", "c"}}), "ccc");
    EXPECT_EQ(ReplaceSeveral("aAa", 1, 2, true, {{"a", "x"}}), "aAx");
    EXPECT_EQ(ReplaceSeveral("abc", 0, -3, false, {{"", "x"}, {"C", "d"}}), "abd");
}

const char kPage[] =
    "<html>\r\n"
    "<div class=\"Stext\">《夜曲》 基调：C大调    音阶:(C D E)<br/>\r\n"
    "<DIV CLASS=\"STEXT\">second<BR/> and <div class=\"Stext\">third<br/>\r\n"
    "<div class=\"Stext\">split across\r\n"
    "lines<br/>\r\n"
    "<div class=\"Stext\"><br/>\r\n"
    "</html>";

TEST(ExtractAllBetweenTest, BlocksInPageOrder) {
    std::vector<std::string> blocks{"stale"};
    const int n = ExtractAllBetween(kPage, "div class=\"Stext\">", "<br/>", blocks);
    ASSERT_EQ(n, 4);
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0], "《夜曲》 基调：C大调    音阶:(C D E)");
    EXPECT_EQ(blocks[1], "second");  // markers in another case
    EXPECT_EQ(blocks[2], "third");   // two blocks on one line
    EXPECT_EQ(blocks[3], "");        // an empty block; the split one is not found
}

TEST(ExtractAllBetweenTest, DressingOfEachText) {
    std::vector<std::string> out;
    ExtractOptions both;
    both.prefix = "[";
    both.suffix = "]";
    both.addLeft = true;
    both.addRight = true;
    ASSERT_EQ(ExtractAllBetween("<a>1</a><a>22</a>", "<a>", "</a>", out, both), 2);
    EXPECT_EQ(out[0], "<a>[1]</a>");

    ExtractOptions limited = both;
    limited.maxLength = 1;  // "22" is skipped; only the left marker is added
    ASSERT_EQ(ExtractAllBetween("<a>1</a><a>22</a>", "<a>", "</a>", out, limited), 1);
    EXPECT_EQ(out[0], "<a>[1]");
}

TEST(ExtractAllBetweenTest, MarkersWithPatternCharacters) {
    std::vector<std::string> out;
    ASSERT_EQ(ExtractAllBetween("x(+[a]+)y(+[b]+)", "(+[", "]+)", out), 2);
    EXPECT_EQ(out[1], "b");
    EXPECT_EQ(ExtractAllBetween("nothing here", "<", ">", out), 0);
    EXPECT_TRUE(out.empty());
}

}  // namespace
