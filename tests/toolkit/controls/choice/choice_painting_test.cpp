#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "drawing/conversions.h"
#include "drawing/graphics.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/controls/choice/check_box_painter.h"
#include "toolkit/controls/choice/hyperlink_painter.h"
#include "toolkit/controls/choice/option_box_painter.h"
#include "toolkit/controls/choice/slider_painter.h"
#include "toolkit/window/layered_output.h"

using namespace toolkit;

namespace {

// One hooked drawing: its operation and the box its integers span (points as x, y pairs, or a
// rectangle as x, y, width, height for the rectangle and text operations).
struct Drawn {
    int code;
    int x, y, w, h;
};
std::vector<Drawn> g_drawn;

std::intptr_t WINAPI Record(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t block, std::intptr_t,
                            std::intptr_t code) {
    if (!block) return 0;
    const SIZE_T n = GlobalSize(reinterpret_cast<HGLOBAL>(block)) / sizeof(std::int32_t);
    const auto* v = reinterpret_cast<const std::int32_t*>(block);
    Drawn d{static_cast<int>(code), 0, 0, 0, 0};
    if (code == drawing::kHookDrawPath || code == drawing::kHookFillPath) {
        int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
        for (SIZE_T i = 0; i + 1 < n; i += 2) {
            minX = std::min(minX, v[i]);
            maxX = std::max(maxX, v[i]);
            minY = std::min(minY, v[i + 1]);
            maxY = std::max(maxY, v[i + 1]);
        }
        d = Drawn{static_cast<int>(code), minX, minY, maxX - minX, maxY - minY};
    } else if (n >= 4) {
        d = Drawn{static_cast<int>(code), v[0], v[1], v[2], v[3]};
    }
    g_drawn.push_back(d);
    GlobalFree(reinterpret_cast<HGLOBAL>(block));
    return 0;
}

// A painter of a whole look, with no pictures given and nothing hot, pressed or animating.
using Painter = void (*)(drawing::GraphicsOperations&, const ChoiceLook&);
void PaintStripOption(drawing::GraphicsOperations& g, const ChoiceLook& l) { PaintDrawnOption(g, l, false, 0); }
void PaintPictureOption(drawing::GraphicsOperations& g, const ChoiceLook& l) { PaintImageOption(g, l, {}, {}); }
void PaintGlyphCheck(drawing::GraphicsOperations& g, const ChoiceLook& l) {
    PaintAnimatedCheck(g, l, false, 0, false, 0, 0);
}

// The two layouts a plain title may take, both with the flags 0x1000 and centred vertically: a
// format created plainly (GDI+'s padding before the text) and a copy of the generic typographic one.
void MakeTitleFormats(drawing::StringFormat& plain, drawing::StringFormat& typographic) {
    ASSERT_TRUE(plain.Create(0x1000));
    plain.SetLineAlign(Gdiplus::StringAlignmentCenter);
    drawing::StringFormat generic;
    ASSERT_TRUE(generic.GetGenericTypographic() && generic.Clone(typographic));
    typographic.SetFlags(0x1000);
    typographic.SetLineAlign(Gdiplus::StringAlignmentCenter);
}

class ChoicePaintingTest : public sbtest::ToolkitTest {
protected:
    // A transparent surface with a graphics context whose operations are recorded.
    void Begin(int width, int height) {
        g_drawn.clear();
        surface = DibSurface::Create(width, height);
        ASSERT_TRUE(surface.GetHDC());
        ASSERT_TRUE(graphics.CreateFromHDC(surface.GetHDC(), std::nullopt, reinterpret_cast<std::uintptr_t>(&Record),
                                           1, drawing::kHookAfter));
    }
    void End() { graphics.Delete(); }
    static bool Has(int code, int x, int y, int w, int h) {
        return std::any_of(g_drawn.begin(), g_drawn.end(), [&](const Drawn& d) {
            return d.code == code && d.x == x && d.y == y && d.w == w && d.h == h;
        });
    }
    static int Count(int code) {
        return static_cast<int>(std::count_if(g_drawn.begin(), g_drawn.end(), [&](const Drawn& d) {
            return d.code == code;
        }));
    }
    std::uint32_t Pixel(int x, int y) const { return sbtest::SurfacePixel(surface.GetHDC(), x, y); }
    // The surface's pixels from column fromX on, line by line.
    std::vector<std::uint32_t> Columns(int width, int fromX) const {
        const std::vector<std::uint32_t> all = sbtest::SurfacePixels(surface.GetHDC());
        std::vector<std::uint32_t> part;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (int(i % std::size_t(width)) >= fromX) part.push_back(all[i]);
        }
        return part;
    }
    // The rows and columns that the pixels passing inked span from column fromX to before toX.
    struct InkBox {
        int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
        int Height() const { return bottom - top + 1; }
    };
    template <class Test>
    InkBox Ink(int width, int fromX, int toX, Test inked) const {
        const std::vector<std::uint32_t> all = sbtest::SurfacePixels(surface.GetHDC());
        InkBox box;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const int x = int(i % std::size_t(width)), y = int(i / std::size_t(width));
            if (x < fromX || x >= toX || !inked(all[i])) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
        return box;
    }
    // A width x height surface with text drawn on it by hand in black at alpha 254 in the record's
    // font, laid out by format in box; its pixels from column fromX on.
    std::vector<std::uint32_t> DrawnByHand(int width, int height, int fromX, const std::string& text,
                                           const FontRecord& record, const drawing::RectF& box,
                                           const drawing::StringFormat& format) {
        Begin(width, height);
        const drawing::Font font = ChoiceFont(record);
        drawing::SolidBrush brush;
        EXPECT_TRUE(font.IsCreated() && brush.Create(drawing::RgbToArgb(0, 254)));
        graphics.DrawString(text, font, brush, box, &format);
        End();
        return Columns(width, fromX);
    }
    static int A(std::uint32_t p) { return p >> 24; }
    static int R(std::uint32_t p) { return (p >> 16) & 0xFF; }
    static int G(std::uint32_t p) { return (p >> 8) & 0xFF; }
    static int B(std::uint32_t p) { return p & 0xFF; }

