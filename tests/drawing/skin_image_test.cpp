/*
 * Tests SkinImage on pictures made by MarkedPicture, whose every pixel encodes its own position,
 * so a drawn pixel shows which source pixel it came from. NineGridAnalysis pins how marks on row 1
 * and column 1 cut a state picture into nine cells. The load, margin and clear tests check what
 * each call keeps or resets across the four states. The drawing tests render onto a 200 x 100
 * surface and compare every pixel. The last two tests use a draw hook and the decoded image cache
 * to check which operations a drawing issues and that cached decoding draws the same pixels.
 */
#include "drawing/skin_image.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "drawing/decoded_image_cache.h"
#include "tests/drawing/drawing_surface.h"
#include "tests/drawing/gdiplus_fixture.h"
#include "tests/drawing/picture_bytes.h"

using drawing::Argb;
using drawing::Bytes;
using drawing::RectF;
using drawing::SkinImage;

namespace {

// The marker colour; the analysis tests show it counts only on row 1 (horizontal cuts) and on
// column 1 (vertical cuts).
constexpr Argb kMark = 0xFFFF00FF;

// Opaque pixel that tells where in the picture it came from.
Argb SourceColour(int x, int y) { return 0xFF000000u | Argb(x * 10) << 16 | Argb(y * 20) << 8 | 0x80; }

// A picture whose pixels tell their position, with magenta marks at the given points.
Bytes MarkedPicture(int width, int height, const std::vector<std::pair<int, int>>& marks) {
    // A mark replaces the position colour only at its exact point, and listing a point twice
    // changes nothing.
    return MakePicture(width, height, [&](int x, int y) {
        for (auto [mx, my] : marks) {
            if (mx == x && my == y) return kMark;
        }
        // For the sizes used here (width at most 20, height at most 10) the channels stay under
        // 256: x 19 gives red 190 and y 9 gives green 180, so no value spills into the next
        // channel.
        return SourceColour(x, y);
    });
}

using Cells = std::array<RectF, 9>;

// The GdiplusTest base fixture is shared by every test in this file, including SkinDrawingTest.
class SkinImageTest : public GdiplusTest {};

// Cell order, read from the both-axes case: 0 top-left, 1 bottom-left, 2 top-right, 3
// bottom-right, 4 left edge, 5 top edge, 6 right edge, 7 bottom edge, 8 centre. With marks at 5
// and 14 on a width of 20, the left corner is 5 - 1 = 4 wide, the fill runs from 6 with width 14 -
// 6 = 8, and the right corner starts at 15 with width 20 - 15 = 5. Rows cut at 3 and 7 work the
// same way: 2, then 3 rows from 4, then 2 rows from 8.
TEST_F(SkinImageTest, NineGridAnalysis) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> marks;
        int noGrid;
        Cells cells;
    };
    // A default RectF stands for a cell that the expected result leaves empty.
    const RectF zero;
    const Case cases[] = {
        {"marks at 5 and 14 on row 1", {{5, 1}, {14, 1}}, 0,
         {RectF(0, 0, 4, 10), zero, RectF(15, 0, 5, 10), zero, zero, RectF(6, 0, 8, 10), zero, zero, zero}},
        {"a third mark at 3 is never looked at", {{3, 1}, {5, 1}, {14, 1}}, 0,
         {RectF(0, 0, 4, 10), zero, RectF(15, 0, 5, 10), zero, zero, RectF(6, 0, 8, 10), zero, zero, zero}},
        {"a single mark right of the middle", {{14, 1}}, 0,
         {RectF(0, 0, 13, 10), zero, RectF(15, 0, 5, 10), zero, zero, zero, zero, zero, zero}},
        {"two marks left of the middle", {{3, 1}, {7, 1}}, 0,
         {RectF(0, 0, 2, 10), zero, RectF(8, 0, 12, 10), zero, zero, RectF(4, 0, 3, 10), zero, zero, zero}},
        {"a mark at (1, 1) marks both axes", {{1, 1}}, 0,
         {RectF(0, 0, 0, 0), RectF(0, 2, 0, 8), RectF(2, 0, 18, 0), RectF(2, 2, 18, 8), zero, zero, zero, zero,
          zero}},
        {"both axes with two marks", {{5, 1}, {14, 1}, {1, 3}, {1, 7}}, 0,
         {RectF(0, 0, 4, 2), RectF(0, 8, 4, 2), RectF(15, 0, 5, 2), RectF(15, 8, 5, 2), RectF(0, 4, 4, 3),
          RectF(6, 0, 8, 2), RectF(15, 4, 5, 3), RectF(6, 8, 8, 2), RectF(6, 4, 8, 3)}},
        {"only the vertical axis", {{1, 3}, {1, 7}}, 0,
         {RectF(0, 0, 20, 2), RectF(0, 8, 20, 2), zero, RectF(0, 8, -1, 2), RectF(0, 4, 20, 3), zero, zero, zero,
          zero}},
        {"marks in row 0 and column 0 are never seen", {{5, 0}, {14, 0}, {0, 3}, {0, 7}}, 1, {}},
        {"no marks", {}, 1, {}},
    };
    // The expectations record the current outcome of each case, including the zero and negative
    // sizes in the single-mark-on-both-axes and vertical-only cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinImage skin;
        drawing::SkinStateRecord state;
        const Bytes picture = MarkedPicture(20, 10, c.marks);
        // The result packs the height in the high 16 bits and the width in the low 16: 10 << 16 |
        // 20 = 655380. The record keeps the picture bytes unchanged.
        EXPECT_EQ(skin.AnalyseNineGrid(picture, state), 10 << 16 | 20);
        EXPECT_EQ(state.noGrid, c.noGrid);
        EXPECT_EQ(state.image, picture);
        ASSERT_EQ(state.cells.size(), 9u);
        for (int n = 0; n < 9; ++n) {
            SCOPED_TRACE(n);
            EXPECT_TRUE(state.cells[n].Equals(c.cells[n]))
                << state.cells[n].X << "," << state.cells[n].Y << "," << state.cells[n].Width << ","
                << state.cells[n].Height;
        }
    }
    SkinImage skin;
    drawing::SkinStateRecord state;
    // Five bytes that do not decode as a picture give a result of 0 and no grid.
    EXPECT_EQ(skin.AnalyseNineGrid({1, 2, 3, 4, 5}, state), 0);
    EXPECT_EQ(state.noGrid, 1);
}

