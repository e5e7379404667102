#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/drawing/drawing_surface.h"
#include "tests/drawing/gdiplus_fixture.h"
#include "tests/drawing/picture_bytes.h"
#include "toolkit/controls/base/face_painter.h"
#include "toolkit/controls/base/kept_skin_states.h"
#include "toolkit/window/layered_output.h"

using namespace toolkit;

namespace {

constexpr drawing::Argb kIconBlue = 0xFF0000FF;

class FacePainterTest : public GdiplusTest {
protected:
    // A kind-1 face of 60 x 25 at (5, 5) on an 80 x 40 surface.
    static FaceArguments SkinFace() {
        FaceArguments a;
        a.Left = 5;
        a.Top = 5;
        a.Width = 60;
        a.Height = 25;
        a.FaceKind = kFaceColourSkin;
        return a;
    }
    static void Paint(ImageSurface& surface, FaceArguments a) { FacePainter(surface.graphics, a); }
    static bool SamePixels(const ImageSurface& x, const ImageSurface& y, int width, int height, int tolerance = 2) {
        for (int py = 0; py < height; ++py) {
            for (int px = 0; px < width; ++px) {
                const drawing::Argb p = x.Pixel(px, py), q = y.Pixel(px, py);
                if (std::abs(Alpha(p) - Alpha(q)) > tolerance || std::abs(Red(p) - Red(q)) > tolerance ||
                    std::abs(Green(p) - Green(q)) > tolerance || std::abs(Blue(p) - Blue(q)) > tolerance) {
                    return false;
                }
            }
        }
        return true;
    }
    // The box of the pixels that are mostly the icon's blue.
    static RECT BlueBox(const ImageSurface& s, int width, int height) {
        RECT box{width, height, -1, -1};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const drawing::Argb p = s.Pixel(x, y);
                if (Alpha(p) >= 128 && Blue(p) >= 128 && Red(p) < 64 && Green(p) < 64) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
            }
        }
        return box;
    }
};

// The grey of the default normal look at row y inside a face at top of that height: 0xECECEC
// (filled opaque, then again at alpha 50) under the vertical gradient from white at alpha 80 (at
// top - 1) to black at alpha 30 (at top + height), whose colours mix premultiplied.
int NormalLookGrey(int y, int top, int height) {
    const double t = double(y - (top - 1)) / (height + 1);
    const double alpha = 80 * (1 - t) + 30 * t;
    const double white = 80 * (1 - t);
    return static_cast<int>(std::lround(0xEC * (1 - alpha / 255) + white));
}

TEST_F(FacePainterTest, DefaultSkinNormalLook) {
    ImageSurface s(80, 40);
    Paint(s, SkinFace());
    for (int y : {8, 12, 17, 22, 26}) {
        const drawing::Argb p = s.Pixel(35, y);
        EXPECT_EQ(Alpha(p), 255) << y;
        EXPECT_NEAR(Red(p), NormalLookGrey(y, 5, 25), 2) << y;
        EXPECT_EQ(Green(p), Red(p)) << y;
        EXPECT_EQ(Blue(p), Red(p)) << y;
    }
    // The outer border (corner 5, the face's own rectangle): black at alpha 100 on nothing.
    const drawing::Argb border = s.Pixel(35, 5);
    EXPECT_NEAR(Alpha(border), 100, 2);
    EXPECT_EQ(border & 0xFFFFFF, 0u);
    EXPECT_FALSE(s.Inked(35, 2));  // nothing outside the face
    EXPECT_FALSE(s.Inked(70, 17));
}

TEST_F(FacePainterTest, WriteBacksOfAbsentArguments) {
    ImageSurface s(80, 40);
    FaceArguments a = SkinFace();
    FacePainter(s.graphics, a);
    ASSERT_TRUE(a.ClipRect.has_value());
    EXPECT_EQ(a.ClipRect->left, 5);
    EXPECT_EQ(a.ClipRect->top, 5);
    EXPECT_EQ(a.ClipRect->right, 66);
    EXPECT_EQ(a.ClipRect->bottom, 31);
    ASSERT_TRUE(a.Skin.has_value());
    EXPECT_EQ(*a.Skin, DefaultButtonSkin());
    EXPECT_EQ(a.FontFace, "宋体");

    FaceArguments unclipped = SkinFace();
    unclipped.NoClip = 1;
    FacePainter(s.graphics, unclipped);
    EXPECT_FALSE(unclipped.ClipRect.has_value());

    FaceArguments given = SkinFace();
    ButtonSkin skin{};
    skin[0] = 0x123456;
    given.Skin = skin;
    given.FontFace = "黑体";
    FacePainter(s.graphics, given);
    EXPECT_EQ(*given.Skin, skin);
    EXPECT_EQ(given.FontFace, "黑体");
}

