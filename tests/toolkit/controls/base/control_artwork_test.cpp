// The controls library's stored pictures: spin triangle, combo arrow and the menu's radio dot.
#include <gtest/gtest.h>

#include <cstdlib>

#include "embedded/control_artwork.h"
#include "tests/drawing/gdiplus_fixture.h"
#include "tests/drawing/picture_bytes.h"
#include "tests/support/picture_files.h"

using drawing::Argb;
using drawing::Bytes;
using namespace picture_files;

namespace {

// Adds nothing to GdiplusTest; each case runs inside that fixture's set-up and tear-down.
class ControlArtworkTest : public GdiplusTest {};

// A 6 x 11, 4-bit palette PNG: checked by its header and decoded size.
void ExpectPaletteGlyph(const Bytes& bytes) {
    // PNG colour type 3 is indexed colour, here with 4 bits per index. A failed ASSERT_TRUE
    // returns from this helper only, so the caller's own size assertions still run.
    const auto header = ReadPngHeader(bytes);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->colourType, 3);
    EXPECT_EQ(header->bitDepth, 4);
    EXPECT_EQ(header->width, 6);
    EXPECT_EQ(header->height, 11);
}

TEST_F(ControlArtworkTest, SpinTriangleDecodesToItsPixelTable) {
    // kIndices[y][x] is the palette index of pixel (x, y): eleven rows of six.
    constexpr int kIndices[11][6] = {
        {10, 0, 0, 0, 0, 0}, {11, 8, 0, 0, 0, 0}, {8, 9, 7, 0, 0, 0}, {9, 7, 6, 5, 0, 0},
        {7, 6, 5, 4, 2, 0},  {6, 5, 4, 2, 3, 1},  {5, 4, 2, 3, 1, 0}, {4, 2, 3, 1, 0, 0},
        {2, 3, 1, 0, 0, 0},  {3, 1, 0, 0, 0, 0},  {1, 0, 0, 0, 0, 0},
    };
    // ARGB entries looked up through kIndices; each decoded pixel must equal its entry exactly,
    // with no tolerance.
    constexpr Argb kPalette[12] = {
        0x00FFFFFF, 0xFF0378AA, 0xFF0484B9, 0xFF047EB2, 0xFF0589C0, 0xFF058DC6,
        0xFF068FCB, 0xFF058FCE, 0xFF048AD1, 0xFF058DD0, 0xFF0386D1, 0xFF0388D1,
    };
    const Bytes bytes = ToBytes(embedded::SpinTriangleImage());
    ExpectPaletteGlyph(bytes);
    const DecodedPicture glyph(bytes);
    ASSERT_EQ(glyph.Width(), 6);
    ASSERT_EQ(glyph.Height(), 11);
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(glyph.Pixel(x, y), kPalette[kIndices[y][x]]) << x << "," << y;
        }
    }
}

TEST_F(ControlArtworkTest, ComboArrowIsAShadedRightPointingTriangle) {
    const Bytes bytes = ToBytes(embedded::ArrowGlyph());
    ExpectPaletteGlyph(bytes);
    const DecodedPicture glyph(bytes);
    ASSERT_EQ(glyph.Width(), 6);
    ASSERT_EQ(glyph.Height(), 11);
    // Column by column, because the triangle's height is defined per column.
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 11; ++y) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const Argb pixel = glyph.Pixel(x, y);
            // Column x is 11 - 2x pixels high, centred on row 5.
            if (std::abs(y - 5) > 5 - x) {
                // Outside the triangle only full transparency is required; the colour there is not
                // checked.
                EXPECT_EQ(Alpha(pixel), 0);
                continue;
            }
            EXPECT_EQ(Alpha(pixel), 255);
            // Blues between RGB 0378AA and 068FCB.
            EXPECT_GE(Red(pixel), 0x03);
            EXPECT_LE(Red(pixel), 0x06);
            EXPECT_GE(Green(pixel), 0x78);
            EXPECT_LE(Green(pixel), 0x8F);
            EXPECT_GE(Blue(pixel), 0xAA);
            EXPECT_LE(Blue(pixel), 0xCB);
        }
    }
    // The top-left pixel carries the high end of every channel range, and the bottom-left pixel
    // the low end.
    EXPECT_EQ(Rgb(glyph.Pixel(0, 0)), 0x068FCBu);
    EXPECT_EQ(Rgb(glyph.Pixel(0, 10)), 0x0378AAu);
}

TEST_F(ControlArtworkTest, RadioDotIsAnAntialiasedDiscInRowsAndColumns3To10) {
    const Bytes bytes = ToBytes(embedded::RadioDot());
    const auto header = ReadPngHeader(bytes);
    ASSERT_TRUE(header);
    // Colour type 6 is truecolour with alpha; the dot's bit depth is not checked.
    EXPECT_EQ(header->colourType, 6);
    const DecodedPicture dot(bytes);
    ASSERT_EQ(dot.Width(), 14);
    ASSERT_EQ(dot.Height(), 14);
    int partial = 0;
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 14; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const int alpha = Alpha(dot.Pixel(x, y));
            // Only the box of rows and columns 3 to 10 may hold the disc; every pixel outside it
            // must be fully transparent.
            if (x < 3 || x > 10 || y < 3 || y > 10) {
                EXPECT_EQ(alpha, 0);
                continue;
            }
            // Symmetric about the centre both ways.
            EXPECT_EQ(alpha, Alpha(dot.Pixel(13 - x, y)));
            // 13 - x mirrors over 0..13, so 3 pairs with 10 and 5 with 8: the box maps onto
            // itself.
            EXPECT_EQ(alpha, Alpha(dot.Pixel(x, 13 - y)));
            if (alpha > 0 && alpha < 255) ++partial;
        }
    }
    EXPECT_GE(partial, 8);  // anti-aliased edge
    EXPECT_EQ(Alpha(dot.Pixel(3, 3)), 0);  // a disc, not a square
    // Row 7 lies beside the centre at 6.5; its middle four columns must be fully opaque.
    for (int x = 5; x <= 8; ++x) EXPECT_EQ(Alpha(dot.Pixel(x, 7)), 255);
    // Dark green from RGB 73,120,0 at the top to 62,101,2 at the bottom.
    EXPECT_EQ(Rgb(dot.Pixel(6, 3)), 0x497800u);
    EXPECT_EQ(Rgb(dot.Pixel(6, 10)), 0x3E6502u);
}

}  // namespace