    DibSurface surface;
    drawing::Graphics graphics;
};

// The volume slider: 220 x 14, 0..100, panel on.
SliderState VolumeSlider(int value, bool hot) {
    struct Bounds : SliderView {
        RECT SliderBounds() const override { return RECT{0, 0, 220, 14}; }
        void RedrawSlider(int) override {}
        void SliderChanged(int) override {}
        void CaptureMouse() override {}
        void ReleaseMouse() override {}
    } view;
    SliderModel slider(view);
    SliderSetup setup;
    setup.minimum = 0;
    setup.maximum = 100;
    setup.panel = 1;
    slider.Setup(setup);
    slider.LayoutTrack();
    slider.Value(value);
    slider.UpdateThumb();
    slider.Hot = hot ? 1 : 0;
    return SliderState(slider);
}

TEST_F(ChoicePaintingTest, VolumeSliderAtHalf) {
    SliderState slider = VolumeSlider(50, false);
    Begin(220, 14);
    PaintSlider(graphics, 220, 14, slider);
    End();
    EXPECT_TRUE(Has(drawing::kHookDrawPath, 0, 0, 219, 13));   // panel outline
    EXPECT_TRUE(Has(drawing::kHookFillPath, 1, 1, 218, 12));   // panel face
    EXPECT_TRUE(Has(drawing::kHookFillPath, 5, 5, 210, 4));    // groove
    EXPECT_TRUE(Has(drawing::kHookFillPath, 6, 6, 104, 2));    // fill bar
    EXPECT_TRUE(Has(drawing::kHookFillPath, 109, 2, 10, 10));  // thumb
    // By pixels: the fill bar in the fill colour before the thumb, none after it; a white thumb.
    const std::uint32_t fill = Pixel(60, 7), groove = Pixel(170, 7), thumb = Pixel(114, 7);
    EXPECT_GT(A(fill), 200u);
    EXPECT_GT(B(fill), R(fill) + 60);
    EXPECT_LT(std::abs(B(groove) - R(groove)), 30);
    EXPECT_GT(R(thumb), 200);
    EXPECT_GT(A(thumb), 240);
    EXPECT_EQ(A(Pixel(60, 0)) > 0, true);  // the panel covers the corner rows
}

