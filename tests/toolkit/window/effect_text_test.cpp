// Text measuring, effect text, the fonts made for faces that are not installed, and the window
// caption, read by pixel.
#include "toolkit/window/effect_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "drawing/brush.h"
#include "drawing/dib_canvas.h"
#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/window_properties.h"

namespace {

using namespace toolkit;
using sbtest::Near;

// The box around every pixel with any alpha, {left, top, right, bottom} exclusive; empty when none.
RECT InkBox(HDC dc, int width, int height) {
    RECT box{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((sbtest::SurfacePixel(dc, x, y) >> 24) == 0) continue;
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x + 1);
            box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    }
    return box.right > box.left ? box : RECT{};
}

class EffectTextTest : public sbtest::ToolkitTest {
protected:
    drawing::DibCanvas Canvas(int width = 120, int height = 40) {
        drawing::DibCanvas canvas;
        EXPECT_TRUE(canvas.Create(width, height));
        return canvas;
    }
};

TEST(MeasuredSizeTest, EachSideRoundedDownPlusOne) {
    EXPECT_EQ(MeasuredSize(drawing::RectF(0, 0, 57.3f, 16.9f)).cx, 58);
    EXPECT_EQ(MeasuredSize(drawing::RectF(0, 0, 57.3f, 16.9f)).cy, 17);
    EXPECT_EQ(MeasuredSize(drawing::RectF(0, 0, 58, 17)).cx, 59);
    EXPECT_EQ(MeasuredSize(drawing::RectF(0, 0, 58, 17)).cy, 18);
    EXPECT_EQ(MeasuredSize(drawing::RectF(0, 0, 0, 0)).cx, 1);
}

TEST(TextBlockLayerSizesTest, BlurDivisors) {
    struct Case {
        int blur;
        int reducedWidth, reducedHeight;
        bool glow;
    };
    for (const Case c : {Case{4, 25, 5, true}, Case{1, 100, 20, true}, Case{0, 0, 0, false}, Case{-3, 0, 0, false},
                         Case{30, 3, 0, false}}) {
        const TextBlockLayers layers = TextBlockLayerSizes(drawing::RectF(3, 4, 100.7f, 20.2f), c.blur);
        EXPECT_EQ(layers.width, 100);
        EXPECT_EQ(layers.height, 20);
        EXPECT_EQ(layers.reducedWidth, c.reducedWidth) << "blur " << c.blur;
        EXPECT_EQ(layers.reducedHeight, c.reducedHeight) << "blur " << c.blur;
        EXPECT_EQ(layers.hasGlow, c.glow) << "blur " << c.blur;
    }
}

TEST_F(EffectTextTest, MeasuringAText) {
    int height = 0;
    const int width = MeasureTextSize("Sound board", "宋体", 12, 0, nullptr, &height);
    EXPECT_GT(width, 30);
    EXPECT_GE(height, 12);
    EXPECT_GT(MeasureTextSize("Sound board, longer", "宋体", 12, 0), width);
    EXPECT_GT(MeasureTextSize("Sound board", "宋体", 24, 0), width) << "a larger size measures wider";
    drawing::StringFormat fresh;  // never created: the default layout
    EXPECT_EQ(MeasureTextSize("Sound board", "宋体", 12, 0, &fresh), width);
    // A face that is not installed measures in the face drawn instead, the first fallback face.
    int fallbackHeight = 0;
    const int fallbackWidth = MeasureTextSize("Sound board", "微软雅黑", 12, 0, nullptr, &fallbackHeight);
    EXPECT_GT(fallbackWidth, 30);
    EXPECT_EQ(MeasureTextSize("Sound board", "No such face at all", 12, 0, nullptr, &height), fallbackWidth);
    EXPECT_EQ(height, fallbackHeight);
}

