/*
 * Checks the menu geometry helpers, mostly on the fixture's eleven-item tray menu. It covers item
 * rectangles and hit testing around the two separators, the rounded body and the strip, separator
 * lines, and where marks, icons, text and sub-menu arrows go. It also checks which mark and text
 * colour an item gets. The two placement tests need no menu model and work only from a point or a
 * window, a size and a work area. Most expected numbers follow from the tray menu's 120-pixel
 * width, its 22-pixel items and its 10-pixel separators.
 */
#include "toolkit/controls/menu/menu_geometry.h"

#include <gtest/gtest.h>

#include "embedded/control_artwork.h"
#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/controls/menu/menu_fixture.h"
#include "toolkit/controls/base/glyph_images.h"

using namespace toolkit;
using drawing::RectF;

namespace {

// A handle value given to an item as its sub-menu, so that the layout makes room for the arrow.
const HWND kSubmenu = reinterpret_cast<HWND>(std::intptr_t{0x5150});

void ExpectRect(const RectF& actual, float x, float y, float width, float height) {
    EXPECT_FLOAT_EQ(actual.X, x);
    EXPECT_FLOAT_EQ(actual.Y, y);
    EXPECT_FLOAT_EQ(actual.Width, width);
    EXPECT_FLOAT_EQ(actual.Height, height);
}

// Decodes the picture bytes, so the expected positions rest on the real glyph sizes.
SIZE PictureSize(const drawing::Bytes& png) {
    const DecodedPicture picture(png);
    return SIZE{picture.Width(), picture.Height()};
}

class TrayMenuGeometryTest : public MenuModelTest {
protected:
    void SetUp() override {
        MenuModelTest::SetUp();
        BuildTrayMenu(tray);
    }
    MenuModel tray;
};

TEST_F(TrayMenuGeometryTest, ItemRectangles) {
    // Items are 22 high and the separators (items 5 and 10) are 10 high, starting at y 5. For
    // example, item 5 spans 93..103 and item 6 starts at 103, because each bottom is the next
    // item's top.
    const int tops[] = {5, 27, 49, 71, 93, 103, 125, 147, 169, 191, 201};
    const int bottoms[] = {27, 49, 71, 93, 103, 125, 147, 169, 191, 201, 223};
    ASSERT_EQ(tray.GetItemCount(), 11);
    // 223, the last bottom, plus a 5-pixel margin below it.
    EXPECT_EQ(tray.Height(), 228);
    for (int i = 1; i <= 11; ++i) {
        SCOPED_TRACE(i);
        const RECT r = tray.GetItemRect(i);
        EXPECT_EQ(r.left, 5);
        EXPECT_EQ(r.right, 115);
        EXPECT_EQ(r.top, tops[i - 1]);
        EXPECT_EQ(r.bottom, bottoms[i - 1]);
    }
}

TEST_F(TrayMenuGeometryTest, SeparatorsAreNeverHit) {
    struct Case {
        int y, hit;
    };
    // A shared edge goes to the item above, so y 93 is item 4. A separator is never hit, so its
    // lower edge at 103 goes to item 6 and y 94..102 give 0. The same holds for 191..201 around
    // the second separator, and 224 lies below item 11.
    const Case cases[] = {{93, 4}, {94, 0}, {98, 0}, {102, 0}, {103, 6},
                          {191, 9}, {192, 0}, {196, 0}, {200, 0}, {201, 11}, {223, 11}, {224, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(tray.HitTest(60, c.y), c.hit);
        // At x -1, outside every item, HitTestEnabled still answers with the row's item, so both
        // calls agree for every y here.
        EXPECT_EQ(tray.HitTestEnabled(-1, c.y), c.hit);
    }
}

TEST_F(TrayMenuGeometryTest, BodyAndStrip) {
    const MenuBodyShape body = MenuBody(tray, 120, 228);
    // The body is inset by 2 from the 120 by 228 window, with a default corner radius of 8.
    ExpectRect(body.bounds, 2, 2, 115, 223);
    EXPECT_FLOAT_EQ(body.radius, 8);
    // The strip covers the pixel columns 4..29 and the rows inside the border.
    ExpectRect(MenuStripRect(tray, 228), 4, 4, 26, 220);

    // Zero and negative corner radii both give a square corner.
    tray.SetLook({.cornerRadius = 0});
    EXPECT_FLOAT_EQ(MenuBody(tray, 120, 228).radius, 0);
    tray.SetLook({.cornerRadius = -3});
    EXPECT_FLOAT_EQ(MenuBody(tray, 120, 228).radius, 0);
}

TEST_F(TrayMenuGeometryTest, SeparatorLines) {
    for (int index : {5, 10}) {
        SCOPED_TRACE(index);
        const auto line = SeparatorLine(tray, index);
        ASSERT_TRUE(line.has_value());
        const float top = static_cast<float>(tray.GetItemRect(index).top);
        // The line lies 4 pixels below the separator's top and runs from x 32, where item text
        // starts, to x 113.
        EXPECT_FLOAT_EQ(line->from.Y, top + 4);
        EXPECT_FLOAT_EQ(line->to.Y, top + 4);
        EXPECT_FLOAT_EQ(line->from.X, 32);
        EXPECT_FLOAT_EQ(line->to.X, 113);
    }
    // Item 1 is not a separator and 12 is past the count, so neither gets a line.
    EXPECT_FALSE(SeparatorLine(tray, 1).has_value());
    EXPECT_FALSE(SeparatorLine(tray, 12).has_value());
}

TEST_F(TrayMenuGeometryTest, MarksAreCentredInTheStrip) {
    const SIZE tick = PictureSize(tray.TickGlyph());
    const SIZE dot = PictureSize(drawing::Bytes(embedded::RadioDot().begin(), embedded::RadioDot().end()));
    ASSERT_EQ(tick.cx, 13);
    ASSERT_EQ(tick.cy, 12);
    ASSERT_EQ(dot.cx, 14);
    ASSERT_EQ(dot.cy, 14);

    // Item 1 spans y 5..27 and the strip x 4..29: the tick covers 11..23 x 10..21, the dot
    // 11..24 x 9..22 (its disc 14..21 x 12..19).
    const POINT t = MarkPosition(tray, 1, tick.cx, tick.cy);
    EXPECT_EQ(t.x, 11);
    // Centred vertically in item 1: 5 + (22 - 12) / 2 = 10 for the tick and 5 + (22 - 14) / 2 = 9
    // for the dot.
    EXPECT_EQ(t.y, 10);
    const POINT d = MarkPosition(tray, 1, dot.cx, dot.cy);
    EXPECT_EQ(d.x, 11);
    EXPECT_EQ(d.y, 9);
    // On item 6 (below the first separator) the marks move with the item.
    EXPECT_EQ(MarkPosition(tray, 6, tick.cx, tick.cy).y, 103 + 5);

    // Marks wider than the strip: truncated towards zero as a whole.
    EXPECT_EQ(MarkPosition(tray, 1, 27, 22).x, 4);

    ExpectRect(IconRect(tray, 1), 7.5f, 7.5f, 17, 17);
}

TEST_F(TrayMenuGeometryTest, TextFillAndArrow) {
    // Text starts at x 32, one pixel below the item's top, and is 84 wide. The hot fill is the
    // item rectangle, 110 by 22, and the clear rectangle is one pixel wider and taller.
    ExpectRect(ItemTextRect(tray, 1, 0), 32, 6, 84, 22);
    ExpectRect(ItemHotRect(tray, 1), 5, 5, 110, 22);
    ExpectRect(ItemClearRect(tray, 1), 5, 5, 111, 23);

    // An item with a sub-menu: the arrow (7 x 5, turned to 5 x 7) 5 pixels from the right edge,
    // the text 5 + 10 pixels shorter.
    const SIZE arrow = PictureSize(MakeArrowGlyph());
    ASSERT_EQ(arrow.cx, 7);
    ASSERT_EQ(arrow.cy, 5);
    tray.InsertItem({.position = 1, .text = "more", .submenu = kSubmenu});
    // The arrow's height and width are passed swapped because the glyph is drawn turned.
    const POINT at = SubmenuArrowPosition(tray, 1, arrow.cy, arrow.cx);
    // 115 - 5 - 5: the arrow's turned width of 5 and a 5-pixel gap from the item's right edge.
    EXPECT_EQ(at.x, 105);
    EXPECT_EQ(at.y, 12);  // 5 + 7.5 truncated
    // 84 - 15 = 69. Item 2, the old first item pushed down by the insertion, keeps the full width
    // because it has no sub-menu.
    ExpectRect(ItemTextRect(tray, 1, arrow.cy), 32, 6, 69, 22);
    ExpectRect(ItemTextRect(tray, 2, arrow.cy), 32, 28, 84, 22);

    // Index 0 and an index past the count give empty rectangles.
    ExpectRect(ItemTextRect(tray, 0, 5), 0, 0, 0, 0);
    ExpectRect(ItemHotRect(tray, 99), 0, 0, 0, 0);
}

TEST_F(MenuModelTest, MarkChoice) {
    // A tick outranks an icon index, and a radio item shows its dot only while it is ticked.
    menu.InsertItem({.text = "tick", .iconIndex = 1, .ticked = true});
    menu.InsertItem({.text = "dot", .radio = true, .ticked = true});
    menu.InsertItem({.text = "radio, not ticked", .radio = true});
    menu.InsertItem({.text = "icon", .iconIndex = 2});
    menu.InsertItem({.text = "no icon", .iconIndex = -1});
    const MenuMark marks[] = {MenuMark::Tick, MenuMark::RadioDot, MenuMark::None, MenuMark::Icon, MenuMark::None};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(ItemMark(menu, i), marks[i - 1]) << i;
    EXPECT_EQ(ItemMark(menu, 6), MenuMark::None);
}

TEST_F(MenuModelTest, TextColours) {
    menu.SetLook({.hotTextColour = 0x00FF00});
    Add("a");
    menu.InsertItem({.text = "disabled", .disabled = true});
    Add("c");
    menu.SetItemFont(1, {.textColour = 0x0000FF});
    menu.SetItemFont(2, {.textColour = 0x0000FF});
    // The second number is 254 for enabled items and 240 for the disabled one. A disabled item is
    // drawn grey 0x606060 whatever its own text colour is.
    EXPECT_EQ(ItemTextColour(menu, 1), (MenuTextColour{0x0000FF, 254}));
    EXPECT_EQ(ItemTextColour(menu, 2), (MenuTextColour{0x606060, 240}));
    EXPECT_EQ(ItemTextColour(menu, 3), (MenuTextColour{0, 254}));
    menu.OnMouseMove(60, RowY(1));
    // Once hot, the item takes the look's hot text colour instead of its own.
    EXPECT_EQ(ItemTextColour(menu, 1), (MenuTextColour{0x00FF00, 254}));
}

// ---- Placement --------------------------------------------------------------------------------------

TEST(MenuPlacementTest, PopupFlipsAtTheRightAndBottomOfTheWorkArea) {
    const RECT work{0, 0, 1024, 768};
    const SIZE menu{120, 228};
    struct Case {
        const char* name;
        POINT at;
        POINT expected;
    };
    // With a 1024 by 768 work area and a 120 by 228 menu, a coordinate stays while x + 120 <= 1024
    // or y + 228 <= 768. Otherwise it becomes the point minus the size, for example 905 - 120 =
    // 785 and 541 - 228 = 313.
    const Case cases[] = {
        {"room on both sides", {100, 100}, {100, 100}},
        {"10 from the right edge", {1014, 100}, {894, 100}},
        {"just fits on the right", {904, 100}, {904, 100}},
        {"one pixel too far right", {905, 100}, {785, 100}},
        {"just fits at the bottom", {100, 540}, {100, 540}},
        {"one pixel too low", {100, 541}, {100, 313}},
        {"the bottom-right corner", {1020, 760}, {900, 532}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const POINT p = MenuPopupPosition(c.at, menu, work);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
    // The left and top edges are not tested: a point left of a work area stays.
    const POINT left = MenuPopupPosition({50, 740}, menu, RECT{100, 0, 1024, 728});
    EXPECT_EQ(left.x, 50);
    // 740 + 228 passes the bottom at 728, so y = 740 - 228 = 512.
    EXPECT_EQ(left.y, 512);
}

TEST(MenuPlacementTest, SubmenusOpenBesideTheirItem) {
    const RECT work{0, 0, 1024, 768};
    const SIZE submenu{100, 54};
    struct Case {
        const char* name;
        RECT menuWindow;
        RECT item;
        POINT expected;
    };
    // x is the window's left plus the item's right (300 + 115 = 415), and y is its top plus the
    // item's top minus the 2 passed in (200 + 27 - 2 = 225). Without room on the right, x is 850 +
    // 5 - 100 = 755. Near the bottom, the sub-menu's bottom is lined up instead: 520 + 223 + 2 -
    // 54 = 691.
    const Case cases[] = {
        {"right of the item, level with it", {300, 200, 420, 428}, {5, 27, 115, 49}, {415, 225}},
        {"exactly enough room on the right", {804, 200, 924, 428}, {5, 27, 115, 49}, {919, 225}},
        {"no room on the right", {850, 200, 970, 428}, {5, 27, 115, 49}, {755, 225}},
        {"bottom-aligned near the bottom", {300, 520, 420, 748}, {5, 201, 115, 223}, {415, 691}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const POINT p = SubmenuPosition(c.menuWindow, submenu, c.item, 2, work);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

}  // namespace