// One picture fills all four states, and with nothing else given the corner size reads 10 and the
// inset 3.
TEST_F(SkinImageTest, LoadFillsTheFourStates) {
    SkinImage skin;
    EXPECT_FALSE(skin.IsLoaded());
    const Bytes picture = MarkedPicture(20, 10, {{5, 1}, {14, 1}});
    ASSERT_TRUE(skin.Load(picture));
    EXPECT_TRUE(skin.IsLoaded());
    EXPECT_EQ(skin.GetCornerSize(), 10);
    EXPECT_EQ(skin.GetInset(), 3);
    for (int s = 0; s < SkinImage::kStates; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(skin.GetSize(s).cx, 20);
        EXPECT_EQ(skin.GetSize(s).cy, 10);
        EXPECT_EQ(skin.GetState(s).image, picture);
        ASSERT_EQ(skin.GetState(s).cells.size(), 9u);
        EXPECT_TRUE(skin.GetState(s).cells[2].Equals(RectF(15, 0, 5, 10)));
    }

    // A state picture that does not decode: size 0, no grid; the load still succeeds.
    const Bytes other = MarkedPicture(8, 6, {});
    // The arguments after the four pictures are corner size, inset, draw mode, margins and margin
    // rectangle. State 1 is an 8 x 6 picture without marks, so it has no grid. State 2 does not
    // decode, so its size is 0. State 3 is nullopt and takes state 0's picture, giving width 20.
    ASSERT_TRUE(skin.Load(picture, other, Bytes{9, 9, 9}, std::nullopt, 4, 7, 1, {1, 2, 3, 4}, RectF(1, 2, 3, 4)));
    EXPECT_EQ(skin.GetCornerSize(), 4);
    EXPECT_EQ(skin.GetInset(), 7);
    EXPECT_EQ(skin.GetSize1().cx, 8);
    EXPECT_EQ(skin.GetState(1).noGrid, 1);
    EXPECT_EQ(skin.GetSize2().cx, 0);
    EXPECT_EQ(skin.GetState(2).noGrid, 1);
    EXPECT_EQ(skin.GetSize3().cx, 20);
    for (int s = 0; s < SkinImage::kStates; ++s) {
        EXPECT_EQ(skin.GetState(s).drawMode, 1);
        EXPECT_EQ(skin.GetState(s).margins, (drawing::SkinMargins{1, 2, 3, 4}));
        EXPECT_TRUE(skin.GetState(s).marginRect.Equals(RectF(1, 2, 3, 4)));
    }

    // Failed loads leave the skin not loaded with empty states.
    for (const Bytes& bad : {Bytes{}, Bytes{1, 2, 3}}) {
        EXPECT_FALSE(skin.Load(bad));
        EXPECT_FALSE(skin.IsLoaded());
        EXPECT_EQ(skin.GetSize0().cx, 0);
        EXPECT_TRUE(skin.GetState(3).image.empty());
    }
}