TEST_F(EffectTextTest, WithoutBlurOnlyTheOutlineAroundTheText) {
    const drawing::RectF box(10, 8, 100, 24);
    // The plain text where the block puts it: one pixel right of and below the box's corner.
    drawing::DibCanvas plain = Canvas();
    const auto font = SharedFont("宋体", 16, 0);
    ASSERT_TRUE(font);
    drawing::SolidBrush brush;
    brush.Create(0xFFFFFFFF);
    plain.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    drawing::StringFormat generic, format;
    ASSERT_TRUE(generic.GetGenericTypographic() && generic.Clone(format));
    plain.DrawString("HIH", *font, brush, drawing::RectF(11, 9, 100, 24), &format);
    const RECT text = InkBox(plain.GetHDC(), 120, 40);
    ASSERT_FALSE(IsRectEmpty(&text)) << "no ink: is the font mapped?";

    drawing::DibCanvas block = Canvas();
    TextBlockOptions o;
    o.blur = 0;
    o.size = 16;
    DrawTextBlock(block, "HIH", box, 0x0000FF, 0x00FF00, o);
    const RECT drawn = InkBox(block.GetHDC(), 120, 40);
    // The outline reaches one pixel further every way: from the box origin to two pixels past.
    EXPECT_EQ(drawn.left, text.left - 1);
    EXPECT_EQ(drawn.top, text.top - 1);
    EXPECT_EQ(drawn.right, text.right + 1);
    EXPECT_EQ(drawn.bottom, text.bottom + 1);
    // Where the plain text is solid the block shows the text colour.
    int solid = 0;
    for (int y = text.top; y < text.bottom; ++y) {
        for (int x = text.left; x < text.right; ++x) {
            if (sbtest::SurfacePixel(plain.GetHDC(), x, y) != 0xFFFFFFFF) continue;
            ++solid;
            EXPECT_TRUE(Near(sbtest::SurfacePixel(block.GetHDC(), x, y), 0xFFFF0000, 4))
                << x << "," << y << " " << std::hex << sbtest::SurfacePixel(block.GetHDC(), x, y);
        }
    }
    EXPECT_GT(solid, 10);
}

TEST_F(EffectTextTest, GlowLayersOfEveryBlur) {
    // Red text with a green outline and glow, drawn with each blur; the stored pixels of each.
    const auto draw = [&](int blur, const drawing::RectF& box) {
        drawing::DibCanvas canvas = Canvas();
        TextBlockOptions o;
        o.blur = blur;
        o.size = 16;
        DrawTextBlock(canvas, "HIH", box, 0x0000FF, 0x00FF00, o);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 120; ++x) pixels.push_back(sbtest::SurfacePixel(canvas.GetHDC(), x, y));
        }
        return std::make_pair(pixels, InkBox(canvas.GetHDC(), 120, 40));
    };
    const drawing::RectF box(10, 8, 100, 24);
    const auto [plain, plainInk] = draw(0, box);
    ASSERT_FALSE(IsRectEmpty(&plainInk)) << "no ink: is the font mapped?";

    // A blur that leaves the reduced layer under one pixel draws no glow: the pixels of blur 0.
    EXPECT_EQ(draw(200, box).first, plain);

    // Blur 1: the glow is the text itself in the effect colour, one pixel right and down, which
    // is where the text goes: it shows only through the text's soft edges, inside the outline.
    const auto [sharp, sharpInk] = draw(1, box);
    EXPECT_TRUE(EqualRect(&sharpInk, &plainInk));
    int greener = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const int before = static_cast<int>(plain[i] >> 8 & 0xFF), after = static_cast<int>(sharp[i] >> 8 & 0xFF);
        greener += after > before + 8;
    }
    EXPECT_GT(greener, 0) << "the glow shows under the edges";

    // Blur 4: the text shrunk to a quarter and grown back spreads the glow past the outline.
    const auto [soft, softInk] = draw(4, box);
    RECT both{};
    UnionRect(&both, &softInk, &plainInk);
    EXPECT_TRUE(EqualRect(&both, &softInk)) << "the glow's ink holds the outline's";
    EXPECT_FALSE(EqualRect(&softInk, &plainInk)) << "and reaches past it";
    int glowOutside = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            const POINT p{x, y};
            const std::uint32_t pixel = soft[static_cast<std::size_t>(y * 120 + x)];
            if (PtInRect(&plainInk, p) || (pixel >> 24) == 0) continue;
            ++glowOutside;
            EXPECT_EQ(pixel >> 16 & 0xFF, 0u) << x << "," << y << ": the glow is green, not the text's red";
        }
    }
    EXPECT_GT(glowOutside, 0);

    // A box too small for any layer (under one pixel) has no glow: the outline and the text of
    // blur 0 alone, with no limit to their layout.
    const drawing::RectF tiny(10, 8, 0.5f, 0.5f);
    EXPECT_EQ(draw(4, tiny).first, draw(0, tiny).first);
}

