// Cutting texts out of pages: between markers, before a marker, every block of a page.
#include "platform/scraping.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "platform/regexp.h"
#include "tests/support/test_support.h"

namespace {

using sbtest::FinishesWithin;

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

struct ExtractCase {
    const char* name;
    std::string text;
    std::string left;
    std::string right;
    std::vector<std::string> want;
};

TEST(ExtractAllBetweenTest, TableOfCases) {
    const ExtractCase cases[] = {
        {"one block", "a<b>x</b>c", "<b>", "</b>", {"x"}},
        {"shortest text", "<b>1</b>2</b>", "<b>", "</b>", {"1"}},
        {"a left marker inside a text", "<b><b>x</b>", "<b>", "</b>", {"<b>x"}},
        {"markers that overlap", "aaab", "aa", "a", {""}},
        {"right marker right after the left one", "<b></b><b>y</b>", "<b>", "</b>", {"", "y"}},
        {"unclosed left markers, then a block on the next line", "<b>1<b>2<b>3\n<b>4</b>", "<b>", "</b>", {"4"}},
        {"a block may not cross a line feed", "<b>1\n</b><b>2</b>", "<b>", "</b>", {"2"}},
        {"a carriage return is no line break", "<b>1\r2</b>", "<b>", "</b>", {"1\r2"}},
        {"right marker starting with the line feed", "<b>1\n2", "<b>", "\n2", {"1"}},
        {"left marker holding a line feed", "x<b\n>1</b>\n", "<b\n>", "</b>", {"1"}},
        {"case of ASCII letters ignored", "<B>x</b><b>Y</B>", "<b>", "</B>", {"x", "Y"}},
        {"double-byte text", "《夜曲》《晴天》", "《", "》", {"夜曲", "晴天"}},
        {"never from a trail byte", "中文x中文", "\xD0\xCE", "x", {}},
        {"no right marker at all", "<b>1<b>2", "<b>", "</b>", {}},
        {"no left marker", "1</b>", "<b>", "</b>", {}},
        {"empty text", "", "<b>", "</b>", {}},
        {"NUL bytes in the text are text", std::string("<b>\0x</b>", 9), "<b>", "</b>", {std::string("\0x", 2)}},
        {"a GBK lead byte at the end", "<b>1</b><b>\xB0", "<b>", "</b>", {"1"}},
        // Characters with a meaning in patterns are plain characters of a marker.
        {"dot", "a.b.c", ".", ".", {"b"}},
        {"dollar and caret", "$1^$2^", "$", "^", {"1", "2"}},
        {"bar", "x|y|z|", "|", "|", {"y"}},
        {"backslash", "a\\b\\c\\d\\", "\\", "\\", {"b", "d"}},
        {"dot is no wildcard", "axbxc", ".", ".", {}},
    };
    for (const ExtractCase& c : cases) {
        std::vector<std::string> out{"stale"};
        EXPECT_EQ(ExtractAllBetween(c.text, c.left, c.right, out), static_cast<int>(c.want.size())) << c.name;
        EXPECT_EQ(out, c.want) << c.name;
    }
}

TEST(ExtractAllBetweenTest, EmptyMarkersAndMarkersWithNulBytesFindNothing) {
    const std::string nulRight("\0\0\xD4\x8A", 4);
    struct Case {
        std::string left, right;
    };
    const Case cases[] = {
        {"", nulRight}, {"", ">"}, {"<", ""}, {"", ""}, {std::string("<\0", 2), ">"}, {"<", std::string("\0>", 2)}};
    for (const Case& c : cases) {
        auto out = std::make_shared<std::vector<std::string>>(1, "stale");
        auto n = std::make_shared<int>(-1);
        ASSERT_TRUE(FinishesWithin(20000, [=] { *n = ExtractAllBetween("<di<a>b>", c.left, c.right, *out); }))
            << "left " << c.left.size() << " bytes, right " << c.right.size() << " bytes";
        EXPECT_EQ(*n, 0);
        EXPECT_TRUE(out->empty());
    }
}

// The key page's markers over a page of one 2 MB line of left markers that are never closed,
// followed by one real block: one pass over the text, however the markers are laid out.
TEST(ExtractAllBetweenTest, LongLineOfUnclosedMarkersEndsQuickly) {
    const std::string left = "div class=\"Stext\">";
    std::string page;
    while (page.size() < 2 * 1024 * 1024) page += left + "x ";
    page += "\n" + left + "ok<br/>";
    auto out = std::make_shared<std::vector<std::string>>();
    ASSERT_TRUE(FinishesWithin(30000, [=] { ExtractAllBetween(page, left, "<br/>", *out); }));
    EXPECT_EQ(*out, std::vector<std::string>{"ok"});
}

// Where a line ends when the text holds GBK lead bytes that do not start a real character: the
// character walk from a block's start steps over a line feed that follows a lead byte it lands on.
// The texts are the ones the extraction has always given for these pages.
TEST(ExtractAllBetweenTest, LineEndsAfterStrayLeadBytes) {
    const ExtractCase cases[] = {
        {"a lead byte right before the line feed steps over it", "<b>\xB0\n1</b>", "<b>", "</b>", {"\xB0\n1"}},
        {"two lead bytes before the line feed: the feed ends the line", "<b>\xB0\xB0\n1</b><b>2</b>", "<b>", "</b>", {"2"}},
        {"three lead bytes before the line feed", "<b>\xB0\xB0\xB0\n1</b>", "<b>", "</b>", {"\xB0\xB0\xB0\n1"}},
        {"a left marker ending in a lead byte", "<\xB0\n1>", "<\xB0", ">", {}},
        {"a left marker ending in a lead byte, then a character", "<\xB0\xB0\n1>", "<\xB0", ">", {"\xB0\n1"}},
        {"blocks on both sides of a stepped-over feed", "<b>1</b><b>\xB0\n2</b><b>3</b>\n<b>4</b>", "<b>", "</b>", {"1", "\xB0\n2", "3", "4"}},
        {"an unclosed marker before a stepped-over feed", "<b>1\xB0\n<b>2</b>\n<b>3</b>", "<b>", "</b>", {"1\xB0\n<b>2", "3"}},
        {"a lead run before the feed that starts before the block", "\xB0\xB0<b>\xB0\xB0\xB0\n</b>", "<b>", "</b>", {"\xB0\xB0\xB0\n"}},
        {"many blocks on one line, then a line feed", "<b>1</b><b>2</b><b>3</b><b>4\n</b><b>5</b>", "<b>", "</b>", {"1", "2", "3", "5"}},
        {"blocks on one line after a double-byte text", "\xD6\xD0<b>1</b>\xD6\xD0<b>2</b>\xD6\n<b>3</b>", "<b>", "</b>", {"1", "2", "3"}},
        {"a right marker that starts with the line feed after a lead byte", "<b>1\xB0\n2", "<b>", "\n2", {}},
        {"a carriage return and a feed after lead bytes", "<b>\xB0\r\n</b><b>\xB0\xB0\r\n</b>", "<b>", "</b>", {}},
        {"a lead byte at the very end of a line-less text", "<b>1</b><b>\xB0", "<b>", "</b>", {"1"}},
        {"a feed as the text's last byte after a lead byte", "<b>1</b><b>\xB0\n", "<b>", "</b>", {"1"}},
        {"only line feeds between blocks", "<b>1</b>\n\n\n<b>2</b>\n", "<b>", "</b>", {"1", "2"}},
        {"an empty line between unclosed markers", "<b>\n\n<b>1</b>", "<b>", "</b>", {"1"}},
        {"a line feed inside the left marker", "<b\n>1</b><b\n>\xB0\n2</b>", "<b\n>", "</b>", {"1", "\xB0\n2"}},
        {"case ignored across a stepped-over feed", "<B>\xB0\nX</b>", "<b>", "</B>", {"\xB0\nX"}},
    };
    for (const ExtractCase& c : cases) {
        std::vector<std::string> out{"stale"};
        EXPECT_EQ(ExtractAllBetween(c.text, c.left, c.right, out), static_cast<int>(c.want.size())) << c.name;
        EXPECT_EQ(out, c.want) << c.name;
    }
}

// A page of 2 MB on one line made of blocks one after another (tens of thousands of them): one
// pass over the text, however many blocks share the line.
TEST(ExtractAllBetweenTest, LongLineOfBlocksEndsQuickly) {
    const std::string left = "div class=\"Stext\">";
    std::string page;
    int blocks = 0;
    while (page.size() < 2 * 1024 * 1024) page += left + "《歌" + std::to_string(blocks++) + "》 基调：C<br/>";
    auto out = std::make_shared<std::vector<std::string>>();
    ASSERT_TRUE(FinishesWithin(30000, [=] { ExtractAllBetween(page, left, "<br/>", *out); }));
    ASSERT_EQ(out->size(), static_cast<std::size_t>(blocks));
    EXPECT_EQ(out->front(), "《歌0》 基调：C");
    EXPECT_EQ(out->back(), "《歌" + std::to_string(blocks - 1) + "》 基调：C");
}

// The same texts as the pattern scan the extraction is defined by (the left marker, the shortest
// run of characters other than a line feed, the right marker; every match, ignoring case), over
// random pages of a few characters that make markers meet, overlap and break across lines.
TEST(ExtractAllBetweenTest, SameTextsAsThePatternScan) {
    std::mt19937 random(20240607);
    const std::vector<std::string> pieces = {"<", ">", "a", "A", "b", "\n", " ", "中", "<a", "a>", "</"};
    auto pick = [&](int most) {
        std::string s;
        const int n = static_cast<int>(random() % static_cast<unsigned>(most)) + 1;
        for (int i = 0; i < n; ++i) s += pieces[random() % pieces.size()];
        return s;
    };
    int compared = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string text = pick(40);
        std::string left = pick(2);
        std::string right = pick(2);
        if (left.find('\n') != std::string::npos || right.find('\n') != std::string::npos) continue;
        RegExp pattern;
        ASSERT_TRUE(pattern.Execute(EscapeRegex(left) + "(.*?)" + EscapeRegex(right), text));
        std::vector<std::string> want;
        for (int i = 1; i <= pattern.MatchCount(); ++i) want.push_back(pattern.SubMatchText(i, 1));
        std::vector<std::string> got;
        ExtractAllBetween(text, left, right, got);
        EXPECT_EQ(got, want) << "text '" << text << "' left '" << left << "' right '" << right << "'";
        ++compared;
    }
    EXPECT_GT(compared, 100);
}

}  // namespace