// Only margins {1, 1, 1, 1} are given at load, and only state 0 has a picture with a mark.
TEST_F(SkinImageTest, MarginsTextAndClear) {
    SkinImage skin;
    skin.Load(MarkedPicture(20, 10, {{5, 1}}), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
              1, {1, 1, 1, 1});
    // The setting form of StateMargins returns the margins now stored for that state.
    EXPECT_EQ(skin.StateMargins(2, drawing::SkinMargins{5, 6, 7, 8}), (drawing::SkinMargins{5, 6, 7, 8}));
    EXPECT_EQ(skin.StateMargins(2), (drawing::SkinMargins{5, 6, 7, 8}));
    // Another state number stores nothing and answers with state 0's margins.
    EXPECT_EQ(skin.StateMargins(7, drawing::SkinMargins{9, 9, 9, 9}), (drawing::SkinMargins{1, 1, 1, 1}));
    EXPECT_EQ(skin.StateMargins(0), (drawing::SkinMargins{1, 1, 1, 1}));
    // A state number out of range gives an empty RectF from StateMarginRect and an empty record
    // from GetState.
    EXPECT_TRUE(skin.StateMarginRect(-1, RectF(1, 1, 1, 1)).Equals(RectF()));
    for (int outside : {-1, 4, 1000}) {
        EXPECT_TRUE(skin.GetState(outside).image.empty()) << outside;
        EXPECT_TRUE(skin.GetState(outside).cells.empty()) << outside;
    }
    // SetMarginsAll writes the same margins and rectangle into every state, so state 3 reads back
    // the rectangle.
    skin.SetMarginsAll({2, 2, 2, 2}, RectF(0, 0, 9, 9));
    EXPECT_TRUE(skin.StateMarginRect(3).Equals(RectF(0, 0, 9, 9)));
    EXPECT_EQ(skin.Text("边框"), "边框");
    EXPECT_EQ(skin.Text(), "边框");

    // The copy taken before Clear keeps its cells and text, so Clear on the original does not
    // reach the copy.
    SkinImage copy(skin);
    // Clear drops the pictures, cells, corner size and loaded flag but keeps the draw mode and
    // margins.
    skin.Clear();
    EXPECT_FALSE(skin.IsLoaded());
    EXPECT_EQ(skin.GetCornerSize(), 0);
    EXPECT_TRUE(skin.GetState(0).image.empty());
    EXPECT_TRUE(skin.GetState(0).cells.empty());
    EXPECT_EQ(skin.GetState(0).drawMode, 1);  // kept
    EXPECT_EQ(skin.StateMargins(1), (drawing::SkinMargins{2, 2, 2, 2}));
    EXPECT_TRUE(copy.IsLoaded());
    EXPECT_EQ(copy.GetState(0).cells.size(), 9u);
    EXPECT_EQ(copy.Text(), "边框");
}

