// The regular-expression class over VBScript.RegExp.
#include "platform/regexp.h"

#include <gtest/gtest.h>

namespace {

TEST(RegExpTest, DefaultsIgnoreCaseFindEveryMatchAndSeeLines) {
    RegExp re;
    // With the defaults "^" matches at the start of each line and case is ignored, so "AB1" and
    // "ab2" match but "xab" does not.
    ASSERT_TRUE(re.Execute("^ab", "AB1\nab2\nxab"));
    EXPECT_EQ(re.MatchCount(), 2);
    // Match indices start at 1.
    EXPECT_EQ(re.MatchText(1), "AB");
    EXPECT_EQ(re.GetPattern(), "^ab");
    // With these three flags given explicitly, the same pattern finds nothing in text where the
    // defaults found two matches.
    ASSERT_TRUE(re.Execute("^ab", "AB1\nab2", true, false, false));
    EXPECT_EQ(re.MatchCount(), 0);
}

TEST(RegExpTest, SubMatchesAndPositionsOnGbkText) {
    RegExp re;
    ASSERT_TRUE(re.Execute("a(.*?)c", "xabcx"));
    EXPECT_EQ(re.SubMatchText(1, 1), "b");
    EXPECT_EQ(re.SubMatchCount(), 1);

    ASSERT_TRUE(re.Execute("《(.*?)》", "歌曲《夜曲》和《稻香》"));
    ASSERT_EQ(re.MatchCount(), 2);
    int position = 0;
    EXPECT_EQ(re.MatchText(2, &position), "《稻香》");
    EXPECT_EQ(position, 14);  // bytes before it: 歌曲《夜曲》和 = 7 characters of 2 bytes
    EXPECT_EQ(re.SubMatchText(1, 1, &position), "夜曲");
    // Sub-match positions also count bytes: 歌曲《 is 3 characters of 2 bytes, which gives 6.
    EXPECT_EQ(position, 6);
    EXPECT_EQ(re.SubMatchText(2, 1), "稻香");
}

TEST(RegExpTest, OutOfRangeIndicesGiveEmptyTexts) {
    RegExp re;
    ASSERT_TRUE(re.Execute("a(b)", "ab"));
    int position = 0;
    EXPECT_EQ(re.MatchText(0, &position), "");
    // An index out of range gives "" and sets the position to -1.
    EXPECT_EQ(position, -1);
    EXPECT_EQ(re.MatchText(2), "");
    EXPECT_EQ(re.SubMatchText(1, 2), "");
    EXPECT_EQ(re.SubMatchText(-1, 1), "");
}

TEST(RegExpTest, NoMatchIsSuccessAndBadPatternIsFailure) {
    RegExp re;
    EXPECT_EQ(re.GetPattern(), "");
    EXPECT_TRUE(re.Execute("zzz", "abc"));
    EXPECT_EQ(re.MatchCount(), 0);
    EXPECT_EQ(re.SubMatchCount(), 0);
    EXPECT_FALSE(re.Execute("a(", "abc"));
    EXPECT_EQ(re.MatchCount(), 0);
}

TEST(RegExpTest, ReplaceAndCopy) {
    RegExp re;
    ASSERT_TRUE(re.Execute("(\\d+)", "第1列和第22列"));
    // Replace works on the text and pattern of the last Execute, with $1 standing for the first
    // group.
    EXPECT_EQ(re.Replace("<$1>"), "第<1>列和第<22>列");
    const RegExp copy(re);
    // A copy carries the matches found before it was made.
    EXPECT_EQ(copy.MatchCount(), 2);
    EXPECT_EQ(copy.MatchText(2), "22");
}

}  // namespace
