// The window library's stored pictures: the title-button strips and the light line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/image_strip.h"
#include "embedded/window_artwork.h"
#include "tests/drawing/gdiplus_fixture.h"
#include "tests/drawing/picture_bytes.h"
#include "tests/support/picture_files.h"

using drawing::Argb;
using drawing::Bytes;
using drawing::ImageStrip;
using namespace picture_files;

namespace {

class WindowArtworkTest : public GdiplusTest {};

// One title strip: its PNG bytes, the key colour that marks the separator columns, the picture's
// total width, and its cell widths in order.
struct StripCase {
    const char* name;
    Bytes bytes;
    COLORREF key;
    int width;
    std::vector<int> cellWidths;
};

// Expands (count, width) runs into a flat list. For example, {{3, 39}, {15, 28}} gives three 39s
// then fifteen 28s.
std::vector<int> Widths(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> widths;
    for (auto [count, width] : runs) widths.insert(widths.end(), count, width);
    return widths;
}

std::vector<StripCase> Strips() {
    return {
        {"style 0", ToBytes(embedded::TitleStripStyle0()), 0x7F007F, 925, Widths({{26, 28}, {4, 42}})},
        {"style 1", ToBytes(embedded::TitleStripStyle1()), 0xFF00FF, 554, Widths({{3, 39}, {15, 28}})},
    };
}

TEST_F(WindowArtworkTest, TitleStripsAreCutIntoTheirCellsAtKeyColumns) {
    for (const StripCase& c : Strips()) {
        SCOPED_TRACE(c.name);
        const auto header = ReadPngHeader(c.bytes);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->colourType, 6);  // 32-bit with alpha
        EXPECT_EQ(header->bitDepth, 8);

        const DecodedPicture picture(c.bytes);
        ASSERT_EQ(picture.Width(), c.width);
        ASSERT_EQ(picture.Height(), 20);
        const Argb key = drawing::RgbToArgb(c.key);
        int x = 0;
        for (size_t i = 0; i < c.cellWidths.size(); ++i) {
            // After adding a cell's width, x sits on that cell's separator column. Every one of
            // its 20 rows must be the key colour, and the column is then skipped. The last cell
            // has no separator, so the walk must end exactly at the picture's width.
            x += c.cellWidths[i];
            if (i + 1 == c.cellWidths.size()) break;
            for (int y = 0; y < 20; ++y) ASSERT_EQ(picture.Pixel(x, y), key) << "separator after cell " << i + 1;
            ++x;
        }
        EXPECT_EQ(x, c.width);

        ImageStrip strip;
        // Load returns the number of cells it cut.
        ASSERT_EQ(strip.Load(c.bytes, c.key), static_cast<int>(c.cellWidths.size()));
        for (int i = 1; i <= strip.GetCount(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(strip.GetWidth(i), c.cellWidths[static_cast<size_t>(i - 1)]);
            EXPECT_EQ(strip.GetHeight(i), 20);
            const DecodedPicture cell(strip.GetBytes(i));
            EXPECT_EQ(cell.Width(), strip.GetWidth(i));
            EXPECT_EQ(cell.Height(), 20);
        }
    }
}

// What a cell shows behind its glyph, read at (2, 17), away from the glyph and the rounded corner.
// Disabled: transparent, with a faint glyph.
enum class Ground { Transparent, Disabled, Red, Blue, Veil };

// One sample: a style, a 1-based cell number in that style's strip, and the ground expected at (2,
// 17).
struct CellCase {
    int style;
    int cell;
    Ground ground;
};

TEST_F(WindowArtworkTest, TitleCellsShowTheirStatesGround) {
    const CellCase cases[] = {
        // style 0: skin 6-9, menu 11-14, minimise 15-18, maximise 19-22, restore 23-26, close 27-30
        {0, 6, Ground::Transparent}, {0, 7, Ground::Veil}, {0, 8, Ground::Veil}, {0, 9, Ground::Disabled},
        {0, 11, Ground::Transparent}, {0, 16, Ground::Veil}, {0, 21, Ground::Veil}, {0, 26, Ground::Disabled},
        {0, 27, Ground::Transparent}, {0, 28, Ground::Red}, {0, 29, Ground::Red}, {0, 30, Ground::Disabled},
        // style 1: close 1-3, maximise 4-6, restore 7-9, minimise 10-12, menu 13-15, skin 16-18
        {1, 1, Ground::Transparent}, {1, 2, Ground::Red}, {1, 3, Ground::Red},
        {1, 4, Ground::Transparent}, {1, 5, Ground::Blue}, {1, 6, Ground::Blue},
        {1, 8, Ground::Blue}, {1, 12, Ground::Blue}, {1, 13, Ground::Transparent}, {1, 14, Ground::Blue},
        {1, 18, Ground::Blue},
    };
    const std::vector<StripCase> strips = Strips();
    ImageStrip loaded[2];
    // loaded is indexed by style number, matching the order of Strips().
    for (int s = 0; s < 2; ++s) ASSERT_GT(loaded[s].Load(strips[static_cast<size_t>(s)].bytes, strips[static_cast<size_t>(s)].key), 0);
    for (const CellCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " cell " << c.cell);
        const DecodedPicture cell(loaded[c.style].GetBytes(c.cell));
        const Argb ground = cell.Pixel(2, 17);
        switch (c.ground) {
        case Ground::Transparent:
        // Transparent and disabled cells have the same empty ground. They differ only in the glyph
        // threshold below.
        case Ground::Disabled: EXPECT_EQ(Alpha(ground), 0); break;
        case Ground::Veil: EXPECT_GT(Alpha(ground), 20); EXPECT_LT(Alpha(ground), 128); break;
        case Ground::Red:
            EXPECT_EQ(Alpha(ground), 255);
            EXPECT_GT(Red(ground), 150);
            EXPECT_LT(Green(ground), 60);
            EXPECT_LT(Blue(ground), 60);
            break;
        case Ground::Blue:
            EXPECT_EQ(Alpha(ground), 255);
            EXPECT_GT(Blue(ground), 150);
            EXPECT_LT(Red(ground), 60);
            break;
        }
        // Every used cell carries its glyph: light pixels in its middle 10 x 10 box, nearly opaque
        // unless disabled.
        const int glyphAlpha = c.ground == Ground::Disabled ? 40 : 200;
        int glyphPixels = 0;
        // The box spans the cell's middle ten columns and rows 5 to 14. For example, a 28-wide
        // cell gives columns 9 to 18.
        const int left = cell.Width() / 2 - 5;
        for (int y = 5; y < 15; ++y) {
            for (int x = left; x < left + 10; ++x) {
                const Argb p = cell.Pixel(x, y);
                if (Alpha(p) > glyphAlpha && Red(p) > 200 && Green(p) > 200 && Blue(p) > 200) ++glyphPixels;
            }
        }
        // At least six light pixels above the alpha threshold: 200 normally and 40 for a disabled
        // cell.
        EXPECT_GE(glyphPixels, 6);
    }
}