// Pixels drawn on a 200 x 100 surface, with what each should be.
class SkinDrawingTest : public SkinImageTest {
protected:
    // ExpectOnly treats nullopt as "untouched", which is read back as 0. It stops after five wrong
    // pixels so that one bad drawing does not flood the output.
    ImageSurface surface{200, 100};
    void ExpectOnly(const std::function<std::optional<Argb>(int, int)>& expected) {
        int wrong = 0;
        for (int y = 0; y < 100 && wrong < 5; ++y) {
            for (int x = 0; x < 200 && wrong < 5; ++x) {
                const Argb want = expected(x, y).value_or(0);
                if (surface.Pixel(x, y) == want) continue;
                ++wrong;
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << surface.Pixel(x, y)
                              << ", expected " << want;
            }
        }
    }
};

// Destination 100..159 across: cell 0 is copied to x 100..103 and cell 2 to 155..159. The 51
// columns between are tiled with the 8-wide cell 5, for example x 113 gives 6 + (113 - 104) % 8 =
// 7. Anti-aliasing is set beforehand to show that drawing leaves the mode at None.
TEST_F(SkinDrawingTest, NineGridCopiesCornersAndTilesTheEdge) {
    SkinImage skin;
    ASSERT_TRUE(skin.Load(MarkedPicture(20, 10, {{5, 1}, {14, 1}})));
    skin.SetDestRect(100, 50, 60, 10);
    surface.graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    skin.DrawState0(surface.graphics);
    EXPECT_EQ(surface.graphics.GetSmoothingMode(), Gdiplus::SmoothingModeNone);
    ExpectOnly([](int x, int y) -> std::optional<Argb> {
        if (y < 50 || y >= 60 || x < 100 || x >= 160) return std::nullopt;
        const int row = y - 50;
        if (x < 104) return SourceColour(x - 100, row);            // cell 0, 4 x 10
        if (x >= 155) return SourceColour(15 + (x - 155), row);    // cell 2, 5 x 10
        return SourceColour(6 + (x - 104) % 8, row);               // cell 5 tiled from x 104
    });
}

TEST_F(SkinDrawingTest, FullNineGridFillsEdgesAndCentre) {
    SkinImage skin;
    ASSERT_TRUE(skin.Load(MarkedPicture(20, 10, {{5, 1}, {14, 1}, {1, 3}, {1, 7}})));
    skin.SetDestRect(10, 20, 50, 30);
    skin.DrawState2(surface.graphics);
    // Source column and row of a destination column and row: corners, then tiles from the fill's corner.
    auto column = [](int x) { return x < 14 ? x - 10 : x >= 55 ? 15 + (x - 55) : 6 + (x - 14) % 8; };
    auto row = [](int y) { return y < 22 ? y - 20 : y >= 48 ? 8 + (y - 48) : 4 + (y - 22) % 3; };
    ExpectOnly([&](int x, int y) -> std::optional<Argb> {
        if (x < 10 || x >= 60 || y < 20 || y >= 50) return std::nullopt;
        return SourceColour(column(x), row(y));
    });
}

// A picture without marks ignores the 300 x 200 destination size and lands 12 x 7 at the
// destination origin.
TEST_F(SkinDrawingTest, PictureWithoutMarksIsDrawnWholeAtItsOwnSize) {
    SkinImage skin;
    ASSERT_TRUE(skin.Load(MarkedPicture(12, 7, {})));
    skin.SetDestRect(30, 40, 300, 200);
    skin.DrawState1(surface.graphics);
    ExpectOnly([](int x, int y) -> std::optional<Argb> {
        if (x < 30 || x >= 42 || y < 40 || y >= 47) return std::nullopt;
        return SourceColour(x - 30, y - 40);
    });
}

