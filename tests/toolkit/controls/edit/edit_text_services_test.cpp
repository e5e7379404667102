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

TEST(EditCharWidths, CellRuleForFacesThatFillTheCells) {
    EXPECT_EQ(Widths(MakeCellRuleMeasurer(12.0f), L"ab\u4E2D\u00FF\u0100"),
              (std::vector<float>{6.0f, 6.0f, 12.0f, 6.0f, 12.0f}));
    // A face takes the cell rule where its characters fill the cells (宋体 on the target systems),
    // else its own widths (a proportional face standing in for it): what the font draws.
    struct Case {
        const char* face;
        float size;
        std::wstring_view units;
    };
    for (const Case& c : {Case{"宋体", 12.0f, L"ab\u4E2D\u00FF\u0100"}, Case{"黑体", 15.0f, L"xil"}}) {
        SCOPED_TRACE(c.face);
        const std::vector<float> widths = Widths(MakeEditCharMeasurer(c.face, c.size), c.units);
        if (FaceFillsTheCells(c.face, c.size)) {
            EXPECT_EQ(widths, Widths(MakeCellRuleMeasurer(c.size), c.units));
        } else {
            GdiplusCharMeasurer measurer(c.face, c.size, 0);
            EXPECT_EQ(widths, Widths([&](std::wstring_view u, float* w) { measurer.Measure(u, w); }, c.units));
        }
    }
}

TEST(EditCharWidths, AFaceFillsTheCellsWhenItsLettersAreHalfItsSize) {
    // Without such a face the answer is not asked for here: a missing face counts as filling them.
    EXPECT_TRUE(FaceFillsTheCells("no such face at all", 12.0f));
    GdiplusCharMeasurer measurer("宋体", 12.0f, 0);
    ASSERT_TRUE(measurer.IsReady());
    const bool half = measurer.MeasureText(L"i") == 6.0f && measurer.MeasureText(L"m") == 6.0f &&
                      measurer.MeasureText(L"\u4E2D") == 12.0f;
    if (half) {
        EXPECT_TRUE(FaceFillsTheCells("宋体", 12.0f));
    } else {
        EXPECT_FALSE(FaceFillsTheCells("宋体", 12.0f)) << "letters of their own widths";
    }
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
