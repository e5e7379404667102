// Painter helpers: memory surfaces, blends, the draw hook's finishing call, rectangles.
#include "toolkit/window/painter_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "drawing/decoded_image_cache.h"
#include "drawing/graphics.h"
#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/support/toolkit_test_support.h"

namespace {

using namespace toolkit;

class PainterHelpersTest : public sbtest::ToolkitTest {};

// Fills a surface with one stored (premultiplied) pixel value.
void Fill(DibSurface& surface, std::uint32_t pixel) {
    // The negative height makes the DIB top-down, so the vector's first row is the surface's top
    // row. Every pixel gets the same value, written as it is with no premultiplying.
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), surface.GetWidth(), -surface.GetHeight(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(surface.GetWidth()) * surface.GetHeight(), pixel);
    SetDIBits(surface.GetHDC(), surface.GetHBITMAP(), 0, static_cast<UINT>(surface.GetHeight()), pixels.data(), &info,
              DIB_RGB_COLORS);
}

// In 0xAARRGGBB, a shift of 16 gives red, 8 gives green and 0 gives blue.
int Channel(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFF);
}

// Premultiplied 0x80000000 is black with alpha 128. Over white, each channel becomes 255 × (255 −
// 128) / 255 = 127, and rounding is allowed 2 either way.
TEST_F(PainterHelpersTest, AlphaBlendUsesTheSourcesOwnAlpha) {
    DibSurface destination = CreateMemoryDC(2, 1);
    DibSurface source = CreateMemoryDC(2, 1);
    Fill(destination, 0xFFFFFFFF);
    Fill(source, 0x80000000);  // half-transparent black, premultiplied
    EXPECT_TRUE(AlphaBlendDC(destination.GetHDC(), 0, 0, 2, 1, source.GetHDC(), 0, 0, 2, 1));
    const std::uint32_t half = destination.GetPixel(0, 0);
    EXPECT_NEAR(Channel(half, 16), 127, 2);
    EXPECT_NEAR(Channel(half, 0), 127, 2);

    Fill(destination, 0xFFFFFFFF);
    // Passing constant alpha 0 makes the blend a no-op even though the source carries its own
    // alpha, so the white is left exactly.
    EXPECT_TRUE(AlphaBlendDC(destination.GetHDC(), 0, 0, 2, 1, source.GetHDC(), 0, 0, 2, 1, 0));
    EXPECT_EQ(destination.GetPixel(0, 0), 0xFFFFFFFFu) << "constant alpha 0 shows nothing";
}

TEST_F(PainterHelpersTest, TheConstantAlphaBlendIgnoresTheSourceAlpha) {
    DibSurface destination = CreateMemoryDC(1, 1);
    DibSurface source = CreateMemoryDC(1, 1);
    Fill(destination, 0xFFFFFFFF);
    Fill(source, 0x00FF0000);  // red with an alpha channel of 0
    // The source's alpha of 0 is ignored and 128 is applied evenly. Red is 255 × 0.5 + 255 × 0.5 =
    // 255, while green and blue are 0 × 0.5 + 255 × 0.5 ≈ 127.
    EXPECT_TRUE(BlendDCConstantAlpha(destination.GetHDC(), 0, 0, 1, 1, source.GetHDC(), 0, 0, 1, 1, 128));
    const std::uint32_t pixel = destination.GetPixel(0, 0);
    EXPECT_EQ(Channel(pixel, 16), 255);
    EXPECT_NEAR(Channel(pixel, 8), 127, 2);
    EXPECT_NEAR(Channel(pixel, 0), 127, 2);
}

TEST_F(PainterHelpersTest, AMemorySurfaceFromAPictureHasItsSizeAndPixels) {
    // When picture bytes are given, the 99 x 99 size is ignored and the surface takes the
    // picture's 3 x 2. Undecodable bytes give an empty surface, and without bytes the surface has
    // the asked size with all pixels 0.
    DibSurface picture = CreateMemoryDC(99, 99, MakeFilledPicture(3, 2, 0xFFFF0000));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.GetWidth(), 3);
    EXPECT_EQ(picture.GetHeight(), 2);
    EXPECT_EQ(picture.GetPixel(2, 1), 0xFFFF0000u);
    EXPECT_FALSE(CreateMemoryDC(3, 3, drawing::Bytes{1, 2, 3}));
    DibSurface blank = CreateMemoryDC(5, 4);
    EXPECT_EQ(blank.GetWidth(), 5);
    EXPECT_EQ(blank.GetPixel(4, 3), 0u);
}