// The picture is 10 x 8 and the margin rectangle is also 10 x 8, so every part of the picture is
// copied 1:1. The fractional origin (20.7, 30.2) puts the first pixel at (20, 30).
TEST_F(SkinDrawingTest, DrawModeOneDrawsByMarginsIntoTheMarginRectangle) {
    SkinImage skin;
    // Centre and edges 1:1 too, so that every pixel is a plain copy.
    ASSERT_TRUE(skin.Load(MarkedPicture(10, 8, {}), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                          std::nullopt, 1, {2, 3, 4, 1}, RectF(20.7f, 30.2f, 10, 8)));
    skin.SetDestRect(100, 50, 60, 10);  // not used in this mode
    skin.DrawState0(surface.graphics);
    ExpectOnly([](int x, int y) -> std::optional<Argb> {
        if (x < 20 || x >= 30 || y < 30 || y >= 38) return std::nullopt;
        return SourceColour(x - 20, y - 30);
    });
}

// A 10 x 10 picture is drawn into 40 x 30 at (10, 10). The top-left corner is copied 1:1 for two
// pixels, so (11, 11) comes from (1, 1). The bottom-right corner is copied for three pixels, so
// (47, 37) comes from (7, 7) and (49, 39) from (9, 9). The stretched centre leaves ink at (30,
// 25), and nothing is drawn past x 49 or y 39.
TEST_F(SkinDrawingTest, MarginsCopyCornersAndStretchTheRest) {
    drawing::Bitmap picture;
    ASSERT_TRUE(picture.CreateFromBytes(MarkedPicture(10, 10, {})));
    SkinImage::DrawNineGridByMargins(surface.graphics, picture, 10, 10, 40, 30, {2, 2, 3, 3});
    EXPECT_EQ(surface.Pixel(10, 10), SourceColour(0, 0));
    EXPECT_EQ(surface.Pixel(11, 11), SourceColour(1, 1));
    EXPECT_EQ(surface.Pixel(47, 37), SourceColour(7, 7));
    EXPECT_EQ(surface.Pixel(49, 39), SourceColour(9, 9));
    EXPECT_TRUE(surface.Inked(30, 25));
    EXPECT_FALSE(surface.Inked(50, 25));
    EXPECT_FALSE(surface.Inked(30, 40));
}

// A skin that was never loaded, a cleared skin and an out-of-range state number each draw nothing
// at all.
TEST_F(SkinDrawingTest, NothingIsDrawnWithoutAPicture) {
    SkinImage skin;
    skin.SetDestRect(0, 0, 100, 100);
    skin.DrawState0(surface.graphics);  // never loaded
    ASSERT_TRUE(skin.Load(MarkedPicture(20, 10, {{5, 1}})));
    skin.SetDestRect(0, 0, 100, 100);
    skin.Clear();
    skin.DrawState3(surface.graphics);
    skin.DrawState(9, surface.graphics);
    ExpectOnly([](int, int) { return std::nullopt; });
}

// Load resets a destination set before it, so the picture without marks lands at (0, 0) and not at
// (100, 50).
TEST_F(SkinDrawingTest, LoadResetsTheDestination) {
    SkinImage skin;
    skin.SetDestRect(100, 50, 60, 10);
    ASSERT_TRUE(skin.Load(MarkedPicture(12, 7, {})));
    skin.DrawState0(surface.graphics);
    EXPECT_EQ(surface.Pixel(0, 0), SourceColour(0, 0));
    EXPECT_FALSE(surface.Inked(100, 50));
}