TEST_F(EffectTextTest, GbkTextLeavesInk) {
    drawing::DibCanvas canvas = Canvas();
    TextBlockOptions o;
    o.blur = 0;
    o.face = "微软雅黑";
    o.size = 16;
    DrawTextBlock(canvas, "音效助手", drawing::RectF(2, 2, 110, 30), 0xFFFFFF, 0x808080, o);
    const RECT ink = InkBox(canvas.GetHDC(), 120, 40);
    EXPECT_GT(ink.right - ink.left, 40) << "four CJK characters";
}

class CaptionTest : public sbtest::ToolkitTest {};

TEST_F(CaptionTest, CaptionRectangle) {
    struct Case {
        int borderWidth;
        bool icon;
        int left, top;
    };
    for (const Case c : {Case{0, false, 6, 6}, Case{5, true, 28, 8}, Case{2, true, 26, 6}}) {
        LayeredWindow window;
        CreateOptions o = sbtest::HiddenWindow(300, 200);
        o.title = "Caption";
        if (c.icon) o.captionIcon = MakeFilledPicture(16, 16, 0xFF00FF00);
        ASSERT_TRUE(window.Create(o));
        window.BorderWidth = c.borderWidth;
        window.LayoutCaption();
        EXPECT_EQ(window.CaptionTextRect.left, c.left) << "border " << c.borderWidth;
        EXPECT_EQ(window.CaptionTextRect.top, c.top) << "border " << c.borderWidth;
        EXPECT_EQ(window.CaptionTextRect.right - window.CaptionTextRect.left,
                  MeasureTextSize("Caption", window.CaptionFontFace, window.CaptionFontSize, window.CaptionFontStyle));
        EXPECT_EQ(window.CaptionTextRect.bottom, c.top + window.CaptionFontSize + 3);
    }
}

TEST_F(CaptionTest, TheCaptionIconIsDrawnInItsSquare) {
    // A 16 x 16 icon, stretched into the 17 x 17 square 3 pixels in from the border, or into the
    // rectangle the margins give; the caption text moves past it.
    constexpr std::uint32_t kGreen = 0xFF00FF00;
    struct Case {
        std::array<float, 4> margins;
        RECT square;
    };
    for (const Case c : {Case{{0, 0, 0, 0}, RECT{5, 5, 22, 22}}, Case{{40, 30, 10, 10}, RECT{40, 30, 50, 40}}}) {
        LayeredWindow window;
        CreateOptions o = sbtest::HiddenWindow(200, 100);
        o.title = "Caption";
        o.backColor = 0x000080;
        o.captionIcon = MakeFilledPicture(16, 16, kGreen);
        ASSERT_TRUE(window.Create(o));
        window.BorderWidth = 2;
        window.CaptionMargins = c.margins;
        window.CaptionTextPlacement = 0;
        ASSERT_TRUE(window.Repaint(0));
        const HDC picture = window.PictureDC.GetHDC();
        const RECT& q = c.square;
        const int midX = (q.left + q.right) / 2;
        const int midY = (q.top + q.bottom) / 2;
        EXPECT_EQ(sbtest::SurfacePixel(picture, midX, midY), kGreen) << q.left;
        EXPECT_EQ(sbtest::SurfacePixel(picture, q.left + 1, q.top + 1), kGreen) << q.left;
        EXPECT_EQ(sbtest::SurfacePixel(picture, q.right - 2, q.bottom - 2), kGreen) << q.left;
        EXPECT_EQ(sbtest::SurfacePixel(picture, q.right + 2, midY), 0xFF800000u) << "the back colour beside it";
        EXPECT_EQ(sbtest::SurfacePixel(picture, midX, q.bottom + 2), 0xFF800000u);
        EXPECT_EQ(window.CaptionTextPlacement, 4);
        for (int i = 0; i < 4; ++i) EXPECT_NE(window.CaptionMargins[static_cast<std::size_t>(i)], 0.0f);
    }
    // Without an icon nothing is drawn and the placement stays.
    LayeredWindow plain;
    CreateOptions o = sbtest::HiddenWindow(200, 100);
    o.backColor = 0x000080;
    ASSERT_TRUE(plain.Create(o));
    ASSERT_TRUE(plain.Repaint(0));
    EXPECT_EQ(sbtest::SurfacePixel(plain.PictureDC.GetHDC(), 13, 13), 0xFF800000u);
    EXPECT_NE(plain.CaptionTextPlacement, 4);
}

