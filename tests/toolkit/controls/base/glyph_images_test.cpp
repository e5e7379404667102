/*
 * Checks the built-in glyph pictures pixel by pixel, and the renderer that turns a list of
 * coloured points into a picture of a given size. Each expected picture is a map from (x, y) to an
 * opaque ARGB colour. ExpectPixels decodes the bytes, checks the size, then visits every pixel:
 * where the map has an entry the colour must match exactly, and everywhere else only the alpha
 * byte is checked and must be zero. The tests run under the GdiplusTest fixture, which every
 * decode here relies on.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "tests/drawing/gdiplus_fixture.h"
#include "tests/drawing/picture_bytes.h"
#include "toolkit/controls/base/glyph_images.h"
#include "toolkit/controls/base/tick_image.h"

using namespace toolkit;
using drawing::Argb;

namespace {

using GlyphImagesTest = GdiplusTest;
using PixelMap = std::map<std::pair<int, int>, Argb>;

// Every pixel of the picture must be the one the map gives (opaque colours), or transparent
// where the map has none.
void ExpectPixels(const drawing::Bytes& png, int width, int height, const PixelMap& inked, const char* name) {
    // The size checks are ASSERTs so that a picture of the wrong size stops before the loop reads
    // pixels that are not there.
    const DecodedPicture picture(png);
    ASSERT_EQ(picture.Width(), width) << name;
    ASSERT_EQ(picture.Height(), height) << name;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto it = inked.find({x, y});
            const Argb actual = picture.Pixel(x, y);
            if (it == inked.end()) {
                // Only the top byte is checked, so an unlisted pixel passes with any colour as
                // long as it is fully transparent.
                EXPECT_EQ(actual >> 24, 0u) << name << " at " << x << "," << y;
            } else {
                EXPECT_EQ(actual, it->second) << name << " at " << x << "," << y;
            }
        }
    }
}

// Turns a COLORREF into ARGB with alpha 255, so every map entry is fully opaque.
Argb Opaque(COLORREF c) { return drawing::RgbToArgb(c, 255); }
Argb OpaqueGrey(int g) { return Opaque(RGB(g, g, g)); }

// The triangle narrows by one pixel on each side per row (x 0..6, then 1..5, 2..4, then 3). Row 4
// has no entries, so the whole bottom row must be transparent even though the picture is five rows
// high.
TEST_F(GlyphImagesTest, ArrowIsTheSevenByFiveGreyTriangle) {
    const PixelMap arrow = {
        {{0, 0}, OpaqueGrey(102)}, {{1, 0}, OpaqueGrey(51)}, {{2, 0}, OpaqueGrey(51)}, {{3, 0}, OpaqueGrey(51)},
        {{4, 0}, OpaqueGrey(51)},  {{5, 0}, OpaqueGrey(51)}, {{6, 0}, OpaqueGrey(87)}, {{1, 1}, OpaqueGrey(66)},
        {{2, 1}, OpaqueGrey(60)},  {{3, 1}, OpaqueGrey(51)}, {{4, 1}, OpaqueGrey(61)}, {{5, 1}, OpaqueGrey(63)},
        {{2, 2}, OpaqueGrey(60)},  {{3, 2}, OpaqueGrey(51)}, {{4, 2}, OpaqueGrey(61)}, {{3, 3}, OpaqueGrey(65)},
    };
    ExpectPixels(MakeArrowGlyph(), 7, 5, arrow, "arrow");
}

// Each span inks x from..to inclusive on one row. For example, row 5 gets x 2..4 and 9..11, which
// are the two arms, and row 9 gets only x 6..7, which is the point. That makes 24 blue pixels in
// all on a 14 x 14 picture.
TEST_F(GlyphImagesTest, ChevronIsAVOfOnePixelRows) {
    const Argb blue = Opaque(RGB(152, 193, 214));
    PixelMap chevron;
    const struct {
        int row, from, to;
    } spans[] = {{5, 2, 4}, {5, 9, 11}, {6, 3, 5}, {6, 8, 10}, {7, 4, 9}, {8, 5, 8}, {9, 6, 7}};
    for (const auto& s : spans) {
        for (int x = s.from; x <= s.to; ++x) chevron[{x, s.row}] = blue;
    }
    ExpectPixels(MakeChevronGlyph(), 14, 14, chevron, "chevron");
}

// Twenty-one green pixels at exact colours, and every other pixel of the 13 x 12 picture must be
// transparent.
TEST_F(GlyphImagesTest, TickIsTheThirteenByTwelveGreenTick) {
    const PixelMap tick = {
        {{3, 5}, Opaque(RGB(85, 129, 78))},  {{3, 6}, Opaque(RGB(71, 133, 66))},
        {{3, 7}, Opaque(RGB(66, 136, 66))},  {{4, 6}, Opaque(RGB(70, 145, 62))},
        {{4, 7}, Opaque(RGB(54, 148, 51))},  {{4, 8}, Opaque(RGB(65, 144, 61))},
        {{5, 7}, Opaque(RGB(53, 152, 44))},  {{5, 8}, Opaque(RGB(54, 150, 50))},
        {{5, 9}, Opaque(RGB(85, 133, 83))},  {{6, 6}, Opaque(RGB(72, 139, 62))},
        {{6, 7}, Opaque(RGB(57, 152, 52))},  {{6, 8}, Opaque(RGB(54, 140, 51))},
        {{7, 5}, Opaque(RGB(59, 152, 63))},  {{7, 6}, Opaque(RGB(48, 148, 50))},
        {{7, 7}, Opaque(RGB(61, 135, 60))},  {{8, 4}, Opaque(RGB(67, 137, 72))},
        {{8, 5}, Opaque(RGB(42, 141, 50))},  {{8, 6}, Opaque(RGB(58, 150, 65))},
        {{9, 3}, Opaque(RGB(83, 130, 75))},  {{9, 4}, Opaque(RGB(72, 133, 64))},
        {{9, 5}, Opaque(RGB(75, 130, 75))},
    };
    ExpectPixels(MakeTickImage(), 13, 12, tick, "tick");
}

// Two calls must give byte-equal output, so the pictures can be compared or cached by their bytes.
// The empty checks come first so that two empty results cannot pass as equal.
TEST_F(GlyphImagesTest, RepeatedCallsGiveEqualBytes) {
    const drawing::Bytes arrow = MakeArrowGlyph(), chevron = MakeChevronGlyph(), tick = MakeTickImage();
    ASSERT_FALSE(arrow.empty());
    ASSERT_FALSE(chevron.empty());
    ASSERT_FALSE(tick.empty());
    EXPECT_EQ(MakeArrowGlyph(), arrow);
    EXPECT_EQ(MakeChevronGlyph(), chevron);
    EXPECT_EQ(MakeTickImage(), tick);
    EXPECT_NE(arrow, chevron);
}

// Each case renders onto a 4 x 4 picture. Taken together, the cases show that only a black point
// at (0, 0) is dropped, that later points overwrite earlier ones, that the COLORREF's top byte is
// ignored, and that fractional coordinates such as 3.9 land on pixel 3.
TEST_F(GlyphImagesTest, PointsBecomePixels) {
    const COLORREF red = RGB(255, 0, 0);
    const struct Case {
        const char* name;
        std::vector<GlyphPoint> points;
        PixelMap inked;
    } cases[] = {
        {"black at the origin is no point", {MakeGlyphPoint(0, 0, 0), MakeGlyphPoint(1, 1, red)},
         {{{1, 1}, Opaque(red)}}},
        {"another colour at the origin is drawn", {MakeGlyphPoint(0, 0, 1)}, {{{0, 0}, Opaque(1)}}},
        {"black elsewhere is drawn", {MakeGlyphPoint(2, 0, 0)}, {{{2, 0}, 0xFF000000}}},
        {"a later point wins", {MakeGlyphPoint(1, 2, red), MakeGlyphPoint(1, 2, RGB(0, 0, 9))},
         {{{1, 2}, Opaque(RGB(0, 0, 9))}}},
        {"the colour's top byte is not alpha", {MakeGlyphPoint(3, 3, 0x7F00FF00)}, {{{3, 3}, 0xFF00FF00}}},
        {"points outside are left out",
         {MakeGlyphPoint(-1, 0, red), MakeGlyphPoint(4, 0, red), MakeGlyphPoint(0, 4, red),
          MakeGlyphPoint(1e30f, 0, red), MakeGlyphPoint(3.9f, 3.9f, red)},
         {{{3, 3}, Opaque(red)}}},
    };
    for (const Case& c : cases) ExpectPixels(RenderGlyphPoints(4, 4, c.points), 4, 4, c.inked, c.name);
    // A width of zero or a negative height gives empty bytes instead of a picture.
    EXPECT_TRUE(RenderGlyphPoints(0, 4, cases[0].points).empty());
    EXPECT_TRUE(RenderGlyphPoints(4, -1, cases[0].points).empty());
}

}  // namespace