TEST_F(ChoicePaintingTest, VolumeSliderHotAndAtTheMaximum) {
    SliderState hot = VolumeSlider(50, true);
    Begin(220, 14);
    PaintSlider(graphics, 220, 14, hot);
    End();
    EXPECT_TRUE(Has(drawing::kHookFillPath, 108, 1, 12, 12));
    SliderState full = VolumeSlider(100, false);
    Begin(220, 14);
    PaintSlider(graphics, 220, 14, full);
    End();
    EXPECT_TRUE(Has(drawing::kHookFillPath, 206, 2, 10, 10));
    EXPECT_TRUE(Has(drawing::kHookFillPath, 6, 6, 209, 2));
}

TEST_F(ChoicePaintingTest, MarkedRangeAndAZeroMaximum) {
    SliderState slider = VolumeSlider(0, false);
    slider.RangeMode = 1;
    slider.RangeLength = 50;
    Begin(220, 14);
    PaintSlider(graphics, 220, 14, slider);
    End();
    EXPECT_TRUE(Has(drawing::kHookFillPath, 6, 6, 102, 2));
    slider.Maximum = 0;
    Begin(220, 14);
    PaintSlider(graphics, 220, 14, slider);  // no scale for the range: none drawn, no fault
    End();
    EXPECT_FALSE(Has(drawing::kHookFillPath, 6, 6, 102, 2));
}

TEST_F(ChoicePaintingTest, HyperlinkBorderAndTextBox) {
    struct View : HyperlinkView {
        int LinkId() const override { return 1; }
        void RedrawLink(int) override {}
    } view;
    HyperlinkModel link(view);
    HyperlinkSetup setup;
    setup.border = 1;
    link.Setup(setup);
    HyperlinkPicture picture;
    picture.width = 120;
    picture.height = 24;
    picture.title = "link";
    picture.font.TextColour = 0;
    picture.backColor = 0xFFFFFF;
    picture.backAlpha = 255;
    Begin(120, 24);
    PaintHyperlink(graphics, link, picture);
    End();
    EXPECT_TRUE(Has(drawing::kHookDrawPath, 2, 2, 116, 20));
    EXPECT_TRUE(Has(drawing::kHookDrawPath, 3, 3, 114, 18));
    EXPECT_TRUE(Has(drawing::kHookDrawString, 2, 2, 116, 20));
    EXPECT_EQ(link.TextHint, 3);
    EXPECT_EQ(A(Pixel(0, 0)), 0);  // outside the border: nothing
    EXPECT_GT(A(Pixel(60, 3)), 200);
}

// A check box of a given size and state, as the switch's layout reads them.
struct SwitchView : CheckBoxView {
    int CheckState() const override { return state; }
    void SetCheckState(int s) override { state = s; }
    SIZE CheckBoxSize() const override { return size; }
    void RedrawCheck(int, std::optional<int>, std::optional<int>) override {}
    void StopCheckFades() override {}
    UINT_PTR StartCheckTimer(UINT) override { return 0; }
    void StopCheckTimer(UINT_PTR) override {}
    void MoveTooltipTool(bool) override {}
    void DestroyTooltip() override {}
    int state = 1;
    SIZE size{65, 26};
};

TEST_F(ChoicePaintingTest, SwitchTrackAndKnobByState) {
    SwitchView view;
    CheckBoxModel box(view);
    box.SetupSwitch({});
    box.LayoutSwitch();
    ChoiceLook look;
    look.width = 65;
    look.height = 26;
    look.checked = true;
    look.font.TextColour = 0xFFFFFF;
    Begin(65, 26);
    PaintSwitchFace(graphics, box, look);
    End();
    EXPECT_TRUE(Has(drawing::kHookFillPath, 3, 3, 20, 20));  // the knob at the left end
    const std::uint32_t on = Pixel(57, 8);
    EXPECT_GT(G(on), R(on) + 60);  // green track
    view.state = 0;
    box.LayoutSwitch();
    look.checked = false;
    Begin(65, 26);
    PaintSwitchFace(graphics, box, look);
    End();
    EXPECT_TRUE(Has(drawing::kHookFillPath, 42, 3, 20, 20));
    const std::uint32_t off = Pixel(8, 8);
    EXPECT_GT(R(off), G(off) + 60);  // red track
}