TEST_F(FacePainterTest, DefaultSkinValues) {
    const ButtonSkin skin = DefaultButtonSkin();
    EXPECT_EQ(skin[0], 0xECECEC);
    EXPECT_EQ(skin[13], 1);
    EXPECT_EQ(skin[14], 0xFFFFFF);
    EXPECT_EQ(skin[17], 60);  // pressed second fill alpha
    EXPECT_EQ(skin[28], 0xFFFFFF);
    EXPECT_EQ(skin[37], 60);
    EXPECT_EQ(skin[41], 1);
}

TEST_F(FacePainterTest, GivenClipRectLimitsThePaint) {
    ImageSurface s(80, 40);
    FaceArguments a = SkinFace();
    a.ClipRect = RECT{5, 5, 35, 31};
    Paint(s, a);
    EXPECT_TRUE(s.Inked(20, 17));
    EXPECT_FALSE(s.Inked(40, 17));
    // The clip is reset afterwards.
    drawing::SolidBrush brush;
    ASSERT_TRUE(brush.Create(0xFF00FF00));
    s.graphics.FillRectangle(brush, 70, 35, 2, 2);
    EXPECT_TRUE(s.Inked(70, 35));
}

TEST_F(FacePainterTest, PressedWhileDisabledShowsNeitherPressedNorHot) {
    ImageSurface normal(80, 40), pressedDisabled(80, 40), pressed(80, 40);
    Paint(normal, SkinFace());
    FaceArguments a = SkinFace();
    a.Pressed = 1;
    a.Disabled = 1;
    Paint(pressedDisabled, a);
    a.Disabled = 0;
    Paint(pressed, a);
    EXPECT_TRUE(SamePixels(normal, pressedDisabled, 80, 40, 0));
    EXPECT_FALSE(SamePixels(normal, pressed, 80, 40));
    // Selected and SelectedPressed bring the pressed look back.
    ImageSurface selectedPressed(80, 40);
    a.Disabled = 1;
    a.Selected = 1;
    a.SelectedPressed = 1;
    Paint(selectedPressed, a);
    EXPECT_FALSE(SamePixels(normal, selectedPressed, 80, 40));
}

TEST_F(FacePainterTest, HotColourSkinHasNoNormalLook) {
    ImageSurface hot(80, 40);
    FaceArguments a = SkinFace();
    a.Hot = 1;
    Paint(hot, a);
    EXPECT_LT(Alpha(hot.Pixel(35, 17)), 255);  // only the translucent hot fills
    EXPECT_GT(Alpha(hot.Pixel(35, 17)), 0);
    EXPECT_FALSE(hot.Inked(35, 1));
}

TEST_F(FacePainterTest, SelectedIsNormalWithRingThenHot) {
    const COLORREF red = 0x0000FF;
    ImageSurface selected(80, 40), layered(80, 40);
    FaceArguments a = SkinFace();
    a.HighlightColor = red;
    a.Selected = 1;
    Paint(selected, a);
    FaceArguments normal = SkinFace(), hot = SkinFace();
    normal.HighlightColor = hot.HighlightColor = red;
    hot.Hot = 1;
    Paint(layered, normal);
    Paint(layered, hot);
    // Inside, the same as the normal look with the hot look over it.
    const drawing::Argb in = selected.Pixel(35, 17), expected = layered.Pixel(35, 17);
    EXPECT_EQ(Alpha(in), 255);
    EXPECT_NEAR(Red(in), Red(expected), 2);
    EXPECT_NEAR(Blue(in), Blue(expected), 2);
    // On the outer border the highlight ring shows.
    const drawing::Argb ring = selected.Pixel(35, 5), plain = layered.Pixel(35, 5);
    EXPECT_GT(Red(ring) - Blue(ring), Red(plain) - Blue(plain) + 10);
}

