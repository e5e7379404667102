// The composition's own pixel blending against GDI's AlphaBlend, and its four-pixel path against
// its one-pixel path.
#include "toolkit/window/pixel_blend.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/toolkit/support/toolkit_test_support.h"
#include "toolkit/window/layered_output.h"
#include "toolkit/window/painter_helpers.h"

namespace {

using namespace toolkit;

// A premultiplied pixel: colours never above the alpha.
std::uint32_t RandomPixel(std::mt19937& random) {
    // One pixel in four takes alpha 0 or 255 exactly, so both extremes are covered often. Each
    // colour channel is then drawn from 0 to alpha, which keeps the pixel premultiplied, and alpha
    // 0 forces all colours to 0.
    const std::uint32_t alpha = random() % 4 == 0 ? (random() % 2) * 255 : random() % 256;
    std::uint32_t pixel = alpha << 24;
    for (int shift = 0; shift < 24; shift += 8) pixel |= (alpha ? random() % (alpha + 1) : 0) << shift;
    return pixel;
}

void FillRandom(const SurfacePixels& surface, std::mt19937& random) {
    for (int y = 0; y < surface.height; ++y) {
        // Row(y) counts from the top, as the clear, fill and copy test checks against GDI.
        for (int x = 0; x < surface.width; ++x) surface.Row(y)[x] = RandomPixel(random);
    }
}

// For three constant alphas, the same 33 x 7 area is blended from source (1, 0) to destination (2,
// 1) by BlendPixels and by AlphaBlendDC. RECT {2, 1, 35, 8} is that 33 x 7 area, and each channel
// may differ by at most 1.
TEST(PixelBlendTest, BlendsAsAlphaBlendDoes) {
    std::mt19937 random(7);
    for (int alpha : {255, 128, 37}) {
        DibSurface source = DibSurface::Create(37, 9);
        DibSurface ours = DibSurface::Create(37, 9);
        DibSurface gdi = DibSurface::Create(37, 9);
        const SurfacePixels s = *PixelsOf(source.GetHDC());
        const SurfacePixels o = *PixelsOf(ours.GetHDC());
        const SurfacePixels g = *PixelsOf(gdi.GetHDC());
        FillRandom(s, random);
        FillRandom(o, random);
        // The GDI surface gets a copy of the same starting pixels, so both blends begin alike.
        for (int y = 0; y < 9; ++y) std::copy(o.Row(y), o.Row(y) + 37, g.Row(y));

        BlendPixels(o, RECT{2, 1, 35, 8}, s, 1, 0, alpha);
        AlphaBlendDC(gdi.GetHDC(), 2, 1, 33, 7, source.GetHDC(), 1, 0, 33, 7, alpha);
        // GdiFlush makes sure GDI's blend is finished before the pixels are read through memory.
        GdiFlush();
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 37; ++x) {
                ASSERT_TRUE(sbtest::Near(o.Row(y)[x], g.Row(y)[x], 1))
                    << "alpha " << alpha << " at " << x << "," << y << std::hex << ": " << o.Row(y)[x] << " "
                    << g.Row(y)[x];
            }
        }
    }
}

// Results must match exactly here, not within 1, for alphas 255, 200 and 1.
TEST(PixelBlendTest, FourAtATimeEqualsOneAtATime) {
    std::mt19937 random(11);
    for (int alpha : {255, 200, 1}) {
        DibSurface source = DibSurface::Create(64, 4);
        DibSurface wide = DibSurface::Create(64, 4);
        DibSurface narrow = DibSurface::Create(64, 4);
        const SurfacePixels s = *PixelsOf(source.GetHDC());
        const SurfacePixels w = *PixelsOf(wide.GetHDC());
        const SurfacePixels n = *PixelsOf(narrow.GetHDC());
        FillRandom(s, random);
        FillRandom(w, random);
        for (int y = 0; y < 4; ++y) std::copy(w.Row(y), w.Row(y) + 64, n.Row(y));
        BlendPixels(w, RECT{0, 0, 64, 4}, s, 0, 0, alpha);  // rows of 64: the four-pixel path
        for (int x = 0; x < 64; ++x) BlendPixels(n, RECT{x, 0, x + 1, 4}, s, x, 0, alpha);  // one by one
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 64; ++x) ASSERT_EQ(w.Row(y)[x], n.Row(y)[x]) << "alpha " << alpha << " at " << x;
        }
    }
}

TEST(PixelBlendTest, ClearFillAndCopy) {
    DibSurface a = DibSurface::Create(10, 10);
    DibSurface b = DibSurface::Create(10, 10);
    const SurfacePixels pa = *PixelsOf(a.GetHDC());
    const SurfacePixels pb = *PixelsOf(b.GetHDC());
    for (int y = 0; y < 10; ++y) std::fill(pa.Row(y), pa.Row(y) + 10, 0xFF112233u);
    // The rectangle's right and bottom are exclusive. So (2, 3) and (4, 5) get the copy, while row
    // 6 stays 0.
    CopyPixels(pb, RECT{2, 3, 5, 6}, pa, 0, 0);
    EXPECT_EQ(pb.Row(3)[2], 0xFF112233u);
    EXPECT_EQ(pb.Row(5)[4], 0xFF112233u);
    EXPECT_EQ(pb.Row(6)[4], 0u);
    // Only row 0 is cleared, and row 1 keeps its colour.
    ClearPixels(pa, RECT{0, 0, 10, 1});
    EXPECT_EQ(pa.Row(0)[9], 0u);
    EXPECT_EQ(pa.Row(1)[9], 0xFF112233u);
    EXPECT_EQ(sbtest::SurfacePixel(a.GetHDC(), 9, 0), 0u) << "rows counted from the top, as GDI counts them";
    // Column 3 is filled over all ten rows, while columns 2 and 4 keep what they had.
    FillPixels(pa, RECT{3, 0, 4, 10}, 0xFF0000FFu);
    EXPECT_EQ(sbtest::SurfacePixel(a.GetHDC(), 3, 0), 0xFF0000FFu);
    EXPECT_EQ(sbtest::SurfacePixel(a.GetHDC(), 3, 9), 0xFF0000FFu);
    EXPECT_EQ(sbtest::SurfacePixel(a.GetHDC(), 2, 9), 0xFF112233u);
    EXPECT_EQ(sbtest::SurfacePixel(a.GetHDC(), 4, 0), 0u);

    sbtest::PlainWindow window;
    HDC dc = GetDC(window);
    // PixelsOf finds no pixels for a window DC or a null DC.
    EXPECT_FALSE(PixelsOf(dc)) << "a window DC holds no section";
    ReleaseDC(window, dc);
    EXPECT_FALSE(PixelsOf(nullptr));
}

}  // namespace