TEST_F(ChoicePaintingTest, DrawnOptionDrawsRingAndDotWhenChecked) {
    ChoiceLook look;
    look.width = 80;
    look.height = 25;
    look.title = "A";
    look.checked = true;
    Begin(80, 25);
    PaintDrawnOption(graphics, look, false, 1);
    End();
    EXPECT_EQ(Count(drawing::kHookDrawImageRect), 2);
    EXPECT_GT(A(Pixel(7, 12)), 0);  // the glyph's middle
    look.checked = false;
    Begin(80, 25);
    PaintDrawnOption(graphics, look, false, 1);
    End();
    EXPECT_EQ(Count(drawing::kHookDrawImageRect), 1);
}

// The picture look lays its plain title out with a plainly created format: the title lands where
// GDI+'s default layout (with its padding) puts it, not where the typographic one would.
TEST_F(ChoicePaintingTest, ImageOptionTitleTakesAPlainFormat) {
    ChoiceLook look;
    look.width = 120;
    look.height = 24;
    look.title = "Wg";
    look.font.Size = 12;
    Begin(120, 24);
    PaintImageOption(graphics, look, FourPictures{}, FourPictures{});
    End();
    const std::vector<std::uint32_t> painted = sbtest::SurfacePixels(surface.GetHDC());

    // The title as drawn by hand with a format: no glyph pictures leave the glyph 13 wide, so the
    // text box starts at 13 + 2, two pixels down.
    const auto drawnWith = [&](const drawing::StringFormat& format) {
        Begin(120, 24);
        const drawing::Font font = ChoiceFont(look.font);
        drawing::SolidBrush brush;
        EXPECT_TRUE(font.IsCreated() && brush.Create(drawing::RgbToArgb(0, 254)));
        graphics.DrawString(look.title, font, brush, drawing::RectF(15, 2, 120, 24), &format);
        End();
        return sbtest::SurfacePixels(surface.GetHDC());
    };
    drawing::StringFormat plain, typographic;
    MakeTitleFormats(plain, typographic);
    const std::vector<std::uint32_t> typographicTitle = drawnWith(typographic);
    ASSERT_NE(drawnWith(plain), typographicTitle) << "the two layouts place the title apart";
    EXPECT_EQ(painted, drawnWith(plain));
}

// A title with the effect on is drawn with the effect mode of the control's font record as it
// is: mode 0 draws the outline and the text without a glow layer, mode 4 with one.
TEST_F(ChoicePaintingTest, EffectTitleTakesTheRecordsEffectMode) {
    const struct {
        const char* name;
        Painter paint;
    } painters[] = {
        {"strip option", PaintStripOption},
        {"picture option", PaintPictureOption},
        {"glyph check", PaintGlyphCheck},
    };
    for (const auto& painter : painters) {
        for (const int mode : {0, 4}) {
            ChoiceLook look;
            look.width = 80;
            look.height = 25;
            look.title = "Wg";
            look.font.GlowOn = 1;
            look.font.GlowBlur = mode;
            Begin(80, 25);
            painter.paint(graphics, look);
            End();
            EXPECT_EQ(Count(drawing::kHookDrawImageAt), mode == 0 ? 0 : 1) << painter.name << ", mode " << mode;
            EXPECT_EQ(Count(drawing::kHookDrawString), 5) << painter.name << ": the outline and the text";
        }
    }
}

