/*
 * Tests the ImageAttributes wrapper by drawing a single pixel through it and reading back what
 * lands on the surface. The DrawPixel helper builds a 1x1 ARGB bitmap, sets its pixel, draws it
 * one to one onto a 1x1 TestSurface using the wrapper's native handle, then reads the result. The
 * cases cover opacity scaling alpha, matrix, key and remap adjustments being set and then cleared,
 * threshold, the create, clone and dispose lifecycle, and calls on a wrapper that holds no object.
 * Each call's status is checked through LastStatus.
 */
#include <gtest/gtest.h>

#include "drawing/image_attributes.h"
#include "tests/drawing/gdiplus_fixture.h"

using namespace drawing;

namespace {

class ImageAttributesTest : public GdiplusTest {
protected:
    // Draws one source pixel of the given colour onto a fresh transparent surface through the
    // attributes and returns what lands there.
    Argb DrawPixel(Argb source, const ImageAttributes& attributes) {
        Gdiplus::GpBitmap* image = nullptr;
        // EXPECT rather than ASSERT because gtest's fatal assertions only compile in functions
        // returning void, and this helper returns the pixel.
        EXPECT_EQ(Gdip().GdipCreateBitmapFromScan0(1, 1, 0, PixelFormat32bppARGB, nullptr, &image), Gdiplus::Ok);
        Gdip().GdipBitmapSetPixel(image, 0, 0, source);
        TestSurface surface(1, 1);
        // Source and destination rectangles are both 1x1 at the origin, so no scaling or filtering
        // mixes pixels and only the attributes can change the colour.
        EXPECT_EQ(Gdip().GdipDrawImageRectRectI(surface.graphics(), image, 0, 0, 1, 1, 0, 0, 1, 1,
                                               Gdiplus::UnitPixel, attributes.native(), nullptr, nullptr),
                  Gdiplus::Ok);
        Gdip().GdipDisposeImage(image);
        return surface.Pixel(0, 0);
    }
};

TEST_F(ImageAttributesTest, OpacityScalesAlpha) {
    struct Case {
        int opacity;
        Argb source;
        int alpha;  // expected, within 1
    } cases[] = {
        {255, 0xFFFF0000, 255},
        {0, 0xFFFF0000, 0},
        {128, 0xFFFF0000, 128},
        {300, 0x64FF0000, 118},  // not clamped: 100 * 300 / 255
    };
    // A fresh object per case keeps one case's opacity from carrying into the next.
    for (const auto& c : cases) {
        ImageAttributes a;
        ASSERT_TRUE(a.Create());
        // The result is judged by LastStatus on the following line rather than by a return value.
        a.SetOpacity(c.opacity);
        EXPECT_EQ(LastStatus, Gdiplus::Ok);
        const Argb drawn = DrawPixel(c.source, a);
        // Alpha is the top byte. The opacity is streamed so a failure names its case.
        EXPECT_NEAR(static_cast<int>(drawn >> 24), c.alpha, 1) << c.opacity;
    }
}

TEST_F(ImageAttributesTest, NoNativeObjectMeansNoAttributes) {
    ImageAttributes none;
    // A wrapper that was never created still draws, and the pixel comes through exactly as the
    // source.
    EXPECT_EQ(DrawPixel(0xFF00FF00, none), 0xFF00FF00u);
}

// Each adjustment changes the drawn pixel while set, and nothing once cleared.
TEST_F(ImageAttributesTest, AdjustmentsApplyUntilCleared) {
    // Row-major 5x5 matrix: entry row*5+col feeds input channel row into output channel col. Rows
    // 0 and 2 cross red and blue, while [3][3] keeps alpha and [4][4] keeps the constant row.
    ColorMatrix swap{};  // red <-> blue
    swap[0 * 5 + 2] = swap[1 * 5 + 1] = swap[2 * 5 + 0] = swap[3 * 5 + 3] = swap[4 * 5 + 4] = 1;
    const ColorMapEntry remap[] = {{0xFFFF0000, 0xFF00FF00}};
    const std::span<const ColorMapEntry> map(remap);
    struct Case {
        const char* name;
        // Captureless lambdas convert to these pointers; each case ignores the arguments it does
        // not need.
        bool (*set)(ImageAttributes&, const ColorMatrix&, std::span<const ColorMapEntry>);
        bool (*clear)(ImageAttributes&);
        Argb source, whileSet;
    } cases[] = {
        {"colour matrix", [](ImageAttributes& a, const ColorMatrix& m, auto) { return a.SetColorMatrix(m); },
         [](ImageAttributes& a) { return a.ClearColorMatrix(); }, 0xFFFF0000, 0xFF0000FF},
        {"colour keys", [](ImageAttributes& a, const ColorMatrix&, auto) { return a.SetColorKeys(0xFF000000, 0xFF101010); },
         [](ImageAttributes& a) { return a.ClearColorKeys(); }, 0xFF080808, 0x00000000},
        {"remap table", [](ImageAttributes& a, const ColorMatrix&, auto m) { return a.SetRemapTable(m); },
         [](ImageAttributes& a) { return a.ClearRemapTable(); }, 0xFFFF0000, 0xFF00FF00},
    };
    for (const auto& c : cases) {
        ImageAttributes a;
        ASSERT_TRUE(a.Create());
        ASSERT_TRUE(c.set(a, swap, map)) << c.name;
        const Argb drawn = DrawPixel(c.source, a);
        // When the expected alpha is zero (the key range 0xFF000000..0xFF101010 covers
        // 0xFF080808), only the alpha byte is compared.
        EXPECT_EQ(c.whileSet >> 24 ? drawn : drawn & 0xFF000000, c.whileSet) << c.name;
        ASSERT_TRUE(c.clear(a)) << c.name;
        // After clearing, the drawn pixel must equal the source exactly.
        EXPECT_EQ(DrawPixel(c.source, a), c.source) << c.name;
    }
}

TEST_F(ImageAttributesTest, ThresholdClearedDrawsUnchanged) {
    ImageAttributes a;
    ASSERT_TRUE(a.Create());
    // The test skips only when the call both failed and reported NotImplemented; any other failure
    // stops at the ASSERT below.
    if (!a.SetThreshold(0.5f) && LastStatus == Gdiplus::NotImplemented)
        GTEST_SKIP() << "Wine's GDI+ has no GdipSetImageAttributesThreshold (NotImplemented)";
    ASSERT_EQ(LastStatus, Gdiplus::Ok);
    ASSERT_TRUE(a.ClearThreshold());
    EXPECT_EQ(DrawPixel(0xFF404040, a), 0xFF404040u);
}

TEST_F(ImageAttributesTest, LifecycleAndClone) {
    ImageAttributes a, b;
    EXPECT_FALSE(a.IsCreated());
    ASSERT_TRUE(a.Create());
    a.SetOpacity(0);
    ASSERT_TRUE(a.Clone(b));
    EXPECT_EQ(DrawPixel(0xFFFF0000, b) >> 24, 0u);  // the clone carries the adjustment
    // Create on a wrapper that already holds an object still succeeds.
    ASSERT_TRUE(a.Create());  // replaces the held object
    EXPECT_TRUE(a.Dispose());
    EXPECT_FALSE(a.IsCreated());
    // A second Dispose reports false because nothing is held any more.
    EXPECT_FALSE(a.Dispose());
}

TEST_F(ImageAttributesTest, WithoutObjectEveryCallFails) {
    ImageAttributes a;
    EXPECT_FALSE(a.SetGamma(2.2f));
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    Palette p{0, 2, {0xFF000000, 0xFFFFFFFF}};
    // Fails without an object, and the palette keeps its two entries.
    EXPECT_FALSE(a.GetAdjustedPalette(p));
    EXPECT_EQ(p.entries.size(), 2u);
}

}  // namespace
