/*
 * Tests ImageStrip, which cuts a picture into cells at columns painted in a key colour, or at a
 * fixed cell size, and keeps each cell's bytes with its size. It can also add, remove and copy
 * cells, and join them back with key-coloured separators. MakeStrip paints test pictures through
 * MakePicture's per-pixel callback, and CellColour gives each cell its own opaque colour, so a cut
 * can be checked by its corner pixels. Cell indexes are 1-based; an out-of-range index yields
 * empty bytes, zero sizes or false. StripCellCacheTest checks that cut cells are stored in
 * DecodedImageCache as they decode.
 */
#include "drawing/image_strip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "drawing/decoded_image_cache.h"
#include "tests/drawing/gdiplus_fixture.h"
#include "tests/drawing/picture_bytes.h"

using drawing::Argb;
using drawing::Bytes;
using drawing::ImageStrip;

namespace {

constexpr Argb kMagenta = 0xFFFF00FF;

// Opaque colour of strip cell n (0-based): distinct per cell.
Argb CellColour(int n) { return 0xFF000000u | static_cast<Argb>((n + 1) * 0x203010); }

// A strip of the given width and height whose separator columns are painted in separator (full
// height); cell pixels carry the colour of their cell.
Bytes MakeStrip(int width, int height, const std::vector<int>& separators, Argb separator) {
    // Only x matters, so every separator is a full-height column.
    return MakePicture(width, height, [&](int x, int) {
        if (std::find(separators.begin(), separators.end(), x) != separators.end()) return separator;
        // The cell index is the number of separators left of x. With separators {21, 43}, x=30 has
        // one, so it belongs to cell 1.
        const int cell = static_cast<int>(std::count_if(separators.begin(), separators.end(), [x](int s) { return s < x; }));
        return CellColour(cell);
    });
}

class ImageStripTest : public GdiplusTest {};

TEST_F(ImageStripTest, LoadsTheToolkitsGlyphStrips) {
    struct Case {
        int width, height;
        std::vector<int> separators;
        COLORREF key;
        int cellWidth;
    };
    // Each case yields equal cells: 131 = 6*21 + 5 separators and 74 = 5*14 + 4 separators.
    const Case cases[] = {
        {131, 16, {21, 43, 65, 87, 109}, 0xFF00FF, 21},
        {74, 14, {14, 29, 44, 59}, 0x7F007F, 14},
    };
    for (const Case& c : cases) {
        ImageStrip strip;
        const Bytes bytes = MakeStrip(c.width, c.height, c.separators, drawing::RgbToArgb(c.key));
        const int cells = static_cast<int>(c.separators.size()) + 1;
        ASSERT_EQ(strip.Load(bytes, c.key), cells);
        EXPECT_EQ(strip.GetCount(), cells);
        EXPECT_EQ(strip.GetTotalWidth(), c.width);
        EXPECT_EQ(strip.GetTotalHeight(), c.height);
        for (int i = 1; i <= cells; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(strip.GetWidth(i), c.cellWidth);
            EXPECT_EQ(strip.GetHeight(i), c.height);
            // Both corners carry the cell's colour, showing that no separator column was kept at
            // either edge.
            const DecodedPicture cell(strip.GetBytes(i));
            EXPECT_EQ(cell.Width(), c.cellWidth);
            EXPECT_EQ(cell.Height(), c.height);
            EXPECT_EQ(cell.Pixel(0, 0), CellColour(i - 1));
            EXPECT_EQ(cell.Pixel(c.cellWidth - 1, c.height - 1), CellColour(i - 1));
        }
    }
}

TEST_F(ImageStripTest, SeparatorsAreExactKeyPixelsInRowTwo) {
    struct Case {
        const char* name;
        Argb separator;
        std::vector<int> columns;
        int count;
        int lastWidth;
    };
    // Width 20. A key at column 10 leaves cells 0..9 and 11..19, so the last is 9 wide. A key at
    // column 0 does not split, so one cell stays 20 wide. A key at column 19 leaves an empty
    // second cell of width 0. Any colour or alpha mismatch is not a key.
    const Case cases[] = {
        {"exact key", kMagenta, {10}, 2, 9},
        {"one colour bit off", 0xFFFF00FE, {10}, 1, 20},
        {"alpha below 255", 0xFEFF00FF, {10}, 1, 20},
        {"key in column 0", kMagenta, {0}, 1, 20},
        {"key in the last column", kMagenta, {19}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageStrip strip;
        ASSERT_EQ(strip.Load(MakeStrip(20, 6, c.columns, c.separator)), c.count);
        EXPECT_EQ(strip.GetWidth(c.count), c.lastWidth);
        // A cell's bytes are empty exactly when it has zero width.
        EXPECT_EQ(strip.GetBytes(c.count).empty(), c.lastWidth == 0);
    }
    // Only row 2 is examined: a key column broken in that row separates nothing.
    ImageStrip strip;
    // The key column here is broken only in row 2, so the picture stays one cell.
    const Bytes holed = MakePicture(20, 6, [](int x, int y) { return x == 10 && y != 2 ? kMagenta : CellColour(0); });
    EXPECT_EQ(strip.Load(holed), 1);
    const Bytes dotted = MakePicture(20, 6, [](int x, int y) { return x == 10 && y == 2 ? kMagenta : CellColour(0); });
    EXPECT_EQ(strip.Load(dotted), 2);
}

TEST_F(ImageStripTest, EmptyAndUndecodableBytes) {
    ImageStrip strip;
    // Empty input yields 0 from Load, Add and SplitByKeyColour alike.
    EXPECT_EQ(strip.Load({}), 0);
    EXPECT_EQ(strip.GetCount(), 0);
    EXPECT_EQ(strip.Add({}), 0);
    EXPECT_EQ(strip.SplitByKeyColour({}), 0);

    const Bytes junk = {1, 2, 3, 4, 5};
    // Undecodable bytes still give one entry, with empty bytes and zero width. Add, by contrast,
    // stores the junk bytes unchanged and gives them width 0.
    EXPECT_EQ(strip.Load(junk), 1);  // the one cell that is cut fails
    EXPECT_TRUE(strip.GetBytes(1).empty());
    EXPECT_EQ(strip.GetTotalWidth(), 0);
    EXPECT_EQ(strip.Add(junk), 2);
    EXPECT_EQ(strip.GetWidth(2), 0);
    EXPECT_EQ(strip.GetBytes(2), junk);
}

TEST_F(ImageStripTest, SplitsByCellSize) {
    // 50x10 picture coloured by 20-pixel column band plus 4 times the 4-pixel row band. Horizontal
    // cells start at x 0, 20 and 40, and vertical cells at y 0, 4 and 8, so there are three each
    // way.
    const Bytes image = MakePicture(50, 10, [](int x, int y) { return CellColour(x / 20 + 4 * (y / 4)); });
    ImageStrip strip;
    ASSERT_EQ(strip.SplitHorizontal(image, 20), 3);
    EXPECT_EQ(strip.GetTotalWidth(), 50);
    EXPECT_EQ(strip.GetTotalHeight(), 10);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(strip.GetWidth(i), 20);
    EXPECT_EQ(DecodedPicture(strip.GetBytes(2)).Pixel(0, 0), CellColour(1));
    // The third cell would span x 40..59, past the 50-pixel width, so it has no bytes but still
    // reports width 20.
    EXPECT_TRUE(strip.GetBytes(3).empty());  // reaches past the image

    ASSERT_EQ(strip.SplitVertical(image, 4), 3);
    EXPECT_EQ(strip.GetWidth(1), 50);
    EXPECT_EQ(strip.GetHeight(1), 4);
    // The second vertical cell starts at y=4, in band 0 + 4*1 = 4.
    EXPECT_EQ(DecodedPicture(strip.GetBytes(2)).Pixel(0, 0), CellColour(4));
    EXPECT_TRUE(strip.GetBytes(3).empty());

    // A cell size of zero or below cuts nothing, and a size equal to the width gives one cell.
    EXPECT_EQ(strip.SplitHorizontal(image, 0), 0);
    EXPECT_EQ(strip.SplitVertical(image, -5), 0);
    EXPECT_EQ(strip.SplitHorizontal(image, 50), 1);
}

TEST_F(ImageStripTest, MarkersCrossEachCell) {
    ImageStrip strip;
    // The third argument draws marker lines into each 20x10 cell.
    ASSERT_EQ(strip.SplitHorizontal(MakeFilledPicture(40, 10, CellColour(0)), 20, true), 2);
    const DecodedPicture cell(strip.GetBytes(1));
    EXPECT_EQ(cell.Pixel(3, 4), kMagenta);  // rows 10/2 - 1 and 10/2 + 1
    EXPECT_EQ(cell.Pixel(3, 6), kMagenta);
    EXPECT_EQ(cell.Pixel(9, 8), kMagenta);  // columns 20/2 - 1 and 20/2 + 1
    EXPECT_EQ(cell.Pixel(11, 8), kMagenta);
    // Row 5 and column 10 lie between the marker lines and keep the cell colour.
    EXPECT_EQ(cell.Pixel(3, 5), CellColour(0));
    EXPECT_EQ(cell.Pixel(10, 8), CellColour(0));
}

TEST_F(ImageStripTest, AddRemoveAndIndexBounds) {
    ImageStrip strip;
    ASSERT_EQ(strip.Load(MakeStrip(21, 5, {10}, kMagenta)), 2);
    EXPECT_EQ(strip.Add(MakeFilledPicture(7, 3, CellColour(2))), 3);
    // 21 comes from the loaded picture and 7 from the added cell. Removing cell 1 then subtracts
    // its 10, giving 18.
    EXPECT_EQ(strip.GetTotalWidth(), 28);
    EXPECT_EQ(strip.GetTotalHeight(), 5);
    EXPECT_EQ(strip.GetHeight(3), 3);

    EXPECT_TRUE(strip.Remove(1));
    EXPECT_EQ(strip.GetCount(), 2);
    EXPECT_EQ(strip.GetTotalWidth(), 18);
    EXPECT_EQ(strip.GetTotalHeight(), 0);
    EXPECT_EQ(strip.GetWidth(2), 7);  // later entries moved down

    // Index 0, negatives and anything past the count are all rejected, and Remove leaves the count
    // unchanged.
    for (int index : {0, -1, 3, 100}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(strip.GetBytes(index).empty());
        EXPECT_EQ(strip.GetWidth(index), 0);
        EXPECT_EQ(strip.GetHeight(index), 0);
        EXPECT_FALSE(strip.Remove(index));
    }
    EXPECT_EQ(strip.GetCount(), 2);
}

TEST_F(ImageStripTest, CopyOwnsItsEntries) {
    ImageStrip strip;
    strip.Load(MakeStrip(21, 5, {10}, kMagenta));
    strip.KeyColour(0x7F007F);
    // The copy keeps its own cells and key colour. Clearing the source then resets only the
    // source, back to kStripKeyColour.
    ImageStrip copy(strip);
    strip.Clear();
    EXPECT_EQ(strip.GetCount(), 0);
    EXPECT_EQ(strip.KeyColour(), drawing::kStripKeyColour);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetTotalWidth(), 21);
    EXPECT_EQ(copy.KeyColour(), 0x7F007Fu);
    EXPECT_EQ(DecodedPicture(copy.GetBytes(2)).Pixel(0, 0), CellColour(1));
}

TEST_F(ImageStripTest, JoinWritesWhatLoadCuts) {
    ImageStrip strip;
    EXPECT_TRUE(strip.Join().empty());
    EXPECT_EQ(strip.KeyColour(), 0u);  // a new strip has no key colour until Load or Clear
    strip.Clear();

    strip.Add(MakeFilledPicture(10, 4, CellColour(0)));
    strip.Add(MakeFilledPicture(5, 8, CellColour(1)));
    const DecodedPicture joined(strip.Join());
    // Join puts one separator column between images, so the width is 10 + 1 + 5 = 16 and the
    // height is the tallest image, 8.
    ASSERT_EQ(joined.Width(), 16);
    ASSERT_EQ(joined.Height(), 8);
    // Column 10 is the separator, painted in the key colour that Clear set.
    EXPECT_EQ(joined.Pixel(10, 2), kMagenta);
    EXPECT_EQ(joined.Pixel(9, 3), CellColour(0));
    EXPECT_EQ(joined.Pixel(9, 5) >> 24, 0u);  // below the lower image: transparent
    // The second image starts at x=11.
    EXPECT_EQ(joined.Pixel(11, 7), CellColour(1));

    // The six check-box cells come back as they were.
    ImageStrip glyphs;
    ASSERT_EQ(glyphs.Load(MakeStrip(131, 16, {21, 43, 65, 87, 109}, kMagenta)), 6);
    const Bytes rejoined = glyphs.Join();
    ImageStrip again;
    // Join and Load round-trip: 6*21 + 5 = 131 pixels cut back into the same six cells.
    ASSERT_EQ(again.Load(rejoined), 6);
    EXPECT_EQ(again.GetTotalWidth(), 131);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(again.GetWidth(i), 21);
        const DecodedPicture cell(again.GetBytes(i));
        EXPECT_EQ(cell.Pixel(0, 0), CellColour(i - 1));
        EXPECT_EQ(cell.Pixel(20, 15), CellColour(i - 1));
    }