// What a GDI+ draw of the picture at (0, 0), at its own size, leaves on a transparent surface.
DibSurface DrawnThroughGdiplus(drawing::Bitmap& picture) {
    // The expected pixels come from GDI+ itself. FlushIntentionSync waits for the drawing to
    // finish before the surface is read. If the surface or the graphics cannot be made, the
    // surface is returned undrawn.
    DibSurface surface = CreateMemoryDC(static_cast<int>(picture.GetWidth()), static_cast<int>(picture.GetHeight()));
    drawing::Graphics graphics;
    if (surface && graphics.CreateFromHDC(surface.GetHDC())) {
        graphics.DrawImageRect(picture, 0, 0, static_cast<float>(picture.GetWidth()),
                               static_cast<float>(picture.GetHeight()));
        graphics.Flush(Gdiplus::FlushIntentionSync);
        graphics.Delete();
    }
    return surface;
}

// Every alpha value over colours that differ pixel by pixel, and an opaque 24-bit picture.
TEST_F(PainterHelpersTest, ASurfaceOfAPictureHoldsThePixelsAGdiplusDrawLeaves) {
    drawing::Bitmap translucent;
    ASSERT_TRUE(translucent.CreateBlank(256, 8, PixelFormat32bppARGB));
    drawing::Bitmap opaque;
    ASSERT_TRUE(opaque.CreateBlank(33, 7, PixelFormat24bppRGB));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 256; ++x) {
            // The alpha equals x across the 256 columns, so every alpha value appears. The three
            // colour channels use different multipliers of x and y, so neighbouring pixels differ.
            // The 24-bit picture reuses the top-left 33 x 7 colours with full alpha.
            const auto red = static_cast<std::uint32_t>((y * 37 + x * 11) & 0xFF);
            const auto green = static_cast<std::uint32_t>((y * 101 + x * 7) & 0xFF);
            const auto blue = static_cast<std::uint32_t>((y * 13 + x * 53) & 0xFF);
            const std::uint32_t colour = (red << 16) | (green << 8) | blue;
            translucent.SetPixel(x, y, (static_cast<std::uint32_t>(x) << 24) | colour);
            if (x < 33 && y < 7) opaque.SetPixel(x, y, 0xFF000000u | colour);
        }
    }
    for (drawing::Bitmap* picture : {&translucent, &opaque}) {
        const DibSurface expected = DrawnThroughGdiplus(*picture);
        const DibSurface surface = SurfaceOfPicture(*picture);
        ASSERT_TRUE(surface);
        ASSERT_EQ(surface.GetWidth(), expected.GetWidth());
        ASSERT_EQ(surface.GetHeight(), expected.GetHeight());
        int differing = 0;
        for (int y = 0; y < surface.GetHeight(); ++y) {
            for (int x = 0; x < surface.GetWidth(); ++x) {
                // Only the first three differences are reported, to keep the output short; the
                // count still covers every pixel.
                if (surface.GetPixel(x, y) != expected.GetPixel(x, y) && ++differing <= 3) {
                    ADD_FAILURE() << x << "," << y << ": " << std::hex << surface.GetPixel(x, y) << " instead of "
                                  << expected.GetPixel(x, y);
                }
            }
        }
        EXPECT_EQ(differing, 0);
    }
    // Column 255 has alpha 255. Column 0 has alpha 0, and there the whole pixel is 0, with the
    // colour dropped as well.
    EXPECT_EQ(SurfaceOfPicture(translucent).GetPixel(255, 0) >> 24, 255u);
    EXPECT_EQ(SurfaceOfPicture(translucent).GetPixel(0, 0), 0u) << "alpha 0 leaves transparent black";
}

// A picture whose surface the decoding thread made ahead takes that surface (the same pixels as one
// made here), once.
TEST_F(PainterHelpersTest, APictureMadeAheadTakesTheSurfaceMadeThereOnce) {
    static const drawing::Bytes bytes = MakePicture(120, 50, [](int x, int y) {
        return static_cast<drawing::Argb>((x * 2 + y) % 256) << 24 | static_cast<drawing::Argb>(x * 0x010203 + y);
    });
    // The cache is cleared so the count of surfaces made ahead starts from zero regardless of
    // earlier tests. The true flag asks for a surface, and the wait allows up to 10000 ms.
    drawing::DecodedImageCache::Clear();
    drawing::DecodedImageCache::DecodeAhead(std::vector<drawing::DecodedImageCache::AheadRequest>{{bytes, true}});
    sbtest::WaitUntil([] { return drawing::DecodedImageCache::SectionsAheadCount() != 0; }, 10000);
    ASSERT_EQ(drawing::DecodedImageCache::SectionsAheadCount(), 1u);
    drawing::Bitmap decoded;
    ASSERT_TRUE(drawing::DecodedImageCache::Decode(bytes, decoded));

    // The first call takes the surface made ahead, dropping the count to 0. The second call builds
    // a new one, so the two bitmap handles differ while every one of the 120 × 50 pixels must
    // match.
    const DibSurface ahead = SurfaceOfPicture(bytes, decoded);
    EXPECT_EQ(drawing::DecodedImageCache::SectionsAheadCount(), 0u) << "the surface made ahead was taken";
    const DibSurface here = SurfaceOfPicture(bytes, decoded);
    ASSERT_TRUE(ahead);
    ASSERT_TRUE(here);
    EXPECT_NE(ahead.GetHBITMAP(), here.GetHBITMAP()) << "the second ask makes its own";
    ASSERT_EQ(ahead.GetWidth(), 120);
    ASSERT_EQ(ahead.GetHeight(), 50);
    int differing = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 120; ++x) differing += ahead.GetPixel(x, y) != here.GetPixel(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    // Clearing at the end leaves no surface made ahead for later tests.
    drawing::DecodedImageCache::Clear();
}