// An effect title is laid out by DrawTextBlock's own format, which wraps a long title: in the
// option looks near and centred, in the drawn check box near and at the top.
TEST_F(ChoicePaintingTest, EffectTitleWrapsInDrawTextBlocksOwnLayout) {
    const struct {
        const char* name;
        Painter paint;
        bool atTheTop;
    } painters[] = {
        {"strip option", PaintStripOption, false},
        {"picture option", PaintPictureOption, false},
        {"drawn check",
         [](drawing::GraphicsOperations& g, const ChoiceLook& l) {
             PaintDrawnCheck(g, l, 0, {}, {}, std::nullopt, 0);
         },
         true},
    };
    for (const auto& painter : painters) {
        ChoiceLook look;
        look.width = 80;
        look.height = 50;
        look.title = "Wg Wg Wg Wg Wg";
        look.font.Size = 16;
        look.font.GlowOn = 1;
        look.font.GlowBlur = 1;  // the glow one pixel off the text
        Begin(80, 50);
        painter.paint(graphics, look);
        End();
        // Right of the glyph (14 or 13 wide, the title two or three pixels after it).
        const InkBox ink = Ink(80, 16, 80, [](std::uint32_t p) { return A(p) > 0; });
        ASSERT_GE(ink.right, 0) << painter.name;
        EXPECT_GT(ink.Height(), 28) << painter.name << ": two lines of 16 pixels";
        if (painter.atTheTop) {
            EXPECT_LT(ink.top, 6) << painter.name;
        } else {
            EXPECT_NEAR(ink.top + ink.bottom, 50, 6) << painter.name << ": centred";
        }
    }
}

// The switch's effect text is laid out by DrawTextBlock's own format too: near and at the top of
// the text's box (from the track's start when unchecked), not centred as the plain text.
TEST_F(ChoicePaintingTest, SwitchEffectTextStartsAtItsBoxsCorner) {
    SwitchView view;
    view.state = 0;
    view.size = SIZE{130, 50};
    CheckBoxModel box(view);
    SwitchSetup setup;
    setup.offText = "Wg";
    box.SetupSwitch(setup);
    box.LayoutSwitch();
    ChoiceLook look;
    look.width = 130;
    look.height = 50;
    look.font.TextColour = 0xFF0000;  // blue, over the red track
    look.font.GlowColour = 0xFF0000;
    look.font.GlowOn = 1;
    look.font.GlowBlur = 1;
    Begin(130, 50);
    PaintSwitchFace(graphics, box, look);
    End();
    const drawing::RectF text = SwitchTextBox(box, 130, false);
    ASSERT_EQ(text.X, 5.0f);
    ASSERT_EQ(text.Y, 5.0f);
    // Left of the knob (80 to 130).
    const InkBox ink = Ink(130, 0, 78, [](std::uint32_t p) { return B(p) > R(p) + 60; });
    ASSERT_GE(ink.right, 0);
    EXPECT_LT(ink.left, 12);
    EXPECT_LT(ink.top, 12);
}

// The switch's plain text is laid out by the generic typographic format with its own flags (whole
// lines only, unclipped), centred both ways: a text that wraps in the box shows its first line.
TEST_F(ChoicePaintingTest, SwitchTextKeepsTheTypographicFlags) {
    SwitchView view;
    CheckBoxModel box(view);
    SwitchSetup setup;
    setup.onText = "On Og";
    box.SetupSwitch(setup);
    box.LayoutSwitch();
    ChoiceLook look;
    look.width = 65;
    look.height = 26;
    look.checked = true;
    look.font.TextColour = 0xFFFFFF;
    Begin(65, 26);
    PaintSwitchFace(graphics, box, look);
    End();
    const std::vector<std::uint32_t> painted = Columns(65, 0);

    // The switch without its text, the text drawn over it by hand.
    const drawing::RectF text = SwitchTextBox(box, 65, true);
    const auto withText = [&](const drawing::StringFormat& format) {
        CheckBoxModel bare(view);
        SwitchSetup untitled;
        untitled.onText = "";
        bare.SetupSwitch(untitled);
        bare.LayoutSwitch();
        Begin(65, 26);
        PaintSwitchFace(graphics, bare, look);
        const drawing::Font font = ChoiceFont(look.font);
        drawing::SolidBrush brush;
        EXPECT_TRUE(font.IsCreated() && brush.Create(drawing::RgbToArgb(0xFFFFFF, 254)));
        graphics.DrawString("On Og", font, brush, text, &format);
        End();
        return Columns(65, 0);
    };
    drawing::StringFormat generic, typographic, unflagged;
    ASSERT_TRUE(generic.GetGenericTypographic() && generic.Clone(typographic) && generic.Clone(unflagged));
    for (drawing::StringFormat* format : {&typographic, &unflagged}) {
        format->SetAlign(Gdiplus::StringAlignmentCenter);
        format->SetLineAlign(Gdiplus::StringAlignmentCenter);
    }
    unflagged.SetFlags(0);
    ASSERT_NE(withText(typographic), withText(unflagged)) << "the flags change the picture";
    EXPECT_EQ(painted, withText(typographic));
}