TEST_F(WindowArtworkTest, UnusedStyle0CellsAreEmptyAndDisabledCellsFaint) {
    ImageStrip strip;
    ASSERT_EQ(strip.Load(ToBytes(embedded::TitleStripStyle0()), 0x7F007F), 30);
    // The highest alpha anywhere in the cell, which is 0 for a cell with nothing drawn.
    auto maxAlpha = [&](int index) {
        const DecodedPicture cell(strip.GetBytes(index));
        int most = 0;
        for (int y = 0; y < cell.Height(); ++y) {
            for (int x = 0; x < cell.Width(); ++x) most = std::max(most, Alpha(cell.Pixel(x, y)));
        }
        return most;
    };
    for (int unused : {1, 2, 3, 4, 5, 10}) EXPECT_EQ(maxAlpha(unused), 0) << unused;
    // Each normal cell is followed by two more looks and then, three cells on, its disabled look.
    // That disabled look must be faint, with its highest alpha between 40 and 128.
    for (int normal : {6, 11, 15, 19, 23, 27}) {
        SCOPED_TRACE(normal);
        EXPECT_EQ(maxAlpha(normal), 255);
        EXPECT_LT(maxAlpha(normal + 3), 128);  // its disabled look
        EXPECT_GT(maxAlpha(normal + 3), 40);
    }
}

TEST_F(WindowArtworkTest, LightLineRowsAndAlphaProfile) {
    const Bytes bytes = ToBytes(embedded::LightLineImage());
    const auto header = ReadPngHeader(bytes);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->colourType, 6);
    const DecodedPicture line(bytes);
    ASSERT_EQ(line.Width(), 481);
    ASSERT_EQ(line.Height(), 7);
    for (int x = 0; x < 481; ++x) {
        // The first and last rows of the light line are fully transparent.
        ASSERT_EQ(Alpha(line.Pixel(x, 0)), 0) << x;
        ASSERT_EQ(Alpha(line.Pixel(x, 6)), 0) << x;
    }
    struct Row {
        int y;
        std::uint32_t rgb;
        int peak;
    };
    // The colour and peak alpha of each inner row.
    const Row rows[] = {{1, 0xF5F5F5, 133}, {2, 0xFFFFFF, 255}, {3, 0xCDCDCD, 159}, {4, 0x000000, 41}, {5, 0x000000, 10}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.y);
        EXPECT_EQ(Alpha(line.Pixel(0, r.y)), 0);
        EXPECT_EQ(Alpha(line.Pixel(480, r.y)), 0);
        for (int x = 107; x <= 364; ++x) {
            // Columns 107 to 364 hold the peak unchanged, so the whole pixel is the peak alpha
            // shifted into the top byte over the row's colour.
            ASSERT_EQ(line.Pixel(x, r.y), static_cast<Argb>(r.peak) << 24 | r.rgb) << x;
        }
        // Linear fall-off to both ends, never above the peak.
        for (int x = 1; x < 107; ++x) {
            // The left ramp rises from 0 at column 0. For example, row 2 (peak 255) at column 53
            // is about 255 × 53 / 107 ≈ 126.
            ASSERT_NEAR(Alpha(line.Pixel(x, r.y)), r.peak * x / 107.0, 1.0) << x;
        }
        for (int x = 365; x < 480; ++x) {
            // The right ramp falls over 116 columns to 0 at column 480. For example, row 2 at
            // column 422 is about 255 × 58 / 116 ≈ 128.
            ASSERT_NEAR(Alpha(line.Pixel(x, r.y)), r.peak * (480 - x) / 116.0, 1.0) << x;
        }
        EXPECT_EQ(Rgb(line.Pixel(200, r.y)), r.rgb);
    }
}

}  // namespace
