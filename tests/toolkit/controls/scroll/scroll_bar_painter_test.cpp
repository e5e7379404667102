// The scroll bars' picture, read by pixel from a 32-bit premultiplied DIB as the control's
// surface holds it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "drawing/graphics.h"
#include "tests/drawing/drawing_surface.h"
#include "tests/drawing/gdiplus_fixture.h"
#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/controls/scroll/scroll_bar_fixture.h"
#include "toolkit/controls/scroll/scroll_bar_painter.h"
#include "toolkit/window/layered_output.h"

using namespace toolkit;
using drawing::Argb;
using scroll_test::TestBar;

namespace {

class ScrollBarPainterTest : public GdiplusTest {
protected:
    // The bar painted on a fresh transparent surface of its size.
    DibSurface Paint(TestBar& bar, bool disabled = false) {
        DibSurface surface = DibSurface::Create(bar.view.size.cx, bar.view.size.cy);
        EXPECT_TRUE(surface);
        drawing::Graphics g;
        EXPECT_TRUE(g.CreateFromHDC(surface.GetHDC()));
        PaintScrollBar(g, bar.model, disabled);
        g.Delete();
        return surface;
    }
    static int AlphaAt(const DibSurface& s, int x, int y) { return Alpha(s.GetPixel(x, y)); }
    static bool Empty(const DibSurface& s) {
        for (int y = 0; y < s.GetHeight(); ++y) {
            for (int x = 0; x < s.GetWidth(); ++x) {
                if (s.GetPixel(x, y) != 0) return false;
            }
        }
        return true;
    }
    // An opaque grey pixel of the arrow glyph.
    static void ExpectGrey(const DibSurface& s, int x, int y, int grey) {
        const Argb p = s.GetPixel(x, y);
        EXPECT_EQ(Alpha(p), 255) << x << "," << y;
        EXPECT_NEAR(Red(p), grey, 2) << x << "," << y;
        EXPECT_NEAR(Green(p), grey, 2) << x << "," << y;
        EXPECT_NEAR(Blue(p), grey, 2) << x << "," << y;
    }
};

TEST_F(ScrollBarPainterTest, NothingWithoutARangeOrWhileHoverOnlyAndCold) {
    TestBar v(true, {.maximum = 1});
    EXPECT_TRUE(Empty(Paint(v)));
    TestBar h(false, {.maximum = -4});
    EXPECT_TRUE(Empty(Paint(h)));
    TestBar hover(true, {.hoverOnly = 1});
    EXPECT_TRUE(Empty(Paint(hover)));
    hover.model.SetHotPart(kScrollPartBar);
    EXPECT_FALSE(Empty(Paint(hover)));
}

TEST_F(ScrollBarPainterTest, DefaultVerticalBarDrawsItsCapsuleTrackAndTriangles) {
    TestBar v(true);
    const DibSurface s = Paint(v, true);  // disabled: the track without a thumb over it
    // The capsule over (0, 15, 14, 68) in black at alpha 40.
    for (const auto& [x, y] : {std::pair{7, 17}, {7, 50}, {7, 81}, {1, 50}, {12, 50}}) {
        EXPECT_NEAR(AlphaAt(s, x, y), 40, 3) << x << "," << y;
        EXPECT_EQ(s.GetPixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{7, 12}, {7, 85}, {0, 16}, {13, 16}, {0, 82}}) {
        EXPECT_EQ(AlphaAt(s, x, y), 0) << x << "," << y;
    }
    // The first arrow's triangle at (3, 4) points up: its base on row 8, its tip on row 5.
    ExpectGrey(s, 9, 8, 102);
    ExpectGrey(s, 3, 8, 87);
    ExpectGrey(s, 6, 7, 51);
    ExpectGrey(s, 6, 5, 65);
    EXPECT_EQ(AlphaAt(s, 6, 4), 0);
    EXPECT_EQ(AlphaAt(s, 5, 5), 0);
    // The second arrow's at (3, 90) points down.
    ExpectGrey(s, 3, 90, 102);
    ExpectGrey(s, 9, 90, 87);
    ExpectGrey(s, 6, 93, 65);
    EXPECT_EQ(AlphaAt(s, 6, 94), 0);
}

TEST_F(ScrollBarPainterTest, DisabledBarHasNoThumb) {
    TestBar v(true);
    const DibSurface enabled = Paint(v), disabled = Paint(v, true);
    // The thumb (1, 16, 12, 30) adds its fill and outline over the track.
    EXPECT_GT(AlphaAt(enabled, 6, 30), AlphaAt(disabled, 6, 30) + 10);
    EXPECT_NEAR(AlphaAt(disabled, 6, 30), 40, 3);
    EXPECT_EQ(enabled.GetPixel(6, 70), disabled.GetPixel(6, 70));
}

TEST_F(ScrollBarPainterTest, SquareStyleShowsChevronsOnArrowBackgrounds) {
    TestBar v(true, {.roundedStyle = 0});
    const DibSurface s = Paint(v, true);
    // Arrow backgrounds in white alpha 100 under the chevron (light blue-grey), centred: the
    // first arrow's chevron turned up spans rows 4..8 of the button, its row 7 (x 4..9) now row 6.
    EXPECT_GE(AlphaAt(s, 1, 2), 90);
    const Argb chevron = s.GetPixel(6, 6);
    EXPECT_EQ(Alpha(chevron), 255);
    EXPECT_NEAR(Red(chevron), 152, 2);
    EXPECT_NEAR(Green(chevron), 193, 2);
    EXPECT_NEAR(Blue(chevron), 214, 2);
    // The track: a rectangle, corners included.
    EXPECT_GT(AlphaAt(s, 0, 16), 30);
}

TEST_F(ScrollBarPainterTest, HotArrowIsLitAndPressedShaded) {
    TestBar v(true);
    v.model.OnMouseMove(v.At(7, 90));
    const DibSurface hot = Paint(v, true);
    EXPECT_GT(AlphaAt(hot, 1, 86), 100);  // white 250 at the left edge of the hot button
    v.model.OnLeftButtonDown(v.At(7, 90));
    const DibSurface held = Paint(v, true);
    const Argb left = held.GetPixel(1, 86);
    EXPECT_LT(Alpha(left), 100);  // black alpha 30 at the left edge while held
    EXPECT_LT(Red(left), 20);
    v.model.OnLeftButtonUp();
}

TEST_F(ScrollBarPainterTest, SkinnedThumbShowsItsStateAndArrowSkinsHideTheGlyphs) {
    constexpr Argb kStates[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    drawing::SkinImage thumb, arrow, none;
    ASSERT_TRUE(thumb.Load(MakeFilledPicture(10, 10, kStates[0]), MakeFilledPicture(10, 10, kStates[1]),
                           MakeFilledPicture(10, 10, kStates[2]), MakeFilledPicture(10, 10, kStates[3])));
    ASSERT_TRUE(arrow.Load(MakeFilledPicture(8, 8, 0xFF808080)));
    TestBar v(true);
    v.model.SetImages(none, thumb, arrow, arrow);
    const auto thumbPixel = [&] { return Paint(v).GetPixel(6, 20); };  // skin at (2, 16)
    EXPECT_EQ(thumbPixel(), kStates[0]);
    v.model.OnMouseMove(v.At(6, 20));
    EXPECT_EQ(thumbPixel(), kStates[1]);
    v.model.OnLeftButtonDown(v.At(6, 20));
    EXPECT_EQ(thumbPixel(), kStates[2]);
    v.model.OnLeftButtonUp();
    // The arrow skin (3, 0, 8, 8) and no triangle over it.
    const DibSurface s = Paint(v);
    EXPECT_EQ(s.GetPixel(5, 5), 0xFF808080u);
    EXPECT_EQ(s.GetPixel(9, 8), 0u);  // where the triangle's base would end
}

TEST_F(ScrollBarPainterTest, HorizontalBarDrawsAPillAndSideways) {
    TestBar h(false);
    const DibSurface s = Paint(h, true);
    // The pill track over (15, 0, 70, 14); the left arrow's triangle points left.
    EXPECT_NEAR(AlphaAt(s, 50, 7), 40, 3);
    EXPECT_EQ(AlphaAt(s, 16, 0), 0);
    EXPECT_NEAR(AlphaAt(s, 50, 0), 40, 3);
    // First arrow: the 5 x 7 triangle at x trunc((15 - 5) / 2 - 1) = 4, y trunc((14 - 7) / 2) = 3,
    // its base in column 8 and its tip in column 5.
    ExpectGrey(s, 8, 3, 102);
    ExpectGrey(s, 5, 6, 65);
    EXPECT_EQ(AlphaAt(s, 4, 6), 0);
    // Second arrow at x trunc(84 + 5 + 1) = 90: base in column 90, tip in column 93.
    ExpectGrey(s, 90, 9, 102);
    ExpectGrey(s, 93, 6, 65);
}

TEST_F(ScrollBarPainterTest, NoArrowsNarrowTheTrack) {
    TestBar v(true, {.arrowSize = 0});
    const DibSurface s = Paint(v, true);
    // Half the breadth from bx + bw / 4 - 1 = 2.5: columns 3..8.
    EXPECT_NEAR(AlphaAt(s, 5, 50), 40, 3);
    EXPECT_EQ(AlphaAt(s, 0, 50), 0);
    EXPECT_EQ(AlphaAt(s, 11, 50), 0);
}

TEST_F(ScrollBarPainterTest, CapsuleIsTwoHalfCircles) {
    drawing::GraphicsPath path;
    ASSERT_TRUE(path.Create());
    EXPECT_TRUE(AddCapsulePath(path, 0, 15, 14, 68));
    const drawing::RectF bounds = path.GetWorldBounds();
    EXPECT_NEAR(bounds.X, 0, 0.01);
    EXPECT_NEAR(bounds.Y, 15, 0.01);
    EXPECT_NEAR(bounds.Width, 14, 0.01);
    EXPECT_NEAR(bounds.Height, 68, 0.01);
    EXPECT_TRUE(path.IsVisiblePoint(7, 20));
    EXPECT_FALSE(path.IsVisiblePoint(0.5f, 15.5f));
    drawing::GraphicsPath empty;
    ASSERT_TRUE(empty.Create());
    EXPECT_FALSE(AddCapsulePath(empty, 0, 0, 0.5f, 10));
    EXPECT_EQ(empty.GetPointCount(), 0);
}

}  // namespace