TEST_F(CaptionTest, ALongCaptionEndsShortOfTheRightInATallWindow) {
    const std::string title(80, 'W');
    for (int height : {101, 100}) {
        LayeredWindow window;
        CreateOptions o = sbtest::HiddenWindow(200, height);
        o.title = title;
        ASSERT_TRUE(window.Create(o));
        if (height > 100) {
            EXPECT_EQ(window.CaptionTextRect.right, 100);
        } else {
            EXPECT_GT(window.CaptionTextRect.right, 200) << "a low window keeps the full width";
        }
    }
}

// The top row of caption ink in a window drawn with that caption face.
int CaptionInkTop(const std::string& face) {
    LayeredWindow window;
    CreateOptions o = sbtest::HiddenWindow(300, 120);
    o.title = "HIH";
    o.backColor = -1;
    EXPECT_TRUE(window.Create(o));
    window.CaptionFontFace = face;
    window.CaptionTextColor = 0xFFFFFF;
    window.CaptionEffectColor = 0x808080;
    EXPECT_TRUE(window.Repaint());
    return InkBox(window.PictureDC.GetHDC(), 300, 120).top;
}

TEST_F(CaptionTest, TheRaisedFaceIsDrawnThreePixelsHigher) {
    // Both faces map to the same installed font here, so only the placement differs.
    const int plain = CaptionInkTop("宋体");
    const int raised = CaptionInkTop("微软雅黑");
    ASSERT_GT(plain, 0) << "no caption ink";
    EXPECT_EQ(raised, plain - 3);
}

TEST_F(CaptionTest, ACaptionOnlyUpdateRestoresWhatLayUnderTheOldText) {
    LayeredWindow window;
    CreateOptions o = sbtest::HiddenWindow(300, 80);  // low: the caption reaches past the picture
    o.title = std::string(60, 'W');
    o.backColor = 0x102030;
    ASSERT_TRUE(window.Create(o));
    ASSERT_GT(window.CaptionTextRect.right, 300);
    window.CaptionTextColor = 0xFFFFFF;
    ASSERT_TRUE(window.Repaint());
    const HDC picture = window.PictureDC.GetHDC();
    const RECT inkBefore = InkBox(picture, 300, 80);
    ASSERT_FALSE(IsRectEmpty(&inkBefore));

    window.SetTitleText("");
    window.DrawCaptionText();
    // Nothing of the old text stays: the whole caption area is the back colour again.
    const RECT& r = window.CaptionTextRect;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < 300; ++x) {
            ASSERT_EQ(sbtest::SurfacePixel(picture, x, y), 0xFF302010u) << x << "," << y;
        }
    }
    // Without caption text nothing is drawn in either way.
    window.ShowCaptionText = 0;
    window.SetTitleText("WWW");
    window.DrawCaptionText();
    EXPECT_EQ(sbtest::SurfacePixel(picture, r.left + 2, r.top + 5), 0xFF302010u);
}

