#include "toolkit/controls/edit/edit_text_services.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<float> Widths(const CharMeasurer& measure, std::wstring_view units) {
    std::vector<float> widths(units.size(), -1.0f);
    measure(units, widths.data());
    return widths;
}

TEST(EditCodePage, Gbk936BothWays) {
    EXPECT_EQ(GbkToUtf16("a\xD6\xD0" "b"), L"a\u4E2D" L"b");
    EXPECT_EQ(Utf16ToGbk(L"a\u4E2D" L"b"), "a\xD6\xD0" "b");
    EXPECT_EQ(GbkToUtf16(std::string("ab\0cd", 5)), L"ab");  // up to the first zero
    EXPECT_EQ(GbkToUtf16(""), L"");
    EXPECT_EQ(Utf16ToGbk(L"\r\n"), "\r\n");
    EXPECT_EQ(Utf16ToGbk(L"\u0E01"), "?");  // GBK has no Thai
    const std::string round = Utf16ToGbk(GbkToUtf16("\xB2\xE2\xCA\xD4"));  // 测试
    EXPECT_EQ(round, "\xB2\xE2\xCA\xD4");
}

TEST(EditCharWidths, CellRuleForUnmeasuredFaces) {
    EXPECT_EQ(Widths(MakeCellRuleMeasurer(12.0f), L"ab\u4E2D"), (std::vector<float>{6.0f, 6.0f, 12.0f}));
    EXPECT_EQ(Widths(MakeEditCharMeasurer("宋体", 12.0f), L"ab\u4E2D\u00FF\u0100"),
              (std::vector<float>{6.0f, 6.0f, 12.0f, 6.0f, 12.0f}));
    EXPECT_EQ(Widths(MakeEditCharMeasurer("黑体", 15.0f), L"x"), (std::vector<float>{7.5f}));
}

TEST(EditCharWidths, MeasuredFaceUsesGdiplus) {
    GdiplusCharMeasurer measurer(kMeasuredEditFace, 16.0f, 0);
    ASSERT_TRUE(measurer.IsReady());
    const float wide = measurer.MeasureText(L"\u4E2D");
    const float narrow = measurer.MeasureText(L"i");
    EXPECT_GT(wide, 8.0f);
    EXPECT_LT(wide, 40.0f);
    EXPECT_GT(narrow, 0.0f);
    EXPECT_LT(narrow, wide);
    // Trailing spaces count.
    EXPECT_GT(measurer.MeasureText(L"i "), narrow);

    const std::vector<float> widths = Widths(MakeEditCharMeasurer(kMeasuredEditFace, 16.0f), L"\u4E2Di\u4E2D");
    EXPECT_FLOAT_EQ(widths[0], wide);
    EXPECT_FLOAT_EQ(widths[1], narrow);
    EXPECT_FLOAT_EQ(widths[2], wide);
}

TEST(EditCharWidths, MissingFaceFallsBackToTheCellRule) {
    GdiplusCharMeasurer measurer("no such face at all", 12.0f, 0);
    std::vector<float> widths(2);
    measurer.Measure(L"a\u4E2D", widths.data());
    EXPECT_EQ(widths, (std::vector<float>{6.0f, 12.0f}));
}

}  // namespace