    // The key colour of the strip separates the joined images.
    const Bytes keyed = drawing::JoinImages({MakeFilledPicture(3, 3, CellColour(0)), MakeFilledPicture(3, 3, CellColour(1))},
                                            0x7F007F);
    EXPECT_EQ(DecodedPicture(keyed).Pixel(3, 2), 0xFF7F007Fu);
}

TEST_F(ImageStripTest, BlankImageBytes) {
    // Every pixel of a blank image is zero, and a zero dimension gives no bytes at all.
    const DecodedPicture blank(drawing::CreateBlankImageBytes(6, 4));
    EXPECT_EQ(blank.Width(), 6);
    EXPECT_EQ(blank.Height(), 4);
    EXPECT_EQ(blank.Pixel(5, 3), 0u);
    EXPECT_TRUE(drawing::CreateBlankImageBytes(0, 4).empty());
    EXPECT_TRUE(drawing::CreateBlankImageBytes(4, 0).empty());
}

}  // namespace

// The cells a strip cuts are kept as what their bytes decode to: drawing one takes the kept
// picture, which matches decoding the bytes afresh in size, format, resolution and every pixel
// (translucent ones included). With the cache off nothing is kept.
class StripCellCacheTest : public GdiplusTest {
protected:
    // Clearing first makes Count reflect only what this test cuts.
    void SetUp() override {
        GdiplusTest::SetUp();
        drawing::DecodedImageCache::Clear();
    }
    // Re-enabling and clearing keep the disabled state and leftover entries out of later tests.
    void TearDown() override {
        drawing::DecodedImageCache::SetEnabled(true);
        drawing::DecodedImageCache::Clear();
    }
};