// The operation codes a draw hook is called with, block by block (each block freed as its owner must).
std::vector<std::intptr_t> g_hookCodes;
// One entry per hook call, in the same order as g_hookCodes; an empty vector means the call came
// with no block.
std::vector<std::vector<std::int32_t>> g_hookBlocks;
// The fourth argument is a global memory block of 32-bit values that the hook owns. GlobalSize / 4
// gives the value count, and the block is freed right after it is copied.
std::intptr_t WINAPI RecordCode(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t block, std::intptr_t,
                                std::intptr_t code) {
    g_hookCodes.push_back(code);
    std::vector<std::int32_t> values;
    if (block) {
        const auto* begin = reinterpret_cast<const std::int32_t*>(block);
        values.assign(begin, begin + GlobalSize(reinterpret_cast<HGLOBAL>(block)) / sizeof(std::int32_t));
        GlobalFree(reinterpret_cast<HGLOBAL>(block));
    }
    g_hookBlocks.push_back(values);
    return 0;
}

// The hook is installed to run after each operation. Copying the two corners issues no hooked
// call. The one fill rectangle, {104, 50, 51, 10}, is the same tiled edge as in
// NineGridCopiesCornersAndTilesTheEdge.
TEST_F(SkinDrawingTest, DrawHookSeesTheFillsAndTheWholePictureOnly) {
    drawing::Graphics hooked;
    ASSERT_TRUE(hooked.CreateFromImage(surface.bitmap, reinterpret_cast<std::uintptr_t>(&RecordCode), 1,
                                       drawing::kHookAfter));
    g_hookCodes.clear();
    g_hookBlocks.clear();
    SkinImage skin;
    ASSERT_TRUE(skin.Load(MarkedPicture(20, 10, {{5, 1}, {14, 1}}), MarkedPicture(12, 7, {})));
    skin.SetDestRect(100, 50, 60, 10);
    skin.DrawState0(hooked);  // two corners copied, one edge filled
    ASSERT_EQ(g_hookCodes, std::vector<std::intptr_t>{drawing::kHookFillRectangle});
    EXPECT_EQ(g_hookBlocks[0], (std::vector<std::int32_t>{104, 50, 51, 10}));
    skin.DrawState1(hooked);
    EXPECT_EQ(g_hookCodes.back(), drawing::kHookDrawImageRect);
    // Pixel (155, 50) lies in state 0's right corner, which outside the 12 x 7 that state 1 draws
    // at (100, 50). This shows that the corner copies reached the surface even though the hook
    // never saw them.
    EXPECT_TRUE(surface.Inked(155, 50));
    hooked.Delete();
}

// Each skin is drawn twice with the same bytes, so with the cache on there is one entry. With it
// off there is none.
TEST_F(SkinDrawingTest, CachedPicturesDrawTheSame) {
    const Bytes picture = MarkedPicture(20, 10, {{5, 1}, {14, 1}, {1, 3}, {1, 7}});
    auto draw = [&](ImageSurface& target) {
        SkinImage skin;
        skin.Load(picture);
        skin.SetDestRect(3, 4, 90, 70);
        skin.DrawState0(target.graphics);
        skin.DrawState0(target.graphics);
    };
    drawing::DecodedImageCache::SetEnabled(false);
    ImageSurface fresh(100, 80);
    draw(fresh);
    EXPECT_EQ(drawing::DecodedImageCache::Count(), 0u);
    drawing::DecodedImageCache::SetEnabled(true);
    ImageSurface cached(100, 80);
    draw(cached);
    EXPECT_EQ(drawing::DecodedImageCache::Count(), 1u);
    EXPECT_EQ(drawing::LastStatus, Gdiplus::Ok);
    // Cached and uncached drawing must match pixel for pixel across the whole 100 x 80 surface.
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) ASSERT_EQ(cached.Pixel(x, y), fresh.Pixel(x, y)) << x << "," << y;
    }
    // A picture that does not decode is not kept and fails as it would uncached.
    drawing::Bitmap target;
    EXPECT_FALSE(drawing::DecodedImageCache::Decode(Bytes{1, 2, 3}, target));
    EXPECT_NE(drawing::LastStatus, Gdiplus::Ok);
    EXPECT_FALSE(target.IsCreated());
    EXPECT_EQ(drawing::DecodedImageCache::Count(), 1u);
}

}  // namespace