TEST_F(FacePainterTest, IconSizes) {
    const struct Case {
        const char* name;
        int iconW, iconH, faceW, faceH;
        const char* text;
        RECT expected;  // relative to the face's corner
    } cases[] = {
        {"square icon alone becomes side - 4, drawn one larger", 40, 40, 32, 32, "", {2, 2, 31, 31}},
        {"small icon alone keeps its size", 10, 10, 32, 32, "", {11, 11, 22, 22}},
        {"tall icon alone is cut in height only", 10, 40, 32, 32, "", {11, 2, 22, 31}},
    };
    for (const Case& c : cases) {
        const drawing::Bytes icon = MakeFilledPicture(c.iconW, c.iconH, kIconBlue);
        ImageSurface s(80, 60);
        FaceArguments a;
        a.Left = 4;
        a.Top = 6;
        a.Width = c.faceW;
        a.Height = c.faceH;
        a.Icon = icon;
        a.Text = c.text;
        Paint(s, a);
        const RECT box = BlueBox(s, 80, 60);
        // A scaled picture's edge pixels are partly covered: one pixel either way.
        EXPECT_NEAR(box.left - 4, c.expected.left, 1) << c.name;
        EXPECT_NEAR(box.top - 6, c.expected.top, 1) << c.name;
        EXPECT_NEAR(box.right - 4, c.expected.right, 1) << c.name;
        EXPECT_NEAR(box.bottom - 6, c.expected.bottom, 1) << c.name;
    }
}

TEST_F(FacePainterTest, WideIconBesideCaptionBecomes17Square) {
    const drawing::Bytes icon = MakeFilledPicture(100, 40, kIconBlue);
    ImageSurface s(80, 40);
    FaceArguments a;
    a.Width = 60;
    a.Height = 25;
    a.Icon = icon;
    a.Text = "播放";
    a.TextColor = 0x00FF00;
    Paint(s, a);
    const RECT box = BlueBox(s, 80, 40);
    EXPECT_EQ(box.right - box.left, 17);
    EXPECT_EQ(box.bottom - box.top, 17);
    EXPECT_EQ(box.top, 4);  // (25 - 17) / 2
    EXPECT_LT(box.left, 30);  // left of the caption
    // The caption is drawn right of the icon.
    bool text = false;
    for (int y = 0; y < 25; ++y) {
        for (int x = box.right; x < 60; ++x) text = text || Green(s.Pixel(x, y)) > 128;
    }
    EXPECT_TRUE(text);
}

TEST_F(FacePainterTest, BrokenIconStillPaintsTheRest) {
    const drawing::Bytes junk = {1, 2, 3, 4, 5};
    ImageSurface s(80, 40);
    FaceArguments a = SkinFace();
    a.Icon = junk;
    a.Text = "x";
    Paint(s, a);
    EXPECT_EQ(Alpha(s.Pixel(35, 17)), 255);
}

TEST_F(FacePainterTest, ImageKindChoosesTheStatePicture) {
    const drawing::Bytes normal = MakeFilledPicture(20, 20, 0xFFFF0000), hot = MakeFilledPicture(20, 20, 0xFF00FF00),
                         pressed = MakeFilledPicture(20, 20, 0xFF0000FF), disabled = MakeFilledPicture(20, 20, 0xFF808080);
    const struct Case {
        int hot, pressed, disabled, selected, selectedPressed;
        drawing::Argb expected;
    } cases[] = {
        {0, 0, 0, 0, 0, 0xFFFF0000}, {1, 0, 0, 0, 0, 0xFF00FF00}, {1, 1, 0, 0, 0, 0xFF0000FF},
        {0, 0, 0, 1, 0, 0xFF00FF00}, {0, 0, 0, 1, 1, 0xFF0000FF}, {1, 1, 1, 0, 0, 0xFF808080},
        {0, 0, 1, 1, 1, 0xFF808080},
    };
    for (const Case& c : cases) {
        ImageSurface s(40, 40);
        FaceArguments a;
        a.Width = 30;
        a.Height = 30;
        a.FaceKind = kFaceImages;
        a.NormalImage = normal;
        a.HotImage = hot;
        a.PressedImage = pressed;
        a.DisabledImage = disabled;
        a.Hot = c.hot;
        a.Pressed = c.pressed;
        a.Disabled = c.disabled;
        a.Selected = c.selected;
        a.SelectedPressed = c.selectedPressed;
        Paint(s, a);
        EXPECT_EQ(s.Pixel(10, 10), c.expected) << c.hot << c.pressed << c.disabled << c.selected << c.selectedPressed;
        EXPECT_FALSE(s.Inked(25, 25));  // drawn in its own size
    }
}

