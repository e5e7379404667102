#include "toolkit/controls/edit/edit_text_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/unique_handle.h"
#include "toolkit/window/effect_text.h"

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

// Each unit alone in the font the toolkit draws the face with, as the box's painter makes it.
std::vector<float> DrawnFontWidths(const std::string& face, float size, int style, std::wstring_view units) {
    std::vector<float> widths;
    drawing::Font font;
    drawing::StringFormat format;
    drawing::Graphics graphics;
    UniqueDC dc(CreateCompatibleDC(nullptr));
    if (!toolkit::CreateToolkitFont(font, face, size, style) || !format.GetGenericTypographic() ||
        !format.SetFlags(0x800) || !graphics.CreateFromHDC(dc.get())) {
        return widths;
    }
    for (const wchar_t unit : units) {
        drawing::RectF bounds{};
        graphics.MeasureStringW(std::wstring(1, unit), font, drawing::RectF{}, &format, bounds);
        widths.push_back(bounds.Width);
    }
    graphics.Delete();
    return widths;
}

// A face that is not installed is drawn in the toolkit's fallback font (here a proportional one):
// its characters are placed by that font's widths, not by the cells of the face asked for.
TEST(EditCharWidths, AMissingFaceIsMeasuredInTheFontDrawnInItsPlace) {
    constexpr std::wstring_view kUnits = L"il.WM\u4E2Da";
    struct Case {
        float size;
        int style;
    };
    for (const Case& c : {Case{12.0f, 0}, Case{16.0f, Gdiplus::FontStyleBold}}) {
        SCOPED_TRACE(testing::Message() << c.size << " style " << c.style);
        const std::vector<float> drawn = DrawnFontWidths("no such face at all", c.size, c.style, kUnits);
        ASSERT_EQ(drawn.size(), kUnits.size());
        ASSERT_NE(drawn, Widths(MakeCellRuleMeasurer(c.size), kUnits)) << "the fallback font fills the cells here";
        EXPECT_FALSE(FaceFillsTheCells("no such face at all", c.size, c.style));
        EXPECT_EQ(Widths(MakeEditCharMeasurer("no such face at all", c.size, c.style), kUnits), drawn);
        GdiplusCharMeasurer measurer("no such face at all", c.size, c.style);
        EXPECT_TRUE(measurer.IsReady());
        EXPECT_EQ(Widths([&](std::wstring_view u, float* w) { measurer.Measure(u, w); }, kUnits), drawn);
    }
}

}  // namespace
