// The list control's painters, read on its surface: border, background, the selected row's fill,
// row pictures, the clip that keeps a row off the header, icon tiles, overlay rectangles and single
// repaints that touch only their own area.
#include <gtest/gtest.h>

#include <vector>

#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/controls/list/generic_list_fixture.h"

namespace {

using namespace toolkit;
using sbtest::Near;

// These are opaque ARGB values as read from the surface. kMarker fills the surface so that
// unpainted pixels can be told from painted ones.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kListRed = 0xFFFF0000;
constexpr std::uint32_t kMarker = 0xFF123456;

// The ARGB of an opaque pixel: colour (0x00BBGGRR) at alpha over opaque white.
std::uint32_t OverWhite(int colour, int alpha) {
    // Each channel blends toward 255 by alpha, truncating: 0x22 at alpha 60 gives 255 − 221 × 60 /
    // 255 = 255 − 52 = 203.
    const auto mix = [alpha](int c) { return static_cast<std::uint32_t>(255 - (255 - c) * alpha / 255); };
    // The colour's low byte is red, so it moves to bits 16–23 of the ARGB result, and the high
    // byte, blue, moves to bits 0–7.
    return 0xFF000000u | mix(colour & 0xFF) << 16 | mix(colour >> 8 & 0xFF) << 8 | mix(colour >> 16 & 0xFF);
}

TEST_F(GenericListTest, TheBorderIsBlackThenWhite) {
    ASSERT_GT(MakeDetail({.backAlpha = 0}), 0);
    Paint();
    // Premultiplied: black at alpha 50, white at alpha 80, over a transparent background.
    EXPECT_TRUE(Near(Pixel(0, 50), 0x32000000, 3)) << std::hex << Pixel(0, 50);
    EXPECT_TRUE(Near(Pixel(199, 50), 0x32000000, 3)) << std::hex << Pixel(199, 50);
    EXPECT_TRUE(Near(Pixel(1, 50), 0x50505050, 3)) << std::hex << Pixel(1, 50);
    // The inside of a transparent list stays fully transparent.
    EXPECT_EQ(Pixel(100, 50), 0u);
}

TEST_F(GenericListTest, BlackBackgroundsAreNotQuiteBlack) {
    ASSERT_GT(MakeDetail({.backColour = 0, .backAlpha = 255}), 0);
    Paint();
    // A black background colour is stored as 1, which is red 1 in the 0x00BBGGRR form, so the
    // pixel reads 0xFF010000.
    EXPECT_EQ(Pixel(100, 70), 0xFF010000u);
    EXPECT_EQ(list_.BackColour, 1);
}

TEST_F(GenericListTest, TheSelectedRowIsFilled) {
    ASSERT_GT(MakeDetail({.height = 160, .backColour = 0xFFFFFF, .backAlpha = 255, .flatHighlight = 1}, 3), 0);
    list_.SelectItem(2);
    Paint();
    const RECT two = list_.GetItemRect(2);
    // The selected row shows 0xDDCA22 at alpha 60 over the white background, while row 3, not
    // selected, stays white.
    EXPECT_TRUE(Near(Pixel(100, (two.top + two.bottom) / 2), OverWhite(0xDDCA22, 60), 3))
        << std::hex << Pixel(100, (two.top + two.bottom) / 2);
    const RECT three = list_.GetItemRect(3);
    EXPECT_EQ(Pixel(150, (three.top + three.bottom) / 2), kWhite);

    // The hot look of a hot row, the selected look of a hot and selected one.
    list_.Item(3)->Hot = 1;
    list_.Item(2)->Hot = 1;
    Paint();
    // Row 3 is only hot and shows the colour at alpha 30. Row 2, hot and selected, keeps the
    // selected alpha of 60.
    EXPECT_TRUE(Near(Pixel(150, (three.top + three.bottom) / 2), OverWhite(0xDDCA22, 30), 3));
    EXPECT_TRUE(Near(Pixel(100, (two.top + two.bottom) / 2), OverWhite(0xDDCA22, 60), 3));
}

TEST_F(GenericListTest, ASquarePictureShrinksToTheRow) {
    ASSERT_GT(MakeDetail({.height = 160}), 0);
    list_.InsertItem(-1, {.picture = MakeFilledPicture(40, 40, kListRed), .text = "with a picture"});
    list_.InsertItem(-1, {.picture = MakeFilledPicture(40, 10, kListRed)});
    Paint();
    // In a 26-px row the 40 × 40 picture shrinks to 22 × 22, 2 px inside top and bottom and 3 px
    // in from the left. The 40 × 10 picture keeps its size.
    const RECT first = list_.Item(1)->PictureBounds;
    EXPECT_EQ(first.right - first.left, 22);
    EXPECT_EQ(first.bottom - first.top, 22);
    const RECT row = list_.GetItemRect(1);
    EXPECT_EQ(first.left, row.left + 3);
    EXPECT_EQ(first.top, row.top + 2);
    const RECT second = list_.Item(2)->PictureBounds;
    EXPECT_EQ(second.right - second.left, 40);
    EXPECT_EQ(second.bottom - second.top, 10);
    // A point inside the shrunk picture is red, so the picture is drawn and not only measured.
    EXPECT_TRUE(Near(Pixel(first.left + 10, first.top + 10), kListRed, 3));
}

TEST_F(GenericListTest, ARowUnderTheHeaderStaysOffItEvenAfterACellBackPicture) {
    ASSERT_GT(MakeDetail({.height = 120, .backColour = 0xFFFFFF, .backAlpha = 255, .flatHighlight = 1}, 10), 0);
    list_.InsertColumn({.width = 60});
    list_.SetColumnWidth(1, 100);
    for (int i = 1; i <= 10; ++i) list_.SelectItem(i);
    // Position 10 shifts rows up 9 px, so row 1 starts at 11, under the 20-px header.
    list_.VScrollBar().Position(10);
    list_.Notify(10);
    ASSERT_LT(list_.GetItemRect(1).top, 21) << "row 1 reaches under the header";
    Paint();
    // The header pixel is taken before the cell's picture exists, so any change after it shows a
    // row reaching into the header.
    const std::uint32_t header = Pixel(50, 15);
    list_.SetCellBackPicture(1, 2, MakeFilledPicture(8, 8, kListRed), 3);
    Paint();
    EXPECT_EQ(Pixel(50, 15), header) << "the row's highlight stays below the header";
    // At x 130, past column 1's 100 px, red well above green 3 px above row 1's bottom means the
    // red picture shows through the highlight.
    const std::uint32_t cell = Pixel(130, list_.GetItemRect(1).bottom - 3);
    EXPECT_GT(static_cast<int>(cell >> 16 & 0xFF), static_cast<int>(cell >> 8 & 0xFF) + 60)
        << "the cell's picture is drawn (under the highlight)";
}

TEST_F(GenericListTest, IconTilesAreDrawn) {
    ASSERT_GT(MakeTiles({.backColour = 0xFFFFFF, .backAlpha = 255}), 0);
    list_.InsertItem(-1, {.picture = MakeIcon(16, 16, kListRed)});
    Paint();
    const RECT tile = list_.GetItemRect(1);
    // Centred in the 74 x 74 tile: 29 px in.
    EXPECT_TRUE(Near(Pixel(tile.left + 29 + 8, tile.top + 29 + 8), kListRed, 3))
        << std::hex << Pixel(tile.left + 37, tile.top + 37);
    // x 20 lies left of the icon, so the background shows there.
    EXPECT_EQ(Pixel(tile.left + 20, tile.top + 37), kWhite);
}

TEST_F(GenericListTest, EveryOverlayPictureGetsItsRectangle) {
    ASSERT_GT(MakeDetail({}), 0);
    list_.AddPicture(MakeFilledPicture(10, 12, kListRed), POINT{5, 6});
    // Three bytes are not a picture, yet the list still gives them an overlay rectangle, of width
    // 0.
    list_.AddPicture(drawing::Bytes{1, 2, 3}, POINT{50, 60});
    Paint();
    ASSERT_EQ(list_.OverlayRects.size(), 2u);
    EXPECT_FLOAT_EQ(list_.OverlayRects[0].Width, 10.0f);
    EXPECT_FLOAT_EQ(list_.OverlayRects[0].Height, 12.0f);
    EXPECT_FLOAT_EQ(list_.OverlayRects[1].X, 50.0f);
    EXPECT_FLOAT_EQ(list_.OverlayRects[1].Width, 0.0f) << "a broken picture covers nothing";
    // (9, 10) lies inside the first picture, which is placed at (5, 6) and is 10 × 12.
    EXPECT_TRUE(Near(Pixel(9, 10), kListRed, 3));
    Paint();
    // A second paint rebuilds the rectangles rather than adding to them.
    EXPECT_EQ(list_.OverlayRects.size(), 2u);
}

TEST_F(GenericListTest, ASingleRepaintTouchesOnlyItsRow) {
    ASSERT_GT(MakeDetail({.height = 160, .backColour = 0xFFFFFF, .backAlpha = 255, .flatHighlight = 1}, 4), 0);
    Paint();
    const RECT two = list_.GetItemRect(2);
    const RECT three = list_.GetItemRect(3);
    // The marker covers everything painted so far, so any pixel painted afterwards shows up as a
    // change.
    sbtest::FillSurface(Surface(), RECT{0, 0, 200, 160}, kMarker);
    ASSERT_EQ(Pixel(100, (three.top + three.bottom) / 2), kMarker);
    list_.SelectItem(2);  // single selection repaints only the selected row
    // No Paint call follows, so SelectItem drew row 2's highlight by itself.
    EXPECT_TRUE(Near(Pixel(100, (two.top + two.bottom) / 2), OverWhite(0xDDCA22, 60), 3));
    EXPECT_EQ(Pixel(100, (three.top + three.bottom) / 2), kMarker);
    EXPECT_EQ(Pixel(100, 10), kMarker) << "the header is left alone";
}

TEST_F(GenericListTest, HeaderCellsShowTheirTitles) {
    ASSERT_GT(MakeDetail({.backColour = 0xFFFFFF, .backAlpha = 255}), 0);
    Paint();
    const std::uint32_t plain = Pixel(10, 10);
    // The header font's colour 0x0000FF is red in the 0x00BBGGRR form.
    list_.SetColumnHeader(1, "名称");
    list_.SetHeaderFont("宋体", 0x0000FF, 14, 1);
    Paint();
    int red = 0;
    for (int x = 2; x < 40; ++x) {
        for (int y = 2; y < 20; ++y) {
            const std::uint32_t p = Pixel(x, y);
            // A header pixel counts as title ink when it differs from the plain header and its red
            // exceeds its blue by more than 40.
            if (p != plain && (p >> 16 & 0xFF) > (p & 0xFF) + 40) ++red;
        }
    }
    EXPECT_GT(red, 5) << "the title is drawn in the header font's colour";
}

TEST_F(GenericListTest, AnElementOfARowUnderTheHeaderStaysOffIt) {
    ASSERT_GT(MakeDetail({.height = 160, .backColour = 0xFFFFFF, .backAlpha = 255}, 12), 0);
    ASSERT_GT(list_.AddElement(2, 1, {.text = "元", .width = 60, .height = 18}), 0);
    // Row 2 half under the header: its element's box reaches into the header's lines.
    list_.VScrollBar().Position(40);
    list_.Notify(list_.VScrollBar().Position());
    const RECT box = list_.GetElementBox(1, 2, 1);
    ASSERT_LT(box.top, list_.HeaderHeight) << "the element's box lies partly under the header";
    const auto header = [&] {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y <= list_.HeaderHeight; ++y) {
            for (int x = box.left; x < box.right; ++x) pixels.push_back(Pixel(x, y));
        }
        return pixels;
    };
    Paint();
    const std::vector<std::uint32_t> withElement = header();
    list_.SetElementHidden(1, 2, 1, 1);
    Paint();
    // The pixels are equal with the element shown and hidden, so no part of the element was drawn
    // over the header.
    EXPECT_EQ(withElement, header());
}

}  // namespace
