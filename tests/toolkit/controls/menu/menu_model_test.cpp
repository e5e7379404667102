/*
 * Tests the menu model's state and rules apart from drawing. It covers creating and resetting,
 * inserting and changing items, accelerator keys, ticks and radio groups, layout heights, hit
 * testing, the look and its skin, deep copies, and hot tracking with press and release. Items are
 * numbered from 1, and calls on an index outside 1..count answer 0, empty or null and change
 * nothing. Most tests use the fixture's created 120-wide menu with 22-pixel items, and each layout
 * reports its size to a handler that only the model it was set on keeps.
 */
#include "toolkit/controls/menu/menu_model.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/controls/menu/menu_fixture.h"

using namespace toolkit;

namespace {

// A stand-in sub-menu window: the model keeps the handle as a value and never uses it.
const HWND kModelSubmenu = reinterpret_cast<HWND>(std::intptr_t{0x5150});

// The item texts in order, from 1 to the count.
std::vector<std::string> Texts(const MenuModel& m) {
    std::vector<std::string> texts;
    for (int i = 1; i <= m.GetItemCount(); ++i) texts.push_back(m.GetItemText(i));
    return texts;
}

// The tick of each item, read through Item, which is non-null for every index in range.
std::vector<bool> Ticks(const MenuModel& m) {
    std::vector<bool> ticks;
    for (int i = 1; i <= m.GetItemCount(); ++i) ticks.push_back(m.Item(i)->ticked);
    return ticks;
}

// A loaded nine-grid skin with the given corner size and inset.
drawing::SkinImage LoadedSkin(int corner, int inset) {
    drawing::SkinImage skin;
    // Only the corner size and the inset are set. A failed load fails the calling test but still
    // returns the skin.
    EXPECT_TRUE(skin.Load(MakeFilledPicture(12, 12, 0xFF336699), std::nullopt, std::nullopt, std::nullopt, corner, inset));
    return skin;
}

// ---- Life cycle -----------------------------------------------------------------------------------

TEST_F(MenuModelTest, NothingIsInsertedBeforeCreate) {
    MenuModel fresh;
    EXPECT_FALSE(fresh.IsCreated());
    // Before Create, InsertItem answers 0 and adds nothing; after Create, appending answers -1.
    EXPECT_EQ(fresh.InsertItem({.text = "&Open"}), 0);
    EXPECT_EQ(fresh.GetItemCount(), 0);
}

TEST_F(MenuModelTest, CreateStoresTheDefaults) {
    MenuModel m;
    const drawing::Bytes icon = MakeFilledPicture(16, 16, 0xFF00FF00);
    drawing::ImageStrip icons;
    ASSERT_EQ(icons.Add(icon), 1);
    m.Create({.itemHeight = 30, .icons = &icons, .flat = true});
    EXPECT_TRUE(m.IsCreated());
    // 180 is the width when none is given, and 22 is the item height when Create is called again
    // without one.
    EXPECT_EQ(m.Width(), 180);
    MenuLook expected;
    expected.itemHeight = 30;
    expected.flat = true;
    // Every field that was not given keeps its default, so the look equals a default MenuLook with
    // only these two fields set.
    EXPECT_EQ(m.Look(), expected);
    EXPECT_EQ(m.Look().defaultFontName, "宋体");
    EXPECT_EQ(m.Icons().GetBytes(1), icon);
    EXPECT_EQ(DecodedPicture(m.TickGlyph()).Width(), 13);
    EXPECT_EQ(DecodedPicture(m.ArrowGlyph()).Width(), 7);

    // Creating again starts with no items and the given sizes.
    m.InsertItem({.text = "a"});
    // Creating again drops the items and the icon strip.
    m.Create({.width = 120});
    EXPECT_EQ(m.GetItemCount(), 0);
    EXPECT_EQ(m.Width(), 120);
    EXPECT_EQ(m.Look().itemHeight, 22);
    EXPECT_EQ(m.Icons().GetCount(), 0);
}

TEST_F(MenuModelTest, ResetReturnsToTheStateBeforeCreate) {
    drawing::ImageStrip icons;
    icons.Add(MakeFilledPicture(16, 16, 0xFF00FF00));
    menu.Create({.width = 120, .icons = &icons});
    const drawing::SkinImage skin = LoadedSkin(6, 4);
    menu.SetLook({.backgroundPicture = &skin});
    Add("a");
    Add("b");
    menu.OnMouseMove(50, RowY(2));
    // The hot and pressed items are set first, so Reset can be seen clearing them.
    menu.OnPress();

    menu.Reset();
    EXPECT_FALSE(menu.IsCreated());
    EXPECT_EQ(menu.GetItemCount(), 0);
    EXPECT_EQ(menu.Width(), 0);
    EXPECT_EQ(menu.Look().alpha, 0);
    EXPECT_EQ(menu.Look().itemHeight, 0);
    EXPECT_EQ(menu.Look().defaultFontName, "宋体");
    EXPECT_EQ(menu.Look().defaultFontSize, 12);
    EXPECT_EQ(menu.Icons().GetCount(), 0);
    EXPECT_FALSE(menu.BackgroundPicture().IsLoaded());
    EXPECT_EQ(menu.HotItem(), 0);
    EXPECT_EQ(menu.LastHotItem(), 0);
    EXPECT_EQ(menu.PressedItem(), 0);
    EXPECT_FALSE(menu.TickGlyph().empty());  // the glyphs stay
    EXPECT_EQ(menu.InsertItem({.text = "c"}), 0);

    menu.Create({.width = 120});
    EXPECT_EQ(menu.InsertItem({.text = "c"}), -1);
}

// ---- Items ----------------------------------------------------------------------------------------

TEST_F(MenuModelTest, InsertAppendsOrGoesBeforeAPosition) {
    struct Case {
        const char* name;
        int position;
        int result;
        std::vector<std::string> texts;
    };
    // A position of 1..count inserts before that item and returns the position. Zero, a negative
    // position or one past the count (4 with three items) appends and returns -1.
    const Case cases[] = {
        {"not given appends", 0, -1, {"a", "b", "c", "new"}},
        {"position 1 goes first", 1, 1, {"new", "a", "b", "c"}},
        {"position 3 goes before the last", 3, 3, {"a", "b", "new", "c"}},
        {"past the count appends", 4, -1, {"a", "b", "c", "new"}},
        {"below 1 appends", -2, -1, {"a", "b", "c", "new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The menu is created anew for each case, so every case starts from a, b, c.
        menu.Create({.width = 120});
        for (const char* text : {"a", "b", "c"}) EXPECT_EQ(Add(text), -1);
        EXPECT_EQ(menu.InsertItem({.position = c.position, .text = "new"}), c.result);
        EXPECT_EQ(Texts(menu), c.texts);
    }
}

TEST_F(MenuModelTest, InsertTakesTheDefaultFontAndTheGivenFlags) {
    // The flags and values are stored as given, and the font comes from the menu's defaults: size
    // 12, colour 0 and no glow.
    menu.InsertItem({.text = "x", .iconIndex = 2, .radio = true, .ticked = true, .submenu = kModelSubmenu, .disabled = true,
                     .userData = -7});
    const MenuItem* item = menu.Item(1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->fontName, "宋体");
    EXPECT_EQ(item->fontSize, 12);
    EXPECT_EQ(item->textColour, 0u);
    EXPECT_FALSE(item->effectOn);
    EXPECT_TRUE(item->radio && item->ticked && item->disabled);
    EXPECT_FALSE(item->separator || item->hidden);
    EXPECT_EQ(menu.GetItemIcon(1), 2);
    EXPECT_EQ(menu.GetItemSubmenu(1), kModelSubmenu);
    EXPECT_EQ(menu.GetItemData(1), -7);
}

TEST_F(MenuModelTest, OutOfRangeIndicesChangeNothing) {
    Add("a");
    // With one item, 0, -1, 2 and 1000 are all outside 1..1. Setters answer 0 or false, and
    // getters answer 0, an empty string, a zero rectangle or null.
    for (int index : {0, -1, 2, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(menu.DeleteItem(index), 0);
        EXPECT_EQ(menu.Checked(index, 1), 0);
        EXPECT_EQ(menu.Disabled(index, 1), 0);
        EXPECT_EQ(menu.Hidden(index, 1), 0);
        EXPECT_FALSE(menu.CheckRadioItem(index));
        EXPECT_EQ(menu.SetItem(index, "b", 3), 0);
        EXPECT_EQ(menu.SetItemData(index, 5), 0);
        EXPECT_EQ(menu.GetItemData(index), 0);
        EXPECT_EQ(menu.GetItemText(index), "");
        EXPECT_EQ(menu.GetItemIcon(index), 0);
        EXPECT_EQ(menu.GetItemAccelerator(index), "");
        const RECT r = menu.GetItemRect(index);
        EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0);
        EXPECT_FALSE(menu.SetItemFont(index, {.fontSize = 20}));
        EXPECT_EQ(menu.Item(index), nullptr);
    }
    EXPECT_EQ(menu.GetItemCount(), 1);
    EXPECT_EQ(menu.GetItemText(1), "a");
    EXPECT_EQ(menu.Item(1)->fontSize, 12);
}

TEST_F(MenuModelTest, ItemSettersAndData) {
    Add("&Old");
    // A nullopt text keeps the old text, and a successful setter answers 1.
    EXPECT_EQ(menu.SetItem(1, std::nullopt, 4), 1);
    EXPECT_EQ(menu.GetItemText(1), "&Old");
    EXPECT_EQ(menu.GetItemIcon(1), 4);
    EXPECT_EQ(menu.SetItemData(1, 99), 1);
    EXPECT_EQ(menu.GetItemData(1), 99);
    // Disabled(i, v) returns v as given, and Disabled(i) reads any nonzero value back as 1.
    EXPECT_EQ(menu.Disabled(1, 5), 5);
    EXPECT_EQ(menu.Disabled(1), 1);
    EXPECT_EQ(menu.Disabled(1, 0), 0);
    EXPECT_EQ(menu.Disabled(1), 0);
}

TEST_F(MenuModelTest, SetItemFontChangesOneItemOrAll) {
    Add("a");
    Add("b");
    // Giving an effect colour also turns the glow on.
    EXPECT_TRUE(menu.SetItemFont(2, {.fontName = "黑体", .fontSize = 16, .fontStyle = 1, .textColour = 0x0000FF,
                                     .effectColour = 0x00FF00}));
    EXPECT_EQ(menu.Item(1)->fontName, "宋体");
    const MenuItem* b = menu.Item(2);
    EXPECT_EQ(b->fontName, "黑体");
    EXPECT_EQ(b->fontSize, 16);
    EXPECT_EQ(b->fontStyle, 1);
    EXPECT_EQ(b->textColour, 0x0000FFu);
    EXPECT_TRUE(b->effectOn);
    EXPECT_EQ(b->effectColour, 0x00FF00u);

    // Without an effect colour the glow goes off and the colour stays; -1 stores it.
    EXPECT_TRUE(menu.SetItemFont(2, {.fontSize = 9}));
    EXPECT_FALSE(b->effectOn);
    EXPECT_EQ(b->effectColour, 0x00FF00u);
    EXPECT_EQ(b->fontName, "黑体");
    EXPECT_TRUE(menu.SetItemFont(2, {.effectColour = kMenuNoEffect}));
    EXPECT_FALSE(b->effectOn);

    // A nullopt index applies the change to every item.
    EXPECT_TRUE(menu.SetItemFont(std::nullopt, {.fontStyle = 2, .effectColour = 0x123456}));
    for (int i : {1, 2}) {
        EXPECT_EQ(menu.Item(i)->fontStyle, 2);
        EXPECT_TRUE(menu.Item(i)->effectOn);
    }
}

// ---- Accelerators ---------------------------------------------------------------------------------

TEST_F(MenuModelTest, TheByteAfterTheFirstAmpersandIsTheAccelerator) {
    // Only the byte after the first ampersand counts. "&&" gives "&", a trailing ampersand gives
    // nothing, and a multi-byte character gives just its first byte.
    const std::pair<std::string, std::string> cases[] = {
        {"E&xit", "x"},      {"&Open", "O"},  {"a&b&c", "b"}, {"ends in &", ""},  {"no ampersand", ""},
        {"", ""},            {"&&", "&"},     {"&1", "1"},    {"&中文", "\xD6"},  // only the lead byte
    };
    for (const auto& [text, accelerator] : cases) {
        SCOPED_TRACE(text);
        menu.Create({.width = 120});
        Add(text);
        EXPECT_EQ(menu.GetItemAccelerator(1), accelerator);
    }
}

TEST_F(MenuModelTest, KeysChooseTheFirstEnabledVisibleItem) {
    // 1 &Open   2 E&xit   3 &Save (disabled)   4 &Quit (separator)   5 &Hide (hidden)
    // 6 &中文   7 &Delete   8 &Done   9 euro sign (single byte 0x80)   10 &Save
    Add("&Open");
    Add("E&xit");
    menu.InsertItem({.text = "&Save", .disabled = true});
    menu.InsertItem({.text = "&Quit", .separator = true});
    menu.InsertItem({.text = "&Hide", .hidden = true});
    Add("&中文");
    Add("&Delete");
    Add("&Done");
    Add("&\x80");
    Add("&Save");
    // Keys are compared as whole numbers, so a value above one byte, such as 0x100 + 'O', never
    // matches.
    const std::pair<std::uintptr_t, int> cases[] = {
        {'O', 1},
        {'X', 0},   // letters come as capitals: a small x is never chosen
        {'x', 2},   // (no key sends it, but the comparison is exact)
        {'S', 10},  // the disabled Save is skipped
        {'Q', 0},   // separators are skipped
        {'H', 0},   // hidden items are skipped
        {0xD6, 0},  // a key code equal to a lead byte chooses nothing
        {'D', 7},   // the first of two
        {0x80, 9},  // a single-byte character of 0x80 and above is compared
        {0, 0},
        {0x100 + 'O', 0},
    };
    for (const auto& [key, item] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(menu.AcceleratorItem(key), item);
    }
}

TEST_F(MenuModelTest, ADisabledItemIsNotChosenByItsKey) {
    Add("&Alpha");
    EXPECT_EQ(menu.AcceleratorItem('A'), 1);
    // Disabling the item is enough to change the answer.
    menu.Disabled(1, 1);
    EXPECT_EQ(menu.AcceleratorItem('A'), 0);
}

TEST_F(MenuModelTest, SetItemTakesTheNewTextsAccelerator) {
    Add("&X-ray");
    // New text brings its own accelerator, so the old key stops matching.
    EXPECT_EQ(menu.SetItem(1, "&Yes"), 1);
    EXPECT_EQ(menu.GetItemAccelerator(1), "Y");
    EXPECT_EQ(menu.AcceleratorItem('Y'), 1);
    EXPECT_EQ(menu.AcceleratorItem('X'), 0);
    menu.SetItem(1, "none");
    EXPECT_EQ(menu.GetItemAccelerator(1), "");
    EXPECT_EQ(menu.AcceleratorItem('Y'), 0);
}

// ---- Marks and radio groups -------------------------------------------------------------------------

TEST_F(MenuModelTest, CheckRadioItemStaysInsideItsGroup) {
    // [radio A, radio B, separator, radio C]: B ticked, A unticked, C left alone.
    menu.InsertItem({.text = "A", .radio = true, .ticked = true});
    menu.InsertItem({.text = "B", .radio = true});
    AddSeparator();
    menu.InsertItem({.text = "C", .radio = true, .ticked = true});
    EXPECT_TRUE(menu.CheckRadioItem(2));
    EXPECT_EQ(Ticks(menu), (std::vector<bool>{false, true, false, true}));
    // Checking C, which is already ticked and alone in its group, still answers true and changes
    // nothing.
    EXPECT_TRUE(menu.CheckRadioItem(4));
    EXPECT_EQ(Ticks(menu), (std::vector<bool>{false, true, false, true}));
}

TEST_F(MenuModelTest, OrdinaryItemsNeitherEndAGroupNorChange) {
    // [radio A, ordinary N (ticked), radio B, ordinary M]: checking M ticks it and unticks A and B.
    menu.InsertItem({.text = "A", .radio = true, .ticked = true});
    menu.InsertItem({.text = "N", .ticked = true});
    menu.InsertItem({.text = "B", .radio = true, .ticked = true});
    Add("M");
    menu.CheckRadioItem(4);
    EXPECT_EQ(Ticks(menu), (std::vector<bool>{false, true, false, true}));
}

TEST_F(MenuModelTest, CheckedSetsAndReadsTheTick) {
    menu.InsertItem({.text = "A", .radio = true, .ticked = true});
    menu.InsertItem({.text = "B", .radio = true});
    menu.InsertItem({.text = "C", .radio = true});
    Add("plain");

    EXPECT_EQ(menu.Checked(2, 1), 1);  // a radio item: the group rule
    EXPECT_EQ(Ticks(menu), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(menu.Checked(2, 0), 0);  // unticks it, the rest stays
    EXPECT_EQ(Ticks(menu), (std::vector<bool>{false, false, false, false}));
    // Any nonzero value ticks the item and is returned as given.
    EXPECT_EQ(menu.Checked(3, 5), 5);
    EXPECT_EQ(Ticks(menu), (std::vector<bool>{false, false, true, false}));

    EXPECT_EQ(menu.Checked(4, 1), 1);  // an ordinary item takes the value
    EXPECT_EQ(menu.Checked(4), 1);
    EXPECT_EQ(Ticks(menu), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(menu.Checked(4, 0), 0);
    EXPECT_EQ(menu.Checked(4), 0);
}

// ---- Layout ---------------------------------------------------------------------------------------

TEST_F(MenuModelTest, LayoutHeights) {
    std::vector<std::pair<int, int>> sizes;
    // The handler receives the width and the height after each layout.
    menu.SetLayoutHandler([&sizes](int width, int height) { sizes.emplace_back(width, height); });

    EXPECT_EQ(menu.Layout(), 10);  // no items: 2 x 2 + 6
    Add("a");
    const RECT first = menu.GetItemRect(1);
    EXPECT_EQ(first.top, 5);
    EXPECT_EQ(first.bottom, 27);
    // 32 = 10 + one 22-pixel item.
    EXPECT_EQ(menu.Height(), 32);

    EXPECT_EQ(menu.Hidden(1, 1), 1);  // the only item hidden: back to 10
    EXPECT_EQ(menu.Height(), 10);
    EXPECT_EQ(menu.Hidden(1, 0), 0);
    EXPECT_EQ(menu.Height(), 32);
    menu.Disabled(1, 1);  // no layout
    AddSeparator();
    EXPECT_EQ(menu.DeleteItem(2), 1);
    // One entry per layout: the explicit call, the add, the hide, the show, the separator (10
    // high, giving 42) and the delete. Disabled adds no entry.
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{120, 10}, {120, 32}, {120, 10}, {120, 32}, {120, 42}, {120, 32}}));

    MenuModel tray;
    BuildTrayMenu(tray);
    EXPECT_EQ(tray.Height(), 228);
}

TEST_F(MenuModelTest, AHiddenItemLeavesNoGap) {
    Add("a");
    menu.InsertItem({.text = "b", .hidden = true});
    Add("c");
    // A hidden item gets a zero-height rectangle at the bottom of the item above it, and the next
    // item starts there.
    EXPECT_EQ(menu.GetItemRect(2).top, 27);
    EXPECT_EQ(menu.GetItemRect(2).bottom, 27);
    EXPECT_EQ(menu.GetItemRect(3).top, 27);
    EXPECT_EQ(menu.GetItemRect(3).bottom, 49);
    // 10 + 2 x 22.
    EXPECT_EQ(menu.Height(), 54);
}

// ---- Hit tests ------------------------------------------------------------------------------------

TEST_F(MenuModelTest, HitTests) {
    Add("a");
    Add("b");
    struct Case {
        int x, y, hit, enabled;
    };
    // An item spans x 5..115 and its rectangle's y range, both inclusive. HitTest needs both to
    // match, while HitTestEnabled needs only the row, even for an x far outside.
    const Case cases[] = {
        {60, 5, 1, 1},     {60, 27, 1, 1},     // the shared edge belongs to the upper item
        {60, 28, 2, 2},    {60, 49, 2, 2},     {60, 50, 0, 0},  {60, 4, 0, 0},
        {5, 10, 1, 1},     {115, 10, 1, 1},    // both side edges are inside
        {4, 10, 0, 1},     {0, 10, 0, 1},      // the left margin: no hit, but the row's item
        {116, 10, 0, 1},   {-500, 40, 0, 2},   {9000, 40, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(menu.HitTest(c.x, c.y), c.hit);
        EXPECT_EQ(menu.HitTestEnabled(c.x, c.y), c.enabled);
    }
}

TEST_F(MenuModelTest, DisabledSeparatorAndHiddenItemsAreNeverHit) {
    // 1 disabled 5..27, 2 hidden 27..27, 3 separator 27..37, 4 hidden 37..37 (last).
    menu.InsertItem({.text = "a", .disabled = true});
    menu.InsertItem({.text = "b", .hidden = true});
    AddSeparator();
    menu.InsertItem({.text = "d", .hidden = true});
    for (int y : {5, 20, 27, 30, 37}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(menu.HitTest(60, y), 0);
        EXPECT_EQ(menu.HitTestEnabled(60, y), 0);
    }
    // Once enabled again, item 1 takes y 27, its bottom edge, which the hidden item 2 shares
    // without taking.
    menu.Disabled(1, 0);
    EXPECT_EQ(menu.HitTest(60, 27), 1);
}

// ---- Look -----------------------------------------------------------------------------------------

TEST_F(MenuModelTest, SetLookReplacesWhatIsGiven) {
    Add("a");
    // The fields given replace their values, and the border and background colour keep their
    // defaults.
    menu.SetLook({.itemHeight = 30, .cornerRadius = 3, .alpha = 200, .stripShown = false, .highlightAlpha = 90});
    EXPECT_EQ(menu.Look().itemHeight, 30);
    EXPECT_EQ(menu.Look().cornerRadius, 3);
    EXPECT_EQ(menu.Look().alpha, 200);
    EXPECT_FALSE(menu.Look().stripShown);
    EXPECT_EQ(menu.Look().highlightAlpha, 90);
    EXPECT_EQ(menu.Look().border, 2);
    EXPECT_EQ(menu.Look().backgroundColour, 0xFFFFFFu);
    // 5 + 30 = 35 for the item's bottom, and the height is 4 + 30 + 6 = 40.
    EXPECT_EQ(menu.GetItemRect(1).bottom, 35);  // laid out again
    EXPECT_EQ(menu.Height(), 40);

    // An empty skin is kept but changes neither corner nor border.
    const drawing::SkinImage empty;
    menu.SetLook({.backgroundPicture = &empty, .cornerRadius = 5});
    EXPECT_EQ(menu.Look().cornerRadius, 5);
    EXPECT_EQ(menu.Look().border, 2);
}

TEST_F(MenuModelTest, SetLookWithALoadedSkinTakesItsCornerAndInset) {
    Add("a");
    drawing::SkinImage skin = LoadedSkin(6, 4);
    // A loaded skin overrides the radius given in the same call with its corner of 6, and it sets
    // the border to its inset of 4.
    menu.SetLook({.backgroundPicture = &skin, .cornerRadius = 3});
    EXPECT_TRUE(menu.BackgroundPicture().IsLoaded());
    EXPECT_EQ(menu.Look().cornerRadius, 6);
    EXPECT_EQ(menu.Look().border, 4);
    const RECT r = menu.GetItemRect(1);
    // Items start 3 pixels inside the border: 4 + 3 = 7 and 120 - 7 = 113.
    EXPECT_EQ(r.left, 7);
    EXPECT_EQ(r.top, 7);
    EXPECT_EQ(r.right, 113);
    EXPECT_EQ(menu.Height(), 2 * 4 + 22 + 6);

    // The menu keeps its own copy; later calls keep taking the copy's values.
    skin.Clear();
    // After the caller's skin is cleared, the menu's own copy still sets the corner.
    menu.SetLook({.cornerRadius = 1});
    EXPECT_TRUE(menu.BackgroundPicture().IsLoaded());
    EXPECT_EQ(menu.Look().cornerRadius, 6);
}

// ---- Copies ---------------------------------------------------------------------------------------

TEST_F(MenuModelTest, ACopyIsDeepAndIndependent) {
    drawing::ImageStrip icons;
    icons.Add(MakeFilledPicture(16, 16, 0xFF00FF00));
    menu.Create({.width = 150, .icons = &icons});
    const drawing::SkinImage skin = LoadedSkin(6, 4);
    menu.SetLook({.backgroundPicture = &skin, .backgroundColour = 0x123456});
    menu.InsertItem({.text = "&One", .iconIndex = 1, .submenu = kModelSubmenu, .userData = 11});
    Add("Two");
    // Makes item 1 hot, so the copy can be seen keeping the hot item.
    menu.OnMouseMove(60, 10);

    MenuModel copy = menu.Copy();
    EXPECT_EQ(Texts(copy), Texts(menu));
    EXPECT_EQ(copy.Look(), menu.Look());
    EXPECT_EQ(copy.Width(), 150);
    EXPECT_EQ(copy.Height(), menu.Height());
    EXPECT_EQ(copy.GetItemSubmenu(1), kModelSubmenu);  // handles are values
    EXPECT_EQ(copy.GetItemData(1), 11);
    EXPECT_EQ(copy.HotItem(), 1);
    EXPECT_TRUE(copy.IsCreated());

    // Changing and then resetting the original leaves the copy as it was.
    menu.SetItem(1, "&Changed");
    menu.SetItemFont(std::nullopt, {.fontName = "黑体"});
    menu.SetLook({.alpha = 10});
    menu.Reset();
    EXPECT_EQ(Texts(copy), (std::vector<std::string>{"&One", "Two"}));
    EXPECT_EQ(copy.GetItemAccelerator(1), "O");
    EXPECT_EQ(copy.Item(1)->fontName, "宋体");
    // 230 is the alpha that Create left, before the original's SetLook and Reset.
    EXPECT_EQ(copy.Look().alpha, 230);
    EXPECT_EQ(copy.Icons().GetCount(), 1);
    EXPECT_TRUE(copy.BackgroundPicture().IsLoaded());
    EXPECT_EQ(copy.Look().border, 4);

    // And the other way round, through assignment.
    MenuModel other;
    other = copy;
    copy.DeleteItem(1);
    copy.ClearItems();
    EXPECT_EQ(Texts(other), (std::vector<std::string>{"&One", "Two"}));
    // The icon strip is copied too, so the icon bytes survive the deletions made through the copy.
    EXPECT_EQ(other.Icons().GetBytes(1), icons.GetBytes(1));
}

TEST_F(MenuModelTest, TheLayoutHandlerStaysWithItsOwner) {
    int calls = 0;
    menu.SetLayoutHandler([&calls](int, int) { ++calls; });
    MenuModel copy = menu.Copy();
    copy.Layout();
    // A copy does not take the layout handler.
    EXPECT_EQ(calls, 0);
    menu.Layout();
    EXPECT_EQ(calls, 1);
    menu = copy;
    menu.Layout();
    // Assigning another model into menu keeps menu's own handler.
    EXPECT_EQ(calls, 2);
}

// ---- Hot tracking ---------------------------------------------------------------------------------

TEST_F(MenuModelTest, MouseMovesNameWhatToRepaint) {
    menu.InsertItem({.text = "sub", .submenu = kModelSubmenu});
    Add("b");
    Add("c");
    struct Step {
        const char* name;
        int x, y;
        MenuHotChange change;
        int hot;
    };
    // Each change holds three numbers: the item losing its hot state, 1 when the sub-menu is to be
    // hidden, and the new hot item. The change is empty when nothing needs a repaint.
    const Step steps[] = {
        {"onto the sub-menu item", 60, RowY(1), {0, 0, 1}, 1},
        {"within the same item", 70, RowY(1) + 3, {}, 1},
        {"into the margin beside it keeps the sub-menu", 2, RowY(1), {1, 0, 0}, 0},
        {"back onto it", 60, RowY(1), {0, 0, 1}, 1},
        {"to another item hides the sub-menu", 60, RowY(2), {1, 1, 2}, 2},
        {"to the next", 60, RowY(3), {2, 0, 3}, 3},
        {"below the items", 60, 200, {3, 0, 0}, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(menu.OnMouseMove(s.x, s.y), s.change);
        EXPECT_EQ(menu.HotItem(), s.hot);
        EXPECT_EQ(menu.LastHotItem(), s.hot);
    }
}

TEST_F(MenuModelTest, LeavingRepaintsTheLastHotItem) {
    Add("a");
    Add("b");
    menu.OnMouseMove(60, RowY(2));
    EXPECT_EQ(menu.OnMouseLeave(), 2);
    EXPECT_EQ(menu.HotItem(), 0);
    EXPECT_EQ(menu.LastHotItem(), 2);
    // Moving back onto the last hot item asks for no repaint, yet the item becomes hot again.
    EXPECT_EQ(menu.OnMouseMove(60, RowY(2)), (MenuHotChange{}));  // still the last hot item
    EXPECT_EQ(menu.HotItem(), 2);
}

TEST_F(MenuModelTest, PressAndReleaseChoose) {
    Add("a");
    Add("b");
    AddSeparator();
    Add("d");
    struct Case {
        const char* name;
        int pressY, releaseX, releaseY, chosen;
    };
    // An item is chosen only when the press and the release fall on the same item that can be hit.
    // y 54 lies inside the separator, which spans 49..59.
    const Case cases[] = {
        {"the same item", RowY(2), 60, RowY(2), 2},
        {"press on 1, release on 2", RowY(1), 60, RowY(2), 0},
        {"release in the margin", RowY(1), 3, RowY(1), 0},
        {"press and release on the separator", 54, 60, 54, 0},
        {"press in the margin, release on an item", -1, 60, RowY(1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A pressY of -1 presses at x 2, in the margin of row 1.
        menu.OnMouseMove(c.pressY < 0 ? 2 : 60, c.pressY < 0 ? RowY(1) : c.pressY);
        menu.OnPress();
        menu.OnMouseMove(c.releaseX, c.releaseY);
        EXPECT_EQ(menu.OnRelease(), c.chosen);
    }
}

TEST_F(MenuModelTest, DeletingTheHotItemLeavesNoNumberPastTheEnd) {
    MenuModel tray;
    BuildTrayMenu(tray);
    // y 210 lies in item 11, which spans 201..223.
    EXPECT_EQ(tray.OnMouseMove(60, 210), (MenuHotChange{0, 0, 11}));
    tray.OnPress();
    // Deleting item 11 leaves a count of 10, so every number that pointed at 11 drops to 0 and the
    // later calls answer 0.
    EXPECT_EQ(tray.DeleteItem(11), 1);
    EXPECT_EQ(tray.HotItem(), 0);
    EXPECT_EQ(tray.LastHotItem(), 0);
    EXPECT_EQ(tray.PressedItem(), 0);
    EXPECT_EQ(tray.OnMouseMove(60, 210), (MenuHotChange{}));
    EXPECT_EQ(tray.OnMouseLeave(), 0);
    EXPECT_EQ(tray.OnRelease(), 0);

    // Numbers still inside the list stay.
    tray.OnMouseMove(60, RowY(2));
    tray.OnPress();
    tray.DeleteItem(1);
    // Numbers are not shifted by a delete: 2 stays, and it now names the item that was 3.
    EXPECT_EQ(tray.HotItem(), 2);
    EXPECT_EQ(tray.PressedItem(), 2);

    tray.ClearItems();
    EXPECT_EQ(tray.HotItem(), 0);
    EXPECT_EQ(tray.LastHotItem(), 0);
    EXPECT_EQ(tray.PressedItem(), 0);
    EXPECT_EQ(tray.OnMouseMove(60, RowY(2)), (MenuHotChange{}));
    EXPECT_EQ(tray.HotSubmenuItem(), 0);
}

TEST_F(MenuModelTest, TheHotSubmenuItemKeepsTheMenuOpen) {
    Add("a");
    menu.InsertItem({.text = "sub", .submenu = kModelSubmenu});
    // Nonzero only while the hot item has a sub-menu.
    EXPECT_EQ(menu.HotSubmenuItem(), 0);
    menu.OnMouseMove(60, RowY(1));
    EXPECT_EQ(menu.HotSubmenuItem(), 0);
    menu.OnMouseMove(60, RowY(2));
    EXPECT_EQ(menu.HotSubmenuItem(), 2);
}

}  // namespace
