/*
 * Tests Canvas, a GDI+ bitmap that keeps a Graphics context drawing on its current bitmap. Each
 * way of giving it a new bitmap (a blank bitmap, decoded bytes, a clone) also gives it a new
 * context on that bitmap. Copies share the bitmap and the context, and Dispose gives up only the
 * caller's share. ExpectContextOn tells which bitmap the context draws on from the size of its
 * visible clip bounds. The last test uses a canvas as the image source for Graphics drawing and
 * for a texture brush.
 */
#include <gtest/gtest.h>

#include "drawing/canvas.h"
#include "drawing/dib_canvas.h"
#include "tests/drawing/drawing_surface.h"
#include "tests/drawing/gdiplus_fixture.h"

using namespace drawing;

namespace {

using CanvasTest = GdiplusTest;

// The canvas's context draws on its current bitmap: its visible area is the bitmap's size.
void ExpectContextOn(const Canvas& c, int width, int height) {
    // The context must exist before its clip bounds can be read.
    ASSERT_TRUE(c.HasGraphics());
    const Rect r = c.GetVisibleClipBoundsI();
    EXPECT_EQ(r.Width, width);
    EXPECT_EQ(r.Height, height);
}

TEST_F(CanvasTest, EveryNewBitmapGetsOneNewContext) {
    Canvas c;
    EXPECT_FALSE(c.HasGraphics());
    // With no bitmap yet, the DPI reads as 0.
    EXPECT_EQ(c.GetDpiX(), 0);
    ASSERT_TRUE(c.CreateBlank(10, 8));
    EXPECT_EQ(c.GetPixelFormat(), PixelFormat32bppARGB);
    EXPECT_EQ(c.GetWidth(), 10u);
    EXPECT_EQ(c.GetHeight(), 8u);
    ExpectContextOn(c, 10, 8);
    EXPECT_GT(c.GetDpiX(), 0);
    {
        // A copy keeps the first bitmap and its context alive; the canvas itself moves on to one
        // new context on its new bitmap.
        Canvas first(c);
        ASSERT_TRUE(c.CreateBlank(20, 16));
        ExpectContextOn(c, 20, 16);
        ExpectContextOn(first, 10, 8);
        // Different native Graphics pointers show that c got a context of its own instead of
        // retargeting the shared one.
        EXPECT_NE(c.graphicsNative(), first.graphicsNative());
    }
    // Once the copy is gone, creating a bitmap again still gives a context on the new bitmap.
    ASSERT_TRUE(c.CreateBlank(20, 16));
    ExpectContextOn(c, 20, 16);
    SolidBrush red;
    ASSERT_TRUE(red.Create(0xFFFF0000));
    ASSERT_TRUE(c.FillRectangle(red, 0, 0, 20, 16));
    // The bottom-right pixel lies inside the 20 x 16 fill.
    EXPECT_EQ(c.GetPixel(19, 15), 0xFFFF0000u);
    // The same handle again changes nothing.
    const auto* before = c.graphicsNative();
    EXPECT_TRUE(c.SetHandle(c.GetHandle()));
    EXPECT_EQ(c.graphicsNative(), before);
    // The first Dispose returns true and the second returns false, because nothing is left to
    // release; drawing then fails.
    EXPECT_TRUE(c.Dispose());
    EXPECT_FALSE(c.HasGraphics());
    EXPECT_FALSE(c.Dispose());
    EXPECT_FALSE(c.FillRectangle(red, 0, 0, 1, 1));
}

TEST_F(CanvasTest, CreateFromBytesKeepsItsStreamAndDraws) {
    DibCanvas source;
    ASSERT_TRUE(source.Create(6, 4));
    // PNG bytes of a 6 x 4 DIB canvas.
    const Bytes png = source.ToBytes();
    Canvas c;
    ASSERT_TRUE(c.CreateFromBytes(png));
    ExpectContextOn(c, 6, 4);
    Pen blue;
    ASSERT_TRUE(blue.Create(0xFF0000FF, 1));
    ASSERT_TRUE(c.DrawLineI(blue, 0, 1, 5, 1));
    // The alpha byte is masked off, so only RGB is compared.
    EXPECT_EQ(c.GetPixel(3, 1) & 0xFFFFFF, 0x0000FFu);
    Canvas bad;
    // Three bytes are no image, and the failure leaves the canvas with neither a bitmap nor a
    // context.
    EXPECT_FALSE(bad.CreateFromBytes(Bytes{1, 2, 3}));
    EXPECT_FALSE(bad.HasGraphics());
    EXPECT_FALSE(bad.IsCreated());
}

TEST_F(CanvasTest, CloneIntoAHoldingCanvasReopensItsContext) {
    Bitmap picture;
    ASSERT_TRUE(picture.CreateBlank(7, 3));
    Canvas c;
    ASSERT_TRUE(c.CreateBlank(30, 30));
    // Cloning into c replaces its 30 x 30 bitmap with the 7 x 3 one, and the context follows the
    // new bitmap.
    ASSERT_TRUE(picture.Clone(c));
    EXPECT_EQ(c.GetWidth(), 7u);
    ExpectContextOn(c, 7, 3);
    Canvas area;
    // Rect(1, 1, 4, 2) is x, y, width and height, so the area canvas is 4 x 2 and has its own
    // context.
    ASSERT_TRUE(c.CloneAreaI(Rect(1, 1, 4, 2), PixelFormat32bppARGB, area));
    ExpectContextOn(area, 4, 2);
}

TEST_F(CanvasTest, CopiesShareBitmapAndContext) {
    SolidBrush green;
    ASSERT_TRUE(green.Create(0xFF00FF00));
    Canvas copy;
    {
        Canvas c;
        ASSERT_TRUE(c.CreateBlank(5, 5));
        // The assignment from a temporary copy leaves both canvases sharing one native context.
        copy = Canvas(c);
        EXPECT_EQ(copy.graphicsNative(), c.graphicsNative());
        EXPECT_TRUE(c.Dispose());  // gives up its share only
    }
    // The copy still draws after c has disposed and been destroyed.
    ASSERT_TRUE(copy.FillRectangleI(green, 0, 0, 5, 5));
    EXPECT_EQ(copy.GetPixel(2, 2), 0xFF00FF00u);
}

TEST_F(CanvasTest, CanvasIsAnImageForGraphicsAndBrushes) {
    Canvas tile;
    ASSERT_TRUE(tile.CreateBlank(2, 2));
    ASSERT_TRUE(tile.Clear(0xFF0000FF));
    ImageSurface s(6, 6);
    ASSERT_TRUE(s.graphics.DrawImageScaled(tile, 0, 0, 6.0f));  // 6 wide, 6 high by the aspect
    EXPECT_EQ(s.Pixel(3, 3), 0xFF0000FFu);
    // Ink at the bottom row checks that the scaled height reached 6.
    EXPECT_TRUE(s.Inked(3, 5));
    TextureBrush brush;
    // A canvas is accepted as a brush image; the 2 x 2 solid blue tile fills the 4 x 4 target.
    ASSERT_TRUE(brush.Create(tile));
    Canvas target;
    ASSERT_TRUE(target.CreateBlank(4, 4));
    ASSERT_TRUE(target.FillRectangle(brush, 0, 0, 4, 4));
    EXPECT_EQ(target.GetPixel(3, 3), 0xFF0000FFu);
}

}  // namespace