// --- The fonts the toolkit makes when a face is not installed: the fallback faces, then GDI+'s
// generic sans-serif family, so that text is drawn whatever faces the system has. ---

class FontFallbackTest : public sbtest::ToolkitTest {
protected:
    // The family name of the font.
    static std::string FamilyOf(const drawing::Font& font) {
        drawing::FontFamily family;
        if (!font.GetFamily(family)) return {};
        std::string name = family.GetFamilyName();
        family.Delete();
        return name;
    }
    static std::string FamilyOfFace(const std::string& face) {
        drawing::Font font;
        return font.CreateFromName(face, 12.0f) ? FamilyOf(font) : std::string();
    }
    // The pixels the text leaves on a transparent canvas, drawn in black with the font.
    static int InkedPixels(const drawing::Font& font, const std::string& text) {
        drawing::DibCanvas canvas;
        if (!canvas.Create(120, 40)) return -1;
        drawing::SolidBrush brush;
        brush.Create(0xFF000000);
        canvas.DrawString(text, font, brush, drawing::RectF(2, 2, 116, 36), nullptr);
        int inked = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 120; ++x) {
                if ((sbtest::SurfacePixel(canvas.GetHDC(), x, y) >> 24) != 0) ++inked;
            }
        }
        return inked;
    }
};

TEST_F(FontFallbackTest, AFaceListWithNoInstalledFaceDrawsInTheGenericSansSerifFamily) {
    drawing::FontFamily generic;
    ASSERT_TRUE(generic.GetGenericSansSerif()) << "GDI+ has a generic sans-serif family";
    const std::string genericName = generic.GetFamilyName();
    generic.Delete();

    for (const int style : {0, 1}) {
        drawing::Font font;
        ASSERT_TRUE(CreateFontFromFaces(font, {"No such face at all", "无此字体", ""}, 20.0f, style)) << style;
        EXPECT_EQ(FamilyOf(font), genericName) << style;
        EXPECT_FLOAT_EQ(font.GetSize(), 20.0f);
        EXPECT_GT(InkedPixels(font, "Sound 板"), 20) << "the text's pixels appear, style " << style;
    }
    drawing::Font none;
    ASSERT_TRUE(CreateFontFromFaces(none, {}, 12.0f, 0, Gdiplus::UnitPixel));
    EXPECT_EQ(none.GetUnit(), Gdiplus::UnitPixel);
    EXPECT_EQ(FamilyOf(none), genericName);
}

TEST_F(FontFallbackTest, TheFirstInstalledFaceOfTheListIsTaken) {
    drawing::Font font;
    ASSERT_TRUE(CreateFontFromFaces(font, {"No such face at all", "宋体", "微软雅黑"}, 12.0f, 0));
    EXPECT_EQ(FamilyOf(font), FamilyOfFace("宋体"));
}

// A face that is not installed gives the toolkit's first fallback face, in every painter that makes
// its font through the toolkit (the shared fonts of effect text, labels and lists among them).
TEST_F(FontFallbackTest, AMissingFaceGivesWayToTheFallbackFace) {
    ASSERT_NE(FamilyOfFace(kFallbackFaceYaHei), "") << "the test prefix maps the fallback faces to a font";
    drawing::Font font;
    ASSERT_TRUE(CreateToolkitFont(font, "No such face at all", 16.0f, 0));
    EXPECT_EQ(FamilyOf(font), FamilyOfFace(kFallbackFaceYaHei));

    const auto shared = SharedFont("No such face at all", 16.0f, 0);
    ASSERT_TRUE(shared) << "a font to draw with";
    EXPECT_EQ(FamilyOf(*shared), FamilyOfFace(kFallbackFaceYaHei));
    EXPECT_GT(InkedPixels(*shared, "Sound 板"), 20);
}

}  // namespace