// The check box's plain title is laid out by a format created with its flags (GDI+'s padding
// before the text), not by the typographic one, in the glyph style and in the drawn style.
TEST_F(ChoicePaintingTest, CheckTitleTakesAPlainFormat) {
    const struct {
        const char* name;
        Painter paint;
        drawing::RectF box;  // where the title goes
        int fromX;           // the columns compared: right of the glyph
    } painters[] = {
        // The glyph frames 21 wide from x = -1: the title at -1 + 21 - 2, two pixels down.
        {"glyph check", PaintGlyphCheck, drawing::RectF(18, 2, 120, 25), 21},
        // Pictures asked for, none given: glyph width 0, the title at 0 + 2, one down.
        {"drawn check with pictures",
         [](drawing::GraphicsOperations& g, const ChoiceLook& l) {
             PaintDrawnCheck(g, l, 1, {}, {}, std::nullopt, 0);
         },
         drawing::RectF(2, 1, 122, 24), 0},
    };
    for (const auto& painter : painters) {
        ChoiceLook look;
        look.width = 120;
        look.height = 24;
        look.title = "Wg";
        look.font.Size = 12;
        Begin(120, 24);
        painter.paint(graphics, look);
        End();
        const std::vector<std::uint32_t> painted = Columns(120, painter.fromX);
        drawing::StringFormat plain, typographic;
        MakeTitleFormats(plain, typographic);
        const std::vector<std::uint32_t> plainTitle =
            DrawnByHand(120, 24, painter.fromX, look.title, look.font, painter.box, plain);
        ASSERT_NE(plainTitle, DrawnByHand(120, 24, painter.fromX, look.title, look.font, painter.box, typographic))
            << painter.name << ": the two layouts place the title apart";
        EXPECT_EQ(painted, plainTitle) << painter.name;
    }
}

// In the drawn style with pictures the title follows the last picture drawn: a picture that does
// not decode draws nothing and leaves the glyph width as the picture before it set it.
TEST_F(ChoicePaintingTest, DrawnCheckTitleFollowsTheLastPictureDrawn) {
    const drawing::Bytes pressed = Toolkit().CheckGlyphStrip.GetBytes(2);  // 21 wide
    ASSERT_EQ(PictureSize(pressed).cx, 21);
    FourPictures checked;
    checked[0] = drawing::Bytes{1, 2, 3};  // no picture
    checked[2] = pressed;
    ChoiceLook look;
    look.width = 80;
    look.height = 25;
    look.title = "A";
    look.checked = true;
    look.pressed = true;
    Begin(80, 25);
    PaintDrawnCheck(graphics, look, 1, checked, {}, std::nullopt, 0);
    End();
    EXPECT_EQ(Count(drawing::kHookDrawImageRect), 1);
    EXPECT_TRUE(Has(drawing::kHookDrawString, 21 + 2, 1, 80 - 21 + 2, 25));
}

TEST_F(ChoicePaintingTest, AnimatedCheckFramesAndDrawnTick) {
    ChoiceLook look;
    look.width = 80;
    look.height = 20;
    look.checked = true;
    Begin(80, 20);
    PaintAnimatedCheck(graphics, look, true, kTickNone, false, 1, 0);
    End();
    EXPECT_EQ(Count(drawing::kHookDrawImageRect), 1);  // the box alone
    Begin(80, 20);
    PaintAnimatedCheck(graphics, look, true, kTickSmall, false, 1, 0);
    End();
    ASSERT_EQ(Count(drawing::kHookDrawImageRect), 2);
    EXPECT_TRUE(Has(drawing::kHookDrawImageRect, 3, 5, 12, 9));  // 0.6 of 21 x 16, centred
    Begin(80, 20);
    PaintDrawnCheck(graphics, look, 0, {}, {}, std::nullopt, 0);
    End();
    EXPECT_TRUE(Has(drawing::kHookDrawImageRect, 2, 4, 13, 12));  // the tinted tick
}

}  // namespace