// The hook is a plain function with six intptr_t parameters and no context, so its last arguments,
// its call count and the value it answers are kept in globals.
std::array<std::intptr_t, 6> hookArgs;
int hookCalls = 0;
std::intptr_t hookAnswer = 0;
std::intptr_t CALLBACK Hook(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d, std::intptr_t e,
                            std::intptr_t f) {
    hookArgs = {a, b, c, d, e, f};
    ++hookCalls;
    return hookAnswer;
}

TEST(DrawHookPainted, TheHookHearsThePictureIsDoneOutsideItsDrawingModes) {
    const auto routine = reinterpret_cast<std::uintptr_t>(&Hook);
    // The value 0x55 is only passed through and compared, never drawn on.
    HDC dc = reinterpret_cast<HDC>(0x55);
    hookCalls = 0;
    // A null routine, and modes 1 and 2, all answer true without calling the hook.
    EXPECT_TRUE(CallDrawHookPainted(0, 0, 1, 2, dc));
    EXPECT_TRUE(CallDrawHookPainted(routine, 1, 1, 2, dc));
    EXPECT_TRUE(CallDrawHookPainted(routine, 2, 1, 2, dc));
    EXPECT_EQ(hookCalls, 0) << "modes 1 and 2 call the hook around each operation instead";

    hookAnswer = 0;
    // Mode 0 passes the two given values, the DC and two zeros, then kDrawHookPictureDone.
    EXPECT_TRUE(CallDrawHookPainted(routine, 0, 7, 8, dc));
    EXPECT_EQ(hookArgs, (std::array<std::intptr_t, 6>{7, 8, 0x55, 0, 0, kDrawHookPictureDone}));
    hookAnswer = 5;
    // Mode 3 also calls the hook, bringing the count to 2. A non-zero answer from the hook makes
    // the call answer false.
    EXPECT_FALSE(CallDrawHookPainted(routine, 3, 7, 8, dc));
    EXPECT_EQ(hookCalls, 2);
}

TEST(Rectangles, RegionBoxOfRectanglesThatOnlyTouchIsNone) {
    RECT out{1, 2, 3, 4};
    // These rectangles share only an edge, since right 10 meets left 10, so there is no box and
    // the output is left as it was. Overlapping rectangles give their intersection, (5, 3, 10, 8).
    EXPECT_FALSE(GetRegionBox({0, 0, 10, 10}, {10, 0, 20, 10}, out));
    EXPECT_FALSE(GetRegionBox({0, 0, 10, 10}, {0, 10, 10, 20}, out));
    EXPECT_EQ(out.left, 1) << "untouched";
    EXPECT_TRUE(GetRegionBox({0, 0, 10, 10}, {5, 3, 20, 8}, out));
    EXPECT_EQ(out.left, 5);
    EXPECT_EQ(out.top, 3);
    EXPECT_EQ(out.right, 10);
    EXPECT_EQ(out.bottom, 8);
}

class WindowRectangles : public sbtest::ToolkitTest {};

TEST_F(WindowRectangles, RelativeAndVisibleChildRectangles) {
    sbtest::PlainWindow parent({100, 100, 300, 300});
    sbtest::PlainWindow child({90, 120, 140, 160});
    // The child's screen left of 90 minus the parent's 100 gives -10. Likewise top 120 − 100 = 20
    // and right 140 − 100 = 40.
    const RECT relative = GetRelativeWindowRect(child, parent);
    EXPECT_EQ(relative.left, -10);
    EXPECT_EQ(relative.top, 20);
    EXPECT_EQ(relative.right, 40);
    // Only the part sticking out is cut: left goes to 0, while right 40 and bottom 60 stay.
    const RECT visible = GetVisibleChildRect(child, parent);
    EXPECT_EQ(visible.left, 0) << "sticking out on the left";
    EXPECT_EQ(visible.top, 20);
    EXPECT_EQ(visible.right, 40) << "the right edge stays";
    EXPECT_EQ(visible.bottom, 60);
    sbtest::PlainWindow wide({250, 250, 400, 400});
    // A child running past the 200 x 200 parent is cut to the parent's right and bottom edges.
    const RECT cut = GetVisibleChildRect(wide, parent);
    EXPECT_EQ(cut.right, 200);
    EXPECT_EQ(cut.bottom, 200);
}

}  // namespace