// A picture face's wrapped caption shows the part of it that fits, however long the title is: a
// short one centred, a long one (words or one long word, up to 4 KB) from its first lines.
TEST_F(FacePainterTest, ALongWrappedCaptionShowsItsFirstLines) {
    std::string words;
    while (words.size() < 100) words += "Sound title ";
    std::string oneWord(100, 'W');
    const std::string huge(4096, 'a');
    const struct Case {
        const char* name;
        std::string text;
    } cases[] = {{"short", "Bell"}, {"twelve ideographs", "\xB2\xE2\xCA\xD4\xB2\xE2\xCA\xD4\xB2\xE2\xCA\xD4"
                                                          "\xB2\xE2\xCA\xD4\xB2\xE2\xCA\xD4\xB2\xE2\xCA\xD4"},
                 {"words", words}, {"one word", oneWord}, {"4 KB", huge}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageSurface s(100, 60);
        FaceArguments a = SkinFace();  // at (5, 5)
        a.Width = 80;
        a.Height = 40;
        a.FaceKind = kFaceImages;
        a.NormalImage = MakeFilledPicture(80, 40, 0xFFFFFFFF);
        a.ShowText = 1;
        a.Text = c.text;
        a.TextColor = 0x000000;
        Paint(s, a);
        int ink = 0, inkTop = 60;
        for (int y = 5; y < 45; ++y) {
            for (int x = 5; x < 85; ++x) {
                const drawing::Argb p = s.Pixel(x, y);
                if (Alpha(p) > 200 && Red(p) < 100) {
                    ++ink;
                    inkTop = std::min(inkTop, y);
                }
            }
        }
        EXPECT_GT(ink, 10) << "text shows";
        EXPECT_LT(inkTop, 5 + 20) << "from the upper half on";
    }
}

// A board slot's face: 100 x 30 (its caption's box 94 x 30) at (5, 5) on a 110 x 40 surface, a
// white picture, the title in black in the slots' font (宋体 12, centred).
FaceArguments SlotFace(const std::string& title, int height = 30) {
    FaceArguments a;
    a.Left = 5;
    a.Top = 5;
    a.Width = 100;
    a.Height = height;
    a.FaceKind = kFaceImages;
    a.NormalImage = MakeFilledPicture(100, height, 0xFFFFFFFF);
    a.ShowText = 1;
    a.Text = title;
    a.TextColor = 0x000000;
    a.FontFace = "宋体";
    a.FontSize = 12;
    return a;
}

bool Ink(drawing::Argb p) { return Alpha(p) > 200 && Red(p) < 100; }

