/*
 * Checks the PNG writer by decoding its output with GDI+ and comparing every pixel with Sample.
 * EncodeArgbPng works from a raw 32-bit pixel buffer and its stride, EncodePngUncompressed from a
 * Bitmap, and ImageStrip cells come out through the same path. Empty or missing input gives no
 * bytes.
 */
#include "drawing/png_writer.h"

#include <gtest/gtest.h>

#include <vector>

#include "drawing/image_strip.h"
#include "tests/drawing/gdiplus_fixture.h"
#include "tests/drawing/picture_bytes.h"

using drawing::Argb;
using drawing::Bytes;

namespace {

// Every channel varies, translucent and fully transparent pixels (with colour) included.
Argb Sample(int x, int y) {
    // Alpha runs through 0..255 across pixels: (1, 0) is alpha 37, red 7, green 0, blue 1, and (0,
    // 0) has alpha 0.
    const auto alpha = static_cast<Argb>((x * 37 + y * 11) % 256);
    return alpha << 24 | static_cast<Argb>((x * 7) % 256) << 16 | static_cast<Argb>((y * 13) % 256) << 8 |
           static_cast<Argb>((x + y) % 256);
}

class PngWriterTest : public GdiplusTest {};

// The decoded picture's pixels that differ from Sample's, read in one go (a GDI+ call per pixel
// would take seconds here).
int WrongPixels(const Bytes& png, int width, int height) {
    drawing::Bitmap decoded;
    // Negative results tell failures apart: -1 not decoded, -2 wrong size, -3 pixels not locked.
    if (!decoded.CreateFromBytes(png)) return -1;
    if (static_cast<int>(decoded.GetWidth()) != width || static_cast<int>(decoded.GetHeight()) != height) return -2;
    Gdiplus::BitmapData data{};
    if (!decoded.LockBits(drawing::Rect(0, 0, width, height), Gdiplus::ImageLockModeRead, PixelFormat32bppARGB,
                          data)) {
        return -3;
    }
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        // Rows start Stride bytes apart, which may be more than width x 4, so each row is found
        // from Scan0.
        const auto* row = reinterpret_cast<const Argb*>(static_cast<const std::uint8_t*>(data.Scan0) + y * data.Stride);
        for (int x = 0; x < width; ++x) wrong += row[x] != Sample(x, y) ? 1 : 0;
    }
    decoded.UnlockBits(data);
    return wrong;
}

TEST_F(PngWriterTest, DecodesToThePixelsItWasGiven) {
    struct Case {
        int width, height;
    };
    // 1 x 1; a cell; more than one stored block (200 x 100 x 4 + rows > 65,535 bytes).
    for (const Case c : {Case{1, 1}, Case{21, 16}, Case{200, 100}}) {
        SCOPED_TRACE(c.width);
        std::vector<Argb> pixels;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) pixels.push_back(Sample(x, y));
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels.data());
        // The pixels are packed, so the stride is exactly width x 4 bytes.
        const Bytes png = drawing::EncodeArgbPng(c.width, c.height, bytes, c.width * 4);
        ASSERT_FALSE(png.empty());
        EXPECT_EQ(WrongPixels(png, c.width, c.height), 0);
    }
}

TEST_F(PngWriterTest, EncodesABitmapsPixels) {
    drawing::Bitmap source;
    ASSERT_TRUE(source.CreateFromBytes(MakePicture(7, 5, Sample)));
    EXPECT_EQ(WrongPixels(drawing::EncodePngUncompressed(source), 7, 5), 0);
}

TEST_F(PngWriterTest, NothingForAnEmptyPicture) {
    const std::uint8_t pixel[4] = {};
    // Zero width, zero height or no pixels give no bytes, as does a Bitmap never created.
    EXPECT_TRUE(drawing::EncodeArgbPng(0, 1, pixel, 4).empty());
    EXPECT_TRUE(drawing::EncodeArgbPng(1, 0, pixel, 4).empty());
    EXPECT_TRUE(drawing::EncodeArgbPng(1, 1, nullptr, 4).empty());
    drawing::Bitmap none;
    EXPECT_TRUE(drawing::EncodePngUncompressed(none).empty());
}

TEST_F(PngWriterTest, StripCellsKeepTranslucentPixels) {
    // Two translucent cells around a key-colour separator in column 30.
    const auto strip = [](int x, int y) { return x == 30 ? 0xFFFF00FFu : Sample(x, y); };
    drawing::ImageStrip cells;
    // The magenta column at 30 splits the 61-pixel rows into two 30-pixel cells, columns 0..29 and
    // 31..60.
    ASSERT_EQ(cells.Load(MakePicture(61, 12, strip)), 2);
    for (int cell = 0; cell < 2; ++cell) {
        // Cells are numbered from 1; cell 2's pixel x is source column x + 31.
        const DecodedPicture decoded(cells.GetBytes(cell + 1));
        ASSERT_EQ(decoded.Width(), 30);
        int wrong = 0;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 30; ++x) wrong += decoded.Pixel(x, y) != Sample(x + cell * 31, y) ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0) << "cell " << cell + 1;
    }
}

}  // namespace
