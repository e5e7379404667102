#include <gtest/gtest.h>

#include "tests/drawing/gdiplus_fixture.h"
#include "tests/drawing/picture_bytes.h"
#include "toolkit/controls/base/tick_image.h"

using namespace toolkit;
using drawing::Argb;

namespace {

using TintImageTest = GdiplusTest;

TEST_F(TintImageTest, TheTickTakesTheDefaultTint) {
    const DecodedPicture tinted(TintImage());
    ASSERT_EQ(tinted.Width(), 13);
    ASSERT_EQ(tinted.Height(), 12);
    // RGB(85, 129, 78) under 0xDDCA22 (red 34, green 202, blue 221): 85/255*34 = 11.3,
    // 129/255*202 = 102.2, 78/255*221 = 67.6; alpha 255 - (292 / 3 = 97).
    EXPECT_EQ(tinted.Pixel(3, 5), 0x9E0B6643u);
    // RGB(42, 141, 50): 5.6, 111.7, 43.3; alpha 255 - 77.
    EXPECT_EQ(tinted.Pixel(8, 5), 0xB2056F2Bu);
    EXPECT_EQ(DecodedPicture(TintImage(kDefaultTickColour)).Pixel(8, 5), 0xB2056F2Bu);
}

TEST_F(TintImageTest, TransparentPixelsStayTransparent) {
    // Everything around the tick is transparent black: no opaque block may appear behind it.
    const DecodedPicture tinted(TintImage());
    for (int y = 0; y < tinted.Height(); ++y) {
        for (int x = 0; x < tinted.Width(); ++x) {
            const bool tick = (tinted.Pixel(x, y) >> 24) != 0;
            EXPECT_EQ(tick, DecodedPicture(MakeTickImage()).Pixel(x, y) >> 24 != 0) << x << "," << y;
        }
    }
    EXPECT_EQ(tinted.Pixel(0, 0) >> 24, 0u);
    EXPECT_EQ(tinted.Pixel(12, 11) >> 24, 0u);
}

TEST_F(TintImageTest, AnyPictureAndTint) {
    // Pixels: transparent black, transparent red, white at half alpha, a colour, a faint colour.
    const Argb pixels[] = {0x00000000, 0x00FF0000, 0x80FFFFFF, 0xFF6432C8, 0x016432C8};
    const drawing::Bytes picture = MakePicture(5, 1, [&](int x, int) { return pixels[x]; });
    // Tint RGB(200, 100, 50); its top byte is ignored.
    for (const COLORREF tint : {COLORREF(RGB(200, 100, 50)), COLORREF(0x7F000000 | RGB(200, 100, 50))}) {
        const DecodedPicture tinted(TintImage(tint, picture));
        ASSERT_EQ(tinted.Width(), 5);
        EXPECT_EQ(tinted.Pixel(0, 0) >> 24, 0u);
        EXPECT_EQ(tinted.Pixel(1, 0) >> 24, 0u);
        EXPECT_EQ(tinted.Pixel(2, 0), 0x80FFFFFFu);  // white is kept whatever its alpha
        // RGB(100, 50, 200): 100/255*200 = 78.4, 50/255*100 = 19.6, 200/255*50 = 39.2; alpha
        // 255 - (350 / 3 = 116), whatever alpha the pixel had.
        EXPECT_EQ(tinted.Pixel(3, 0), 0x8B4E1327u);
        EXPECT_EQ(tinted.Pixel(4, 0), 0x8B4E1327u);
    }
}

TEST_F(TintImageTest, APictureThatDoesNotDecodeGivesNothing) {
    const std::uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_TRUE(TintImage(std::nullopt, junk).empty());
    EXPECT_TRUE(TintImage(std::nullopt, std::span<const std::uint8_t>()).empty());
}

}  // namespace