// The rows of a surface with ink between columns from and to (inclusive).
std::vector<int> InkRows(const ImageSurface& s, int from, int to, int height) {
    std::vector<int> rows;
    for (int y = 0; y < height; ++y) {
        for (int x = from; x <= to; ++x) {
            if (Ink(s.Pixel(x, y))) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

// A slot's title shows every line its box holds: two lines a little taller than the box both
// show, a longer title its first two lines (as those two lines alone show them), and a caption
// in a box shorter than its line shows part of it. The boxes are sized from the line height of
// the font that stands for 宋体, so that this holds whatever font that is: the slot is 2 pixels
// shorter than two lines (with the test prefix's font, the board's 30 pixels).
TEST_F(FacePainterTest, ASlotTitleShowsTheLinesItsBoxHolds) {
    const std::string firstLine = "观众鼓掌欢呼声";  // 7 ideographs: one line of the 94-pixel box
    const std::string secondLine = "音效开场结束了";
    const std::string title = firstLine + "音效";
    const std::string fourLines = firstLine + secondLine + "测试测试测试测" + "最后一行文字";
    const auto textHeight = [](const std::string& text) {
        return static_cast<int>(MeasureFaceText(text, "宋体", 12, 0, 94, 0).cy);
    };
    const int line = textHeight(firstLine);
    const int twoLines = textHeight(firstLine + secondLine);
    ASSERT_GE(line, 8);
    if (std::abs(twoLines - 2 * line) > 1 || std::abs(textHeight(title) - 2 * line) > 1) {
        GTEST_SKIP() << "the slots' font does not set the title's ideographs seven to a line of the slot "
                        "(it has none of its own?)";
    }
    const int slot = twoLines - 2;
    ASSERT_GT(slot, 3 * line / 2) << "more than half of the second line is inside the slot";

    {
        SCOPED_TRACE("two lines");
        ImageSurface s(110, slot + 10);
        Paint(s, SlotFace(title, slot));
        // Only the first line reaches the columns left and right of the second ("音效", centred
        // in the caption's box at 55), which lies below it.
        const int tail = static_cast<int>(MeasureFaceText("音效", "宋体", 12, 0, 94, 0).cx);
        const std::vector<int> first = InkRows(s, 5, 55 - tail / 2 - 2, slot + 10);
        ASSERT_FALSE(first.empty());
        const std::vector<int> middle = InkRows(s, 55 - tail / 2 + 2, 55 + tail / 2 - 2, slot + 10);
        int below = 0;
        for (const int y : middle) below += y > first.back() + 1 ? 1 : 0;
        EXPECT_GT(below, line / 4) << "the second line shows";
        EXPECT_GE(first.front(), 4);
        EXPECT_LE(middle.back(), 5 + slot);
    }
    {
        SCOPED_TRACE("four lines");
        ImageSurface all(110, slot + 10), firstTwo(110, slot + 10);
        Paint(all, SlotFace(fourLines, slot));
        Paint(firstTwo, SlotFace(firstLine + secondLine, slot));
        EXPECT_FALSE(InkRows(firstTwo, 5, 104, slot + 10).empty());
        EXPECT_TRUE(SamePixels(all, firstTwo, 110, slot + 10)) << "the first two lines, where two lines alone are";
    }
    struct Short {
        const char* name;
        std::string text;
        int height;
    };
    for (const Short& c : {Short{"one line, 3/5 of its height", "观众", line * 3 / 5},
                           Short{"one line, 1/3 of its height", "观众", line / 3},
                           Short{"four lines, 3/5 of one", fourLines, line * 3 / 5}}) {
        SCOPED_TRACE(c.name);
        ImageSurface s(110, 40);
        Paint(s, SlotFace(c.text, c.height));
        const std::vector<int> rows = InkRows(s, 5, 104, 40);
        EXPECT_FALSE(rows.empty()) << "part of the line shows";
        if (!rows.empty()) {
            EXPECT_GE(rows.front(), 5);
            EXPECT_LE(rows.back(), 5 + c.height);
        }
    }
}

// A face given its clear surface copies its skin state in from the kept pictures: every pixel as
// the face drawn without them, on the first paint and the next, for each kind that draws a skin,
// each look (a second state drawn over the first included), another skin and another size.
TEST_F(FacePainterTest, KeptSkinStatesPaintTheDrawnPixels) {
    drawing::SkinImage blue, orange;
    ASSERT_TRUE(blue.Load(MakeNineGridPicture(18, 0xFF2040C0), MakeNineGridPicture(18, 0xFF20C040),
                          MakeNineGridPicture(18, 0xFFC02040), MakeNineGridPicture(18, 0xFF808080)));
    ASSERT_TRUE(orange.Load(MakeNineGridPicture(24, 0xFFE08020)));
    const drawing::Bytes icon = MakeFilledPicture(8, 8, kIconBlue);
    const struct Case {
        const char* what;
        int kind, width, height, hot, pressed, disabled, selected, selectedPressed;
        drawing::SkinImage* skin;
    } cases[] = {
        {"pictures, normal", kFaceImages, 100, 30, 0, 0, 0, 0, 0, &blue},
        {"pictures, hot", kFaceImages, 100, 30, 1, 0, 0, 0, 0, &blue},
        {"pictures, pressed", kFaceImages, 100, 30, 1, 1, 0, 0, 0, &blue},
        {"pictures, disabled", kFaceImages, 100, 30, 0, 0, 1, 0, 0, &blue},
        {"pictures, checked", kFaceImages, 100, 30, 0, 0, 0, 1, 0, &blue},
        {"pictures, another skin", kFaceImages, 100, 30, 0, 0, 0, 0, 0, &orange},
        {"pictures, another size", kFaceImages, 64, 41, 1, 0, 0, 0, 0, &blue},
        {"colour skin, normal", kFaceColourSkin, 90, 28, 0, 0, 0, 0, 0, &blue},
        {"colour skin, pressed over normal", kFaceColourSkin, 90, 28, 0, 0, 0, 1, 1, &blue},
        {"colour skin, hot", kFaceColourSkin, 90, 28, 1, 0, 0, 0, 0, &blue},
        {"plain frame under an icon", kFacePlain, 90, 28, 0, 0, 0, 0, 0, &blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto paint = [&](bool kept) {
            DibSurface surface = DibSurface::Create(c.width, c.height);
            drawing::Graphics graphics;
            EXPECT_TRUE(surface && graphics.CreateFromHDC(surface.GetHDC()));
            FaceArguments a;
            a.Width = c.width;
            a.Height = c.height;
            a.FaceKind = c.kind;
            a.Text = "槽 7";
            a.ShowText = 1;
            a.TextColor = 0x20E0F0;
            a.PlainFrame = 1;
            if (c.kind == kFacePlain) a.Icon = icon;
            a.Hot = c.hot;
            a.Pressed = c.pressed;
            a.Disabled = c.disabled;
            a.Selected = c.selected;
            a.SelectedPressed = c.selectedPressed;
            a.SkinImage = c.skin;
            if (kept) a.ClearSurface = surface.GetHDC();
            FacePainter(graphics, a);
            graphics.Flush(Gdiplus::FlushIntentionSync);
            graphics.Delete();
            return surface;
        };
        const DibSurface drawn = paint(false);
        for (int round = 0; round < 2; ++round) {
            const DibSurface copied = paint(true);
            int differing = 0;
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.width; ++x) differing += copied.GetPixel(x, y) != drawn.GetPixel(x, y);
            }
            EXPECT_EQ(differing, 0) << "paint " << round + 1;
        }
    }
    EXPECT_LE(KeptSkinStateCount(), 16u) << "a few pictures are kept, not one per paint";
}

TEST_F(FacePainterTest, PlainCaptionFollowsPlainAlignWhenHot) {
    // Kind 0 caption only: PlainAlign decides, TextAlign does not.
    const struct Case {
        int plainAlign, textAlign;
        bool left;  // ink only in the left half
    } cases[] = {{1, 2, true}, {2, 0, false}};
    for (const Case& c : cases) {
        ImageSurface s(120, 30);
        FaceArguments a;
        a.Width = 120;
        a.Height = 24;
        a.Text = "ab";
        a.Hot = 1;
        a.HoverFrame = 1;
        a.PlainAlign = c.plainAlign;
        a.TextAlign = c.textAlign;
        Paint(s, a);
        bool leftInk = false, rightInk = false;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 120; ++x) {
                if (s.Inked(x, y)) (x < 60 ? leftInk : rightInk) = true;
            }
        }
        EXPECT_EQ(leftInk, c.left) << c.plainAlign;
        EXPECT_EQ(rightInk, !c.left) << c.plainAlign;
    }
}