TEST_F(StripCellCacheTest, ACutCellIsTakenAsItsBytesDecode) {
    // 23x9 with the key at column 11 gives two 11-wide cells. Alpha varies with x and y, so
    // translucent pixels, including fully transparent ones, are compared.
    const Bytes bytes = MakePicture(23, 9, [](int x, int y) {
        if (x == 11) return kMagenta;
        return static_cast<Argb>((x * 23 + y * 7) % 256) << 24 | static_cast<Argb>(x * 10) << 16 |
               static_cast<Argb>(y * 25) << 8 | 0x40u;
    });
    ImageStrip strip;
    ASSERT_EQ(strip.Load(bytes), 2);
    EXPECT_EQ(drawing::DecodedImageCache::Count(), 2u) << "both cells kept as they were cut";
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const Bytes cell = strip.GetBytes(i);
        drawing::Bitmap kept, decoded;
        ASSERT_TRUE(drawing::DecodedImageCache::Decode(cell, kept));
        ASSERT_TRUE(decoded.CreateFromBytes(cell));
        // Decoding bytes already kept adds no entry, so the count staying at 2 shows the cached
        // picture was used.
        EXPECT_EQ(drawing::DecodedImageCache::Count(), 2u) << "taken from the cache, not decoded";
        ASSERT_EQ(kept.GetWidth(), decoded.GetWidth());
        ASSERT_EQ(kept.GetHeight(), decoded.GetHeight());
        EXPECT_EQ(kept.GetPixelFormat(), decoded.GetPixelFormat());
        EXPECT_EQ(kept.GetHorizontalResolution(), decoded.GetHorizontalResolution());
        EXPECT_EQ(kept.GetVerticalResolution(), decoded.GetVerticalResolution());
        // Mismatches are counted so that a bad cell gives one failure instead of one per pixel.
        int wrong = 0;
        for (int y = 0; y < static_cast<int>(decoded.GetHeight()); ++y) {
            for (int x = 0; x < static_cast<int>(decoded.GetWidth()); ++x) {
                wrong += kept.GetPixel(x, y) != decoded.GetPixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    // With caching off, a fresh Load of the same bytes leaves the cache reporting no entries.
    drawing::DecodedImageCache::SetEnabled(false);
    ImageStrip again;
    ASSERT_EQ(again.Load(bytes), 2);
    EXPECT_EQ(drawing::DecodedImageCache::Count(), 0u);
}
