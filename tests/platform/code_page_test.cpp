// Code-page conversions: UTF-8, UTF-16, Big5 and GBK.
#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePageTest, Utf8ToGbk) {
    EXPECT_EQ(Utf8ToGbk("plain ascii 123"), "plain ascii 123");
    EXPECT_EQ(Utf8ToGbk("\xE4\xB8\xAD\xE6\x96\x87"), "中文");  // UTF-8 of 中文
    EXPECT_EQ(Utf8ToGbk(""), "");
    // As a C string: a zero byte ends the text.
    EXPECT_EQ(Utf8ToGbk(std::string("ab\0cd", 5)), "ab");
}

TEST(CodePageTest, WideRoundTrips) {
    const std::string wide = MultiByteToWide("中文a", 936);
    // Three characters and the terminating zero.
    ASSERT_EQ(wide.size(), 8u);
    EXPECT_EQ(wide.substr(4, 2), std::string("a\0", 2));
    EXPECT_EQ(WideToMultiByte(wide, 936), "中文a");
    EXPECT_EQ(WideToMultiByte(MultiByteToWide("\xE4\xB8\xAD")), "中");  // UTF-8 in, ANSI (936) out
    EXPECT_EQ(WideToMultiByte(MultiByteToWide("\xE4\xB8\xAD"), 65001), "\xE4\xB8\xAD");
    EXPECT_EQ(AnsiToWide("中a"), L"\u4e2da");
    EXPECT_EQ(WideToAnsi(L"\u4e2da"), "中a");
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8("歌曲名 x")), "歌曲名 x");
}

TEST(CodePageTest, Big5ToGbk) {
    EXPECT_EQ(Big5ToGbk("\xA4\xA4\xA4\xE5"), "中文");  // Big5 of 中文
    // a1 5a (U+2574) has no place in code page 936: the text ends before it.
    EXPECT_EQ(Big5ToGbk("\xA4\xA4\xA1\x5A\xA4\xE5"), "中");
    EXPECT_EQ(Big5ToGbk("abc"), "abc");
}

TEST(CodePageTest, SimplifiedChinese) {
    // 體 in Big5 (c5 e9); its simplified form is 体. A system without the mapping keeps the text.
    const std::string simplified = Big5ToSimplified("\xC5\xE9");
    EXPECT_TRUE(simplified == "体" || simplified == "體") << simplified;
    EXPECT_EQ(ToSimplifiedChinese("abc"), "abc");
    EXPECT_EQ(ToSimplifiedChinese(""), "");
}

TEST(CodePageTest, RepeatedBytes) {
    EXPECT_EQ(RepeatBytes(3), std::string(3, '\0'));
    EXPECT_EQ(RepeatSpaces(2), "  ");
    EXPECT_EQ(RepeatSpaces(-1), "");
}

}  // namespace

namespace {

// 淺 is 9C 5C in GBK: its second byte is a "\" when read byte by byte.
const std::string kTrailBackslash = "淺";

TEST(CodePageTest, CharactersAreFoundWholeNeverInsideADoubleByteOne) {
    ASSERT_EQ(kTrailBackslash, "\x9C\x5C");
    EXPECT_EQ(FindLastAnsiCharacter("a\\b\\c", "\\"), 3u);
    EXPECT_EQ(FindLastAnsiCharacter("a\\" + kTrailBackslash, "\\"), 1u);
    EXPECT_EQ(FindLastAnsiCharacter("a/b\\c/d", "\\/"), 5u);
    EXPECT_EQ(FindLastAnsiCharacter(kTrailBackslash, "\\"), std::string::npos);
    EXPECT_EQ(FindLastAnsiCharacter("", "\\"), std::string::npos);
    // A lead byte at the very end stands alone.
    EXPECT_EQ(FindLastAnsiCharacter("a\\\x9C", "\\"), 1u);
}

TEST(CodePageTest, PrefixesNeverCutACharacter) {
    const std::string text = "ab鸣盒";  // 2 + 2 + 2 bytes
    EXPECT_EQ(AnsiPrefix(text, 10), text);
    EXPECT_EQ(AnsiPrefix(text, 6), text);
    EXPECT_EQ(AnsiPrefix(text, 5), "ab鸣");
    EXPECT_EQ(AnsiPrefix(text, 4), "ab鸣");
    EXPECT_EQ(AnsiPrefix(text, 3), "ab");
    EXPECT_EQ(AnsiPrefix(text, 0), "");
    EXPECT_EQ(AnsiPrefix("a" + kTrailBackslash, 2), "a");
}

}  // namespace

TEST(CodePageTest, BrokenGbkBytesBecomeReplacementCharacters) {
    struct Case {
        std::string gbk;
        std::wstring wide;
    };
    const Case cases[] = {
        {"中文 & key", L"\u4e2d\u6587 & key"},
        {"a\x81", L"a\uFFFD"},                  // a lead byte at the end
        {"\x81\x20" "b", L"\uFFFD b"},          // a lead byte before a byte no trail can be
        {"\xFF" "c\xD6\xD0", L"\uFFFDc\u4e2d"},  // a byte code page 936 does not use
        {"\x81\x7F" "d", L"\uFFFD\x7F" L"d"},
        {std::string("x\0y", 3), std::wstring(L"x\0y", 3)},
        {"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(GbkToWideReplacingInvalid(c.gbk), c.wide) << c.gbk;
}