TEST_F(FacePainterTest, MeasureFaceTextGrowsWithTheText) {
    const SIZE one = MeasureFaceText("a", "宋体", 12, 0, 200, 50);
    const SIZE three = MeasureFaceText("aaa", "宋体", 12, 0, 200, 50);
    const SIZE five = MeasureFaceText("aaaaa", "宋体", 12, 0, 200, 50);
    ASSERT_GT(one.cx, 0);
    EXPECT_GE(one.cy, 12) << "at least the font's size";
    // Every "a" adds the same advance (each result truncated: within one pixel); one line keeps
    // one height.
    const int twoLetters = three.cx - one.cx;
    EXPECT_GT(twoLetters, 0);
    EXPECT_NEAR(five.cx - three.cx, twoLetters, 1);
    EXPECT_EQ(three.cy, one.cy);
    EXPECT_EQ(five.cy, one.cy);

    // A box as wide as one word breaks three words into three lines, none wider than the box.
    const SIZE word = MeasureFaceText("aaaa", "宋体", 12, 0, 200, 50);
    const SIZE lines = MeasureFaceText("aaaa aaaa aaaa", "宋体", 12, 0, word.cx + 2, 200);
    EXPECT_LE(lines.cx, word.cx + 2);
    EXPECT_NEAR(lines.cy, 3 * one.cy, 2);

    // A face that is not installed measures in the face drawn instead, the first fallback face.
    const SIZE missing = MeasureFaceText("a", "No Such Face Here", 12, 0, 200, 50);
    const SIZE fallback = MeasureFaceText("a", "微软雅黑", 12, 0, 200, 50);
    EXPECT_GT(fallback.cx, 0);
    EXPECT_EQ(missing.cx, fallback.cx);
    EXPECT_EQ(missing.cy, fallback.cy);
}

}  // namespace
