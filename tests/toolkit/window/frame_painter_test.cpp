// LayeredWindow::DrawFrame and AppendRoundedRect: the window picture's back colour, background
// picture, picture layers and border rings, read from the picture by pixel.
#include "toolkit/window/frame_painter.h"

#include <gtest/gtest.h>

#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/support/toolkit_test_support.h"

namespace {

using namespace toolkit;
using sbtest::Near;
using sbtest::SurfacePixel;

// Expected pixels read as 0xAARRGGBB, while the options below take colours as COLORREF 0x00BBGGRR,
// so borderColor 0x0000FF comes out as kRed.
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlue = 0xFF0000FF;

class FramePainterTest : public sbtest::ToolkitTest {
protected:
    // A hidden 200 x 100 window with a white back colour, drawn at once by its creation.
    HWND Make(LayeredWindow& window, CreateOptions o = sbtest::HiddenWindow(200, 100)) {
        // Every test relies on this white back colour: kWhite marks pixels that no ring, picture
        // or layer covered.
        o.backColor = 0xFFFFFF;
        HWND made = window.Create(o);
        // These are expectations, not assertions, so a failed creation is reported and the test
        // goes on; PictureDC must exist because At reads every pixel from it.
        EXPECT_TRUE(made);
        EXPECT_TRUE(window.PictureDC);
        return made;
    }
    // Reads the window's own picture surface, so hidden windows can be checked pixel by pixel.
    static std::uint32_t At(const LayeredWindow& window, int x, int y) {
        return SurfacePixel(window.PictureDC.GetHDC(), x, y);
    }
};

// Shared options for the ring tests: a layered, bordered 200 x 100 window with a red outer ring
// and an opaque green inner ring.
CreateOptions BorderedLayered() {
    CreateOptions o = sbtest::HiddenWindow(200, 100);
    o.layered = 1;
    o.bordered = 1;
    o.borderColor = 0x0000FF;  // red
    o.innerBorderColor = 0x00FF00;
    o.innerBorderAlpha = 255;
    return o;
}

TEST_F(FramePainterTest, SquareBorderRingsOfALayeredWindow) {
    LayeredWindow window;
    Make(window, BorderedLayered());
    EXPECT_EQ(window.PictureDC.GetWidth(), 200);
    EXPECT_EQ(window.PictureDC.GetHeight(), 100);
    struct Case {
        int x;
        std::uint32_t colour;
    };
    // Along row 50 the outer two columns on each side are red and the third is green, so the
    // square frame draws two red rings and then a green one; x 100 shows the back colour.
    for (const Case c : {Case{0, kRed}, Case{1, kRed}, Case{198, kRed}, Case{199, kRed}, Case{2, kGreen},
                         Case{197, kGreen}, Case{100, kWhite}}) {
        EXPECT_TRUE(Near(At(window, c.x, 50), c.colour, 8)) << "x " << c.x << ": " << std::hex << At(window, c.x, 50);
    }
    // Every column of row 50 keeps alpha 255, edges included: nothing in a square frame clears the
    // middle row.
    for (int x = 0; x < 200; ++x) EXPECT_EQ(At(window, x, 50) >> 24, 0xFFu) << "alpha at x " << x;
    EXPECT_TRUE(Near(At(window, 100, 0), kRed, 8)) << "the top ring";
    EXPECT_TRUE(Near(At(window, 100, 2), kGreen, 8));

    // Maximised, the second ring reaches the right edge and the back colour the one before it.
    window.Maximized = 1;
    // Repaint redraws the picture from the changed Maximized flag; ASSERT stops the test before
    // stale pixels are read.
    ASSERT_TRUE(window.Repaint());
    EXPECT_TRUE(Near(At(window, 199, 50), kRed, 8));
    EXPECT_TRUE(Near(At(window, 198, 50), kWhite, 8)) << std::hex << At(window, 198, 50);
    EXPECT_TRUE(Near(At(window, 197, 50), kGreen, 8)) << "the third ring stays";
}

TEST_F(FramePainterTest, AThinBorderHasOneRingOfTheBorderColour) {
    LayeredWindow window;
    CreateOptions o = BorderedLayered();
    // With thinBorder only the outer column is red; column 1 already shows the white back colour,
    // where the full frame had red.
    o.thinBorder = 1;
    Make(window, o);
    EXPECT_TRUE(Near(At(window, 0, 50), kRed, 8));
    EXPECT_TRUE(Near(At(window, 199, 50), kRed, 8));
    EXPECT_TRUE(Near(At(window, 1, 50), kWhite, 8));
    EXPECT_TRUE(Near(At(window, 198, 50), kWhite, 8));
}

TEST_F(FramePainterTest, APaintedWindowFillsItsWholeFrame) {
    LayeredWindow window;
    // Not layered: the frame draws one red column and then green at column 1, unlike the layered
    // frame, whose red is two columns wide.
    CreateOptions o = sbtest::HiddenWindow(200, 100);
    o.bordered = 1;
    o.borderColor = 0x0000FF;
    o.innerBorderColor = 0x00FF00;
    o.innerBorderAlpha = 255;
    Make(window, o);
    EXPECT_TRUE(Near(At(window, 0, 50), kRed, 8)) << "ring A: inner colour, then the border colour";
    EXPECT_TRUE(Near(At(window, 199, 50), kRed, 8));
    EXPECT_TRUE(Near(At(window, 1, 50), kGreen, 8)) << "ring B in the inner colour";
    EXPECT_TRUE(Near(At(window, 198, 50), kGreen, 8));
    EXPECT_TRUE(Near(At(window, 2, 50), kWhite, 8));
}

TEST_F(FramePainterTest, ALayeredWindowIsTransparentOutsideItsOutline) {
    LayeredWindow window;
    CreateOptions o = BorderedLayered();
    // A black border at alpha 1 and an invisible inner ring leave the rings at alpha 2 or less, so
    // the edge pixels show what lies outside the outline.
    o.borderColor = 0;
    o.innerBorderAlpha = 0;
    o.borderAlpha = 1;  // rings all but invisible: the back colour and the clearing show
    Make(window, o);
    EXPECT_TRUE(Near(At(window, 100, 50), kWhite, 2));
    // The right column and the bottom row keep alpha 2 or less, so they are cleared, while the
    // middle stays opaque white.
    EXPECT_LE(At(window, 199, 50) >> 24, 2u) << std::hex << At(window, 199, 50);
    EXPECT_LE(At(window, 100, 99) >> 24, 2u);
}

TEST_F(FramePainterTest, PicturePlacementModes) {
    const drawing::Bytes picture = MakeFilledPicture(101, 20, 0xFF0000FF);
    struct Case {
        int mode, layered;
        int firstX, lastX;  // the picture's columns on row 10 of a 400 x 60 window
        int row;
    };
    // Worked placements for a 101 x 20 picture in a 400 x 60 window: mode 2 centres it, (400 -
    // 101) / 2 = 149.5, giving columns 149 to 249, and row 30 lies within its rows; mode 1 puts it
    // at the right, 299 to 399; mode 0 puts it at the left, 0 to 100.
    for (const Case c : {Case{2, 0, 149, 249, 30}, Case{2, 1, 149, 249, 30}, Case{1, 1, 299, 399, 10},
                         Case{0, 1, 0, 100, 10}}) {
        LayeredWindow window;
        CreateOptions o = sbtest::HiddenWindow(400, 60);
        o.layered = c.layered;
        o.backgroundPicture = picture;
        o.backgroundMode = c.mode;
        Make(window, o);
        EXPECT_TRUE(Near(At(window, c.firstX, c.row), kBlue, 2)) << "mode " << c.mode << " layered " << c.layered;
        EXPECT_TRUE(Near(At(window, c.lastX, c.row), kBlue, 2)) << "mode " << c.mode;
        // The white neighbours pin both ends exactly; the guards skip neighbours that would fall
        // outside the 400 columns.
        if (c.firstX > 0) {
            EXPECT_TRUE(Near(At(window, c.firstX - 1, c.row), kWhite, 2)) << "mode " << c.mode;
        }
        if (c.lastX < 399) {
            EXPECT_TRUE(Near(At(window, c.lastX + 1, c.row), kWhite, 2)) << "mode " << c.mode;
        }
    }
}

TEST_F(FramePainterTest, BackAlphaHalvesALayeredWindowsBackgroundAndLayers) {
    LayeredWindow window;
    CreateOptions o = sbtest::HiddenWindow(100, 60);
    o.layered = 1;
    o.backAlpha = 128;
    Make(window, o);
    // The layered picture stores premultiplied colour: white at alpha 128 gives 255 x 128 / 255 =
    // 128 in each byte, hence 0x80808080.
    EXPECT_TRUE(Near(At(window, 50, 30), 0x80808080, 2)) << std::hex << At(window, 50, 30);

    window.AddImageLayer(MakeFilledPicture(20, 20, kRed), 10, 10, 20, 20);
    ASSERT_TRUE(window.Repaint());
    // The layer reaches the picture through the copy blended back at 128: half red, half back.
    EXPECT_TRUE(Near(At(window, 20, 20), 0xBFBF4040, 3)) << std::hex << At(window, 20, 20);
    // Outside the layer's 10..30 square, the back colour is unchanged.
    EXPECT_TRUE(Near(At(window, 50, 30), 0x80808080, 2));
}

TEST_F(FramePainterTest, PictureLayersAreEachBlendedOnce) {
    LayeredWindow window;
    Make(window, sbtest::HiddenWindow(100, 60));
    // A half-transparent blue layer, then a fully transparent layer over it: the second must not
    // blend the first one again.
    window.AddImageLayer(MakeFilledPicture(20, 20, kBlue), 10, 10, 20, 20, 128);
    // Its picture is fully transparent, yet it is drawn at alpha 255 over the blue layer; if that
    // blue were blended a second time it would deepen.
    window.AddImageLayer(MakeFilledPicture(40, 40, 0x00000000), 0, 0, 40, 40, 255);
    ASSERT_TRUE(window.Repaint());
    const std::uint32_t once = At(window, 20, 20);
    // Blue at 128 over white: red and green become 255 x (1 - 128 / 255) = 127, 0x7F, and blue
    // stays 255.
    EXPECT_TRUE(Near(once, 0xFF7F7FFF, 3)) << std::hex << once;

    // A DC layer whose source is smaller than its rectangle is stretched over it.
    DibSurface source = DibSurface::Create(2, 2);
    sbtest::FillSurface(source.GetHDC(), RECT{0, 0, 2, 2}, kGreen);
    // The source is 2 x 2 and the rectangle 30 x 30 at (50, 10); the result 3 is the number of
    // this third layer.
    EXPECT_EQ(window.AddDcLayer(source.GetHDC(), 2, 2, 50, 10, 30, 30), 3);
    ASSERT_TRUE(window.Repaint());
    EXPECT_TRUE(Near(At(window, 50, 10), kGreen, 2));
    // (79, 39) is the last covered pixel, at 50 + 30 - 1 and 10 + 30 - 1, and (80, 40) is the
    // first pixel outside.
    EXPECT_TRUE(Near(At(window, 79, 39), kGreen, 2));
    EXPECT_TRUE(Near(At(window, 80, 40), kWhite, 2));
}

TEST_F(FramePainterTest, LayerBoundsAndTheirIndex) {
    LayeredWindow window;
    Make(window, sbtest::HiddenWindow(100, 60));
    // Layer numbers start at 1; with no size given, the layer takes the window's 100 x 60.
    EXPECT_EQ(window.AddImageLayer(MakeFilledPicture(4, 4, kRed)), 1);
    EXPECT_EQ(window.PictureLayers[0].Width, 100) << "without a size the layer covers the window";
    EXPECT_EQ(window.PictureLayers[0].Height, 60);
    // With a single layer, numbers 2 and 0 both return 0.
    EXPECT_EQ(window.SetLayerBounds(2, 5), 0);
    EXPECT_EQ(window.SetLayerBounds(0, 5), 0);
    // This call returns 1 and moves the layer to X 5 while Y stays 0; red at (5, 0) and white at
    // (15, 0) show the layer is no wider than 10.
    EXPECT_EQ(window.SetLayerBounds(std::nullopt, 5, std::nullopt, 10, 10, 0), 1);
    EXPECT_EQ(window.PictureLayers[0].X, 5);
    EXPECT_EQ(window.PictureLayers[0].Y, 0);
    ASSERT_TRUE(window.Repaint());
    EXPECT_TRUE(Near(At(window, 5, 0), kRed, 2));
    EXPECT_TRUE(Near(At(window, 15, 0), kWhite, 2));

    // Alpha 0: present, invisible.
    EXPECT_EQ(window.AddImageLayer(MakeFilledPicture(4, 4, kBlue), 40, 0, 10, 10, 0), 2);
    ASSERT_TRUE(window.Repaint());
    EXPECT_TRUE(Near(At(window, 45, 5), kWhite, 2));
}

TEST(AppendRoundedRectTest, CornerSizes) {
    // This test has no window fixture, so it starts GDI+ itself before building paths.
    ASSERT_TRUE(drawing::StartGdiplus());
    struct Case {
        int corner;
        float firstX;  // the first arc starts at the top middle of its box
        int points;    // 0: any
    };
    // The first point's X is 300 - d / 2, where d is the arc box's side: corner 20 gives 290,
    // corner 150 is held to a box of 100 giving 250, and -5 becomes a box of 1 giving 299.5.
    for (const Case c : {Case{0, 0, 4}, Case{150, 250, 0}, Case{-5, 299.5f, 0}, Case{20, 290, 0}}) {
        drawing::GraphicsPath path;
        ASSERT_TRUE(path.Create());
        EXPECT_TRUE(AppendRoundedRect(path, 0, 0, 300, 200, c.corner)) << c.corner;
        std::vector<drawing::PointF> points;
        ASSERT_TRUE(path.GetPoints(points)) << c.corner;
        EXPECT_NEAR(points.front().X, c.firstX, 0.01) << "corner " << c.corner;
        EXPECT_NEAR(points.front().Y, 0, 0.01) << "corner " << c.corner;
        // Only corner 0 fixes the count: four points, a plain rectangle without arcs.
        if (c.points) {
            EXPECT_EQ(static_cast<int>(points.size()), c.points) << "corner 0 is a plain rectangle";
        }
    }
}

}  // namespace
