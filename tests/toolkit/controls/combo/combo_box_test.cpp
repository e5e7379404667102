// The combo box without its popup: creation and its member controls, the layout of its areas, the
// popup's height rule, the items and the current index, the title and the edit box, and the
// painted face and arrow glyph.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "tests/drawing/picture_bytes.h"
#include "tests/support/gui_support.h"
#include "tests/toolkit/controls/base/window_input.h"
#include "tests/toolkit/support/toolkit_test_support.h"
#include "drawing/bitmap.h"
#include "drawing/image_encoders.h"
#include "toolkit/controls/combo/layered_combo_box.h"
#include "toolkit/window/window_list.h"

namespace {

using namespace toolkit;
using ::testing::ElementsAre;
using window_input::EdgeList;
using window_input::Edges;

// Each test makes its boxes in a hidden 600 × 200 layered window; control IDs are handed out in
// creation order from 1.
class ComboBoxTest : public sbtest::ToolkitTest {
protected:
    void SetUp() override {
        sbtest::ToolkitTest::SetUp();
        host = window.Create(sbtest::HiddenWindow(600, 200));
        ASSERT_TRUE(host);
    }
    // The application's device box.
    int CreateDeviceCombo(LayeredComboBox& box) {
        // These sizes give the layout and paint numbers below: text {2, 2, 436, 23}, arrow {438,
        // 4, 453, 20}; backAlpha 254 is the FE alpha the painted white inside shows.
        return box.Create(host, {.left = 50, .top = 65, .width = 456, .height = 25, .maxListHeight = 150,
                                 .backAlpha = 254, .itemHeight = 25});
    }
    // Looked up on each call because a full redraw makes a new surface.
    HDC Surface(int id) const { return ControlEntry(host, id)->Surface.GetHDC(); }

    LayeredWindow window;
    HWND host = nullptr;
};

TEST_F(ComboBoxTest, CreatesTheBoxThenItsEditBoxAndSpin) {
    LayeredComboBox box;
    // The box is created first, so it takes ID 1, and its edit box and that edit box's spin follow
    // as 2 and 3.
    ASSERT_EQ(box.Create(host, {.left = 10, .top = 20}), 1);
    EXPECT_EQ(GetControlKind(host, 1), kKindComboBox);
    EXPECT_EQ(Edges(window.GetControlRect(1)), (EdgeList{10, 20, 130, 42})) << "120 x 22 by default";
    EXPECT_EQ(box.EditBox().GetControlId(), 2);
    EXPECT_EQ(GetControlKind(host, 2), kKindEditBox);
    // The edit box's container is the combo box, ID 1.
    EXPECT_EQ(box.EditBox().GetContainerId(), 1);
    EXPECT_EQ(box.EditBox().Spin().GetControlId(), 3);
    EXPECT_EQ(GetControlKind(host, 3), kKindSpinButton);
    EXPECT_EQ(box.CurrentIndex(), -1);
    EXPECT_EQ(box.Create(host, {}), 1) << "created already";

    LayeredComboBox low;
    ASSERT_EQ(low.Create(host, {.left = 10, .top = 60, .width = 80, .height = 15, .style = kComboDropList}), 4);
    EXPECT_EQ(Edges(window.GetControlRect(4)), (EdgeList{10, 60, 90, 80})) << "a height below 20 becomes 20";
    EXPECT_EQ(low.EditBox().GetControlId(), 0) << "the drop-list style has no edit box";

    LayeredComboBox nowhere;
    sbtest::PlainWindow plain;
    // Create fails with 0 both in a window that is not a layered toolkit window and with no window
    // at all.
    EXPECT_EQ(nowhere.Create(plain, {}), 0);
    EXPECT_EQ(nowhere.Create(nullptr, {}), 0);
}

TEST_F(ComboBoxTest, TheDeviceBoxTakesThreeEntriesAfterThoseBeforeIt) {
    // The options page enters 72 controls before its device box; the box, its edit box and the
    // edit box's spin button take the next three IDs.
    std::vector<sbtest::SolidControl> before(72);
    // Each of the 72 controls must get the next ID, 1 to 72, so the box starts at 73.
    for (int i = 0; i < 72; ++i) ASSERT_EQ(before[static_cast<std::size_t>(i)].Create(host, {0, 0, 1, 1}, 0), i + 1);
    LayeredComboBox box;
    ASSERT_EQ(CreateDeviceCombo(box), 73);
    EXPECT_EQ(box.EditBox().GetControlId(), 74);
    EXPECT_EQ(box.EditBox().Spin().GetControlId(), 75);
}

TEST_F(ComboBoxTest, LaysOutTheDeviceBox) {
    LayeredComboBox box;
    ASSERT_GT(CreateDeviceCombo(box), 0);
    // Layout of the 456 × 25 box: the text area is inset 2 px and ends 2 px before the arrow; the
    // 15 × 16 arrow ends 3 px from the right edge at 453 and is centred in height, (25 − 16) / 2 =
    // 4 rounded down.
    EXPECT_EQ(box.BorderWidth(), 1);
    EXPECT_EQ(Edges(box.TextRect()), (EdgeList{2, 2, 436, 23}));
    EXPECT_EQ(Edges(box.ArrowRect()), (EdgeList{438, 4, 453, 20}));
    EXPECT_EQ(Edges(box.IconRect()), (EdgeList{0, 0, 0, 0}));
    // The edit box's window rect is the text area moved by the box's origin (50, 65): 2 + 50 = 52,
    // 436 + 50 = 486, 23 + 65 = 88.
    EXPECT_EQ(Edges(window.GetControlRect(box.EditBox().GetControlId())), (EdgeList{52, 67, 486, 88}))
        << "the edit box lies on the text area";

    // An icon takes a square at the left; the text and the edit box move right of it.
    box.SetIcon(drawing::Bytes{1, 2, 3});
    // The icon square matches the text area's height, 21 px from 2 to 23, and the text starts 2 px
    // after it at 25.
    EXPECT_EQ(Edges(box.IconRect()), (EdgeList{2, 2, 23, 23}));
    EXPECT_EQ(Edges(box.TextRect()), (EdgeList{25, 2, 436, 23}));
    EXPECT_EQ(Edges(window.GetControlRect(box.EditBox().GetControlId())), (EdgeList{75, 67, 486, 88}));
    box.SetIcon(std::nullopt);
    EXPECT_EQ(box.TextRect().left, 25) << "no bytes: nothing changes";
    box.SetIcon(drawing::Bytes{});
    EXPECT_EQ(box.TextRect().left, 2) << "empty bytes take the icon away";

    // A new size lays the areas out again.
    box.SetBounds({.width = 200, .height = 30});
    // Only width and height are given, so the box stays at (50, 65): arrow right 197 = 200 − 3,
    // top (30 − 16) / 2 = 7, text ends at 180, and the edit box runs to 50 + 180 = 230 and 65 + 28
    // = 93.
    EXPECT_EQ(Edges(box.TextRect()), (EdgeList{2, 2, 180, 28}));
    EXPECT_EQ(Edges(box.ArrowRect()), (EdgeList{182, 7, 197, 23}));
    EXPECT_EQ(Edges(window.GetControlRect(box.EditBox().GetControlId())), (EdgeList{52, 67, 230, 93}));
}

TEST_F(ComboBoxTest, HitTestsTheArrowAndTheIcon) {
    LayeredComboBox box;
    ASSERT_GT(box.Create(host, {.left = 50, .top = 65, .width = 456, .height = 25, .icon = {1}}), 0);
    // HitTest takes window coordinates: the box origin (50, 65) plus the arrow's edges, both of
    // which count as inside; x 437, one pixel left of it, is none.
    EXPECT_EQ(box.HitTest(50 + 438, 65 + 4), kComboHitArrow) << "edges included";
    EXPECT_EQ(box.HitTest(50 + 453, 65 + 20), kComboHitArrow);
    EXPECT_EQ(box.HitTest(50 + 437, 65 + 10), kComboHitNone);
    // The icon given at creation puts its square at {2, 2, 23, 23}, so (52, 67) is on it.
    EXPECT_EQ(box.HitTest(50 + 2, 65 + 2), kComboHitIcon);
    EXPECT_EQ(box.HitTest(50 + 100, 65 + 10), kComboHitNone);
}

TEST(ComboPopupHeightTest, FollowsTheItemsUpToTheMaximum) {
    struct Case {
        int count, itemHeight, border, maximum, expected;
    };
    // With a border of 1 each height is count × itemHeight + 4; a result of 6 or less becomes 26
    // and one above the maximum becomes the maximum: 7 × 20 + 4 = 144, 5 × 25 + 4 = 129, 6 × 25 +
    // 4 = 154 cut to 150.
    const Case cases[] = {
        {0, 20, 1, 160, 26},   // 4 is 6 or less
        {7, 20, 1, 160, 144},  //
        {8, 20, 1, 160, 160},  // 164 is cut
        {5, 25, 1, 150, 129},  // the application's box
        {6, 25, 1, 150, 150},  //
        {1, 2, 1, 160, 26},    // 6 is 6 or less
        {1, 3, 1, 160, 7},     //
        {2, 20, 1, 44, 44},    // at the maximum exactly
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComboPopupHeight(c.count, c.itemHeight, c.border, c.maximum), c.expected)
            << c.count << " items of " << c.itemHeight;
    }
}

TEST_F(ComboBoxTest, AddsAndInsertsItems) {
    LayeredComboBox box;
    ASSERT_GT(box.Create(host, {.style = kComboDropList}), 0);
    // Indices start at 1; inserting returns the new item's index and appending returns the new
    // count. Traced: c; a at 1 gives a, c; d appended gives a, c, d; e with −1 appended gives a,
    // c, d, e; b at 2 gives a, b, c, d, e.
    EXPECT_EQ(box.AddItem("c", {}, 0, 5), 1) << "past the end of an empty list: the first";
    EXPECT_EQ(box.AddItem("a", {}, 0, 0), 1) << "below 1 inserts at 1";
    EXPECT_EQ(box.AddItem("d"), 3) << "appended: the new count";
    EXPECT_EQ(box.AddItem("e", {}, 0, -1), 4);
    EXPECT_EQ(box.AddItem("b", {7}, 9, 2), 2);
    std::vector<std::string> texts;
    for (int i = 1; i <= box.GetItemCount(); ++i) texts.push_back(box.GetItemText(i));
    EXPECT_THAT(texts, ElementsAre("a", "b", "c", "d", "e"));
    EXPECT_EQ(box.GetItemData(2), 9);
    EXPECT_EQ(box.GetItemIcon(2), drawing::Bytes{7});
    // Out-of-range indices give data −1, an empty text and no icon; SetItemData returns 0 for them
    // and 1 when it stores.
    EXPECT_EQ(box.GetItemData(6), -1);
    EXPECT_EQ(box.GetItemData(0), -1);
    EXPECT_EQ(box.SetItemData(5, 11), 1);
    EXPECT_EQ(box.GetItemData(5), 11);
    EXPECT_EQ(box.SetItemData(6, 1), 0);
    EXPECT_EQ(box.GetItemText(0), "");
    EXPECT_TRUE(box.GetItemIcon(9).empty());
}

TEST_F(ComboBoxTest, TheCurrentIndexFollowsItsItem) {
    LayeredComboBox box;
    ASSERT_GT(box.Create(host, {.style = kComboDropList}), 0);
    EXPECT_EQ(box.CurrentIndex(), -1);
    EXPECT_EQ(box.CurrentIndex(1), 0) << "no items";
    for (const char* text : {"a", "b", "c", "d"}) box.AddItem(text);
    EXPECT_EQ(box.CurrentIndex(3), 3);
    EXPECT_EQ(box.Title(), "c");
    // Indices 0 and 5 are out of range for four items: the call returns 0 and the current item
    // stays 3.
    EXPECT_EQ(box.CurrentIndex(0), 0);
    EXPECT_EQ(box.CurrentIndex(5), 0);
    EXPECT_EQ(box.CurrentIndex(), 3) << "a bad index changes nothing";

    // The list is now first, a, b, c, d, and the current index moves with c from 3 to 4.
    box.AddItem("first", {}, 0, 1);
    EXPECT_EQ(box.CurrentIndex(), 4) << "an item inserted before it";
    EXPECT_EQ(box.GetItemText(4), "c");
    // DeleteItem returns the count left. With c current: deleting item 1 leaves 4 items and c at
    // 3; deleting d after it keeps 3; deleting c, the last, makes b at 2 current.
    EXPECT_EQ(box.DeleteItem(1), 4);
    EXPECT_EQ(box.CurrentIndex(), 3) << "an item deleted before it";
    EXPECT_EQ(box.DeleteItem(4), 3);
    EXPECT_EQ(box.CurrentIndex(), 3) << "an item after it";
    EXPECT_EQ(box.DeleteItem(3), 2);
    EXPECT_EQ(box.CurrentIndex(), 2) << "the current last item: the new last one";
    // Indices 7 and 0 delete nothing and return the unchanged count 2.
    EXPECT_EQ(box.DeleteItem(7), 2);
    EXPECT_EQ(box.DeleteItem(0), 2);
    // Deleting a leaves b alone at 1, and deleting b too empties the box with the current index 0.
    box.DeleteItem(1);
    EXPECT_EQ(box.CurrentIndex(), 1);
    EXPECT_EQ(box.DeleteItem(1), 0);
    EXPECT_EQ(box.CurrentIndex(), 0) << "the current item was the last one left";

    box.AddItem("x");
    box.AddItem("y");
    box.CurrentIndex(2);
    // Clearing, unlike deleting item by item, leaves no current item at all: −1.
    box.ClearItems();
    EXPECT_EQ(box.GetItemCount(), 0);
    EXPECT_EQ(box.CurrentIndex(), -1);
}

// The index an emptied box is left with: 0 when its current item went with the last of the items,
// else what it was; items added afterwards do not change it, clearing makes it -1.
TEST_F(ComboBoxTest, EmptyingTheBoxLeavesZeroOnlyWhenItsCurrentItemWent) {
    struct Case {
        const char* name;
        int items;
        int current;  // 0: none made current
        int left;
    };
    const Case cases[] = {
        {"the only item, current", 1, 1, 0},
        {"the only item, none current", 1, 0, -1},
        {"three items, the first current", 3, 1, 0},
        {"three items, the last current", 3, 3, 0},
        {"three items, none current", 3, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayeredComboBox box;
        ASSERT_GT(box.Create(host, {.style = kComboDropList}), 0);
        for (int i = 1; i <= c.items; ++i) box.AddItem("item " + std::to_string(i));
        if (c.current > 0) {
            ASSERT_EQ(box.CurrentIndex(c.current), c.current);
        }
        while (box.GetItemCount() > 0) box.DeleteItem(box.GetItemCount());
        EXPECT_EQ(box.CurrentIndex(), c.left);
        EXPECT_EQ(box.Title(), "") << "no item is shown";
        box.AddItem("new", {}, 0, 1);
        EXPECT_EQ(box.CurrentIndex(), c.left) << "an item added to the empty box";
        box.ClearItems();
        EXPECT_EQ(box.CurrentIndex(), -1);
        // Destroyed inside the loop so each case's box is gone before the next case creates one.
        box.DestroyControl();
    }
}

TEST_F(ComboBoxTest, DeletingTheCurrentItemShowsTheOneThatIsCurrentNow) {
    const drawing::Bytes iconB = MakeFilledPicture(8, 8, 0xFF00FF00);
    // Both styles: the drop list shows the title on its face, the editable style also in its edit
    // box.
    for (int style : {kComboDropList, kComboEditable}) {
        LayeredComboBox box;
        ASSERT_GT(box.Create(host, {.style = style}), 0);
        box.AddItem("a", MakeFilledPicture(8, 8, 0xFFFF0000));
        box.AddItem("b", iconB);
        box.CurrentIndex(1);
        ASSERT_EQ(box.Title(), "a");
        // Deleting current item a leaves b at index 1 current, so its text and icon are shown.
        box.DeleteItem(1);
        ASSERT_EQ(box.CurrentIndex(), 1);
        EXPECT_EQ(box.Title(), "b") << "style " << style;
        EXPECT_EQ(box.Icon(), iconB) << "style " << style;
        if (style == kComboEditable) {
            EXPECT_EQ(box.EditBox().Title(), "b");
        }
        // Deleting the last item leaves index 0, which shows no text and no icon.
        box.DeleteItem(1);
        EXPECT_EQ(box.CurrentIndex(), 0);
        EXPECT_EQ(box.Title(), "") << "nothing is current: nothing is shown";
        EXPECT_TRUE(box.Icon().empty());
        box.DestroyControl();
    }
}

TEST_F(ComboBoxTest, APickWhoseRowNoLongerShowsItsItemIsRefused) {
    LayeredComboBox box;
    ASSERT_GT(box.Create(host, {.style = kComboDropList}), 0);
    for (const char* text : {"a", "b", "c"}) box.AddItem(text);
    box.CurrentIndex(1);
    std::vector<std::intptr_t> picked;
    box.SetSelectedHandler([&](std::intptr_t, std::intptr_t index) { picked.push_back(index); });
    // The list as the drop-down fills it, here in the box's own window.
    box.BuildDropList(host);
    const std::intptr_t list = box.DropList().GetControlId();
    ASSERT_EQ(box.DropList().GetItemCount(), 3);

    box.DeleteItem(1);  // the list still shows a, b, c
    // A pick names the list and a row; it is taken only when the row still shows the item at that
    // index.
    box.OnItemPicked(list, 2);
    EXPECT_TRUE(picked.empty()) << "row 2 shows b, item 2 is c";
    EXPECT_EQ(box.CurrentIndex(), 1);
    EXPECT_EQ(box.Title(), "b");
    box.OnItemPicked(list, 3);
    EXPECT_TRUE(picked.empty()) << "past the items";

    // Rebuilding lists b, c, so row 2 shows c and the pick goes through: the handler gets index 2
    // and the title becomes c.
    box.BuildDropList(host);
    box.OnItemPicked(box.DropList().GetControlId(), 2);
    EXPECT_EQ(picked, (std::vector<std::intptr_t>{2}));
    EXPECT_EQ(box.Title(), "c");
}

TEST_F(ComboBoxTest, FindsAnItemByTheBeginningOfItsText) {
    LayeredComboBox box;
    ASSERT_GT(box.Create(host, {.style = kComboDropList}), 0);
    box.AddItem("扬声器 (A)");
    box.AddItem("耳机");
    box.AddItem("扬声器 (B)");
    box.CurrentIndex(2);
    // FindPrefix returns the first item, in index order, whose text begins with the given text,
    // and makes it current although item 2 was current.
    EXPECT_EQ(box.FindPrefix("扬声"), 1) << "the first that begins with it";
    EXPECT_EQ(box.CurrentIndex(), 1);
    EXPECT_EQ(box.Title(), "扬声器 (A)");
    // No match returns −1 and keeps the current item and the title.
    EXPECT_EQ(box.FindPrefix("麦克风"), -1);
    EXPECT_EQ(box.CurrentIndex(), 1) << "no match changes nothing";
    EXPECT_EQ(box.Title(), "扬声器 (A)");

    LayeredComboBox editable;
    ASSERT_GT(editable.Create(host, {.top = 40}), 0);
    editable.AddItem("one");
    editable.AddItem("two");
    // In the editable style the item found also goes into the edit box.
    EXPECT_EQ(editable.FindPrefix("tw"), 2);
    EXPECT_EQ(editable.EditBox().Title(), "two");
}

TEST_F(ComboBoxTest, TheEditableBoxShowsItsTextInTheEditBox) {
    LayeredComboBox box;
    // No style given: the editable box, whose starting title goes into its edit box.
    ASSERT_GT(box.Create(host, {.title = "start"}), 0);
    EXPECT_EQ(box.EditBox().Title(), "start");
    std::vector<std::intptr_t> changed;
    box.SetTextChangedHandler([&](std::intptr_t id) { changed.push_back(id); });
    box.AddItem("one");
    box.AddItem("two");
    box.CurrentIndex(2);
    EXPECT_EQ(box.Title(), "two");
    EXPECT_EQ(box.EditBox().Title(), "two");

    // Typing in the edit box: the box's title follows and text-changed fires.
    box.EditBox().Title("typed");
    EXPECT_EQ(box.Title(), "typed");
    EXPECT_FALSE(changed.empty());
    // The handler gets the combo box's own ID 1, not the edit box's 2.
    EXPECT_EQ(changed.back(), 1);

    // Setting the box's title writes it into the edit box.
    box.Title("set");
    EXPECT_EQ(box.EditBox().Title(), "set");

    // Changing the current item's text shows the new text; its icon is not shown.
    box.CurrentIndex(1);
    box.SetItem(1, std::string("uno"), drawing::Bytes{1});
    EXPECT_EQ(box.Title(), "uno");
    EXPECT_EQ(box.EditBox().Title(), "uno");
    EXPECT_EQ(box.IconRect().right, 0) << "the icon shown stays";
    // With two items index 3 is refused with 0; changing item 2 succeeds but leaves the shown
    // title, since item 1 is current.
    EXPECT_EQ(box.SetItem(3, std::string("x")), 0);
    EXPECT_EQ(box.SetItem(2, std::string("dos")), 1);
    EXPECT_EQ(box.Title(), "uno") << "not the current item";
}

TEST_F(ComboBoxTest, SelectionColourReachesTheEditBox) {
    LayeredComboBox box;
    ASSERT_GT(box.Create(host, {}), 0);
    // A new box starts with selection colour 0xB26600 at alpha 255.
    EXPECT_EQ(box.SelectionColour(), 0xB26600);
    EXPECT_EQ(box.SelectionAlpha(), 255);
    // Called with the colour alone it returns 0 and the alpha stays 255; with alpha 100 and a
    // third argument of 1 it returns 1 and both change.
    EXPECT_EQ(box.SetSelectionColour(0x123456), 0);
    EXPECT_EQ(box.SelectionAlpha(), 255);
    EXPECT_EQ(box.SetSelectionColour(0x654321, 100, 1), 1);
    EXPECT_EQ(box.SelectionColour(), 0x654321);
    EXPECT_EQ(box.SelectionAlpha(), 100);
}

TEST_F(ComboBoxTest, ResetsWhenItsWindowGoes) {
    LayeredComboBox box;
    ASSERT_GT(box.Create(host, {.itemHeight = 30}), 0);
    box.AddItem("a");
    box.CurrentIndex(1);
    window.Close();
    // Closing completes only as the window's messages are pumped, so the test pumps for up to 5000
    // ms until the handle is gone.
    ASSERT_TRUE(sbtest::PumpMessagesUntil([&] { return !IsWindow(host); }, 5000));
    // With its window gone the box has no ID, items or edit box, but keeps its item height 30.
    EXPECT_EQ(box.GetControlId(), 0);
    EXPECT_EQ(box.GetItemCount(), 0);
    EXPECT_EQ(box.EditBox().GetControlId(), 0);
    EXPECT_EQ(box.ItemHeight(), 30) << "the item height stays";

    // The object can be created again in another window.
    LayeredWindow other;
    const HWND second = other.Create(sbtest::HiddenWindow());
    ASSERT_TRUE(second);
    // In the new window the IDs start over, so the box is 1 again, with no current item.
    EXPECT_EQ(box.Create(second, {}), 1);
    EXPECT_EQ(box.CurrentIndex(), -1);
}

// ---- Painting ---------------------------------------------------------------------------------

// 0xAARRGGBB of a premultiplied pixel: whether blue clearly outweighs red.
bool Bluish(std::uint32_t pixel) {
    const int r = static_cast<int>((pixel >> 16) & 0xFF);
    const int b = static_cast<int>(pixel & 0xFF);
    // For example 0x0378AA passes with blue 170 against red 3, while the white FEFEFE does not.
    return b > r + 80;
}

TEST_F(ComboBoxTest, PaintsTheFaceAndTheArrowPointingDown) {
    LayeredComboBox box;
    const int id = CreateDeviceCombo(box);
    ASSERT_GT(id, 0);
    // Redraw(0) paints the whole box onto a new surface, which is fetched after it.
    box.Redraw(0);
    const HDC surface = Surface(id);
    ASSERT_TRUE(surface);
    // The frame in colour 0 at alpha 200 over white at 254; the inside white.
    EXPECT_TRUE(sbtest::Near(sbtest::SurfacePixel(surface, 0, 10), 0xFE373737, 6))
        << std::hex << sbtest::SurfacePixel(surface, 0, 10);
    // White premultiplied at alpha 254 reads FE in every channel.
    EXPECT_TRUE(sbtest::Near(sbtest::SurfacePixel(surface, 200, 10), 0xFEFEFEFE, 2));
    // The arrow, 11 x 6, centred in {438, 4, 453, 20}: at x 440..450, y 9..14, widest at the top.
    for (int x = 440; x <= 450; ++x) EXPECT_TRUE(Bluish(sbtest::SurfacePixel(surface, x, 9))) << x;
    EXPECT_TRUE(Bluish(sbtest::SurfacePixel(surface, 445, 14)));
    EXPECT_FALSE(Bluish(sbtest::SurfacePixel(surface, 440, 14)));
    EXPECT_FALSE(Bluish(sbtest::SurfacePixel(surface, 450, 14)));
    EXPECT_FALSE(Bluish(sbtest::SurfacePixel(surface, 445, 8)));
    EXPECT_FALSE(Bluish(sbtest::SurfacePixel(surface, 445, 15)));
    // Its blues run from 0378AA to 068FCB.
    const std::uint32_t tip = sbtest::SurfacePixel(surface, 445, 14);
    // The bounds leave a little room either side of AA and CB for blending.
    EXPECT_GE(tip & 0xFF, 0xA8u);
    EXPECT_LE(tip & 0xFF, 0xCDu);
}

TEST_F(ComboBoxTest, TheArrowPointsUpWhilePressed) {
    LayeredComboBox box;
    const int id = CreateDeviceCombo(box);
    ASSERT_GT(id, 0);
    box.Redraw(0);
    // With true as the second argument the arrow is redrawn pointing up: tip at (445, 9), full row
    // at 14.
    box.DrawArrow(false, true, nullptr, false);
    const HDC surface = Surface(id);
    EXPECT_TRUE(Bluish(sbtest::SurfacePixel(surface, 445, 9))) << "the tip at the top";
    EXPECT_FALSE(Bluish(sbtest::SurfacePixel(surface, 440, 9)));
    for (int x = 440; x <= 450; ++x) EXPECT_TRUE(Bluish(sbtest::SurfacePixel(surface, x, 14))) << x;
    EXPECT_TRUE(sbtest::Near(sbtest::SurfacePixel(surface, 200, 10), 0xFEFEFEFE, 2))
        << "the rest of the face stays";
    // With false it points down again, so the bottom row's ends lose their blue.
    box.DrawArrow(false, false, nullptr, false);
    EXPECT_FALSE(Bluish(sbtest::SurfacePixel(surface, 440, 14)));
}

TEST_F(ComboBoxTest, TheArrowGlyphIsDecodedOnce) {
    LayeredComboBox box;
    const int id = CreateDeviceCombo(box);
    ASSERT_GT(id, 0);
    box.Redraw(0);
    // The decoded down and up images are kept; their addresses must stay the same after further
    // redraws and draws of both directions.
    const auto* down = box.ArrowImage(false).image();
    const auto* up = box.ArrowImage(true).image();
    ASSERT_NE(down, nullptr);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(box.ArrowImage(false).GetWidth(), 11u);
    EXPECT_EQ(box.ArrowImage(false).GetHeight(), 6u);
    for (int i = 0; i < 3; ++i) {
        box.Redraw(9);
        box.DrawArrow(false, i % 2 == 0, nullptr, false);
    }
    EXPECT_EQ(box.ArrowImage(false).image(), down);
    EXPECT_EQ(box.ArrowImage(true).image(), up);

    // Disabled: a grey copy, made once.
    EXPECT_TRUE(box.GreyArrow().empty());
    box.Disabled(1);
    box.Redraw(0);
    ASSERT_FALSE(box.GreyArrow().empty());
    const auto* greyBytes = box.GreyArrow().data();
    const auto* grey = box.ArrowImage(false, true).image();
    box.Redraw(0);
    box.DrawArrow(false, true, nullptr, false);
    // Same byte buffer and image address after more draws: the grey copy is made once.
    EXPECT_EQ(box.GreyArrow().data(), greyBytes);
    EXPECT_EQ(box.ArrowImage(false, true).image(), grey);
    const std::uint32_t pixel = sbtest::SurfacePixel(Surface(id), 445, 14);
    const int r = static_cast<int>((pixel >> 16) & 0xFF), b = static_cast<int>(pixel & 0xFF);
    // Red and blue within 3 of each other at the tip mean it is painted grey.
    EXPECT_NEAR(r, b, 3) << "grey";
}

TEST_F(ComboBoxTest, TheDropListStyleDrawsItsText) {
    LayeredComboBox box;
    const int id = box.Create(host, {.width = 200, .height = 24, .style = kComboDropList});
    ASSERT_GT(id, 0);
    // textColor 0x0000FF is red as a Win32 COLORREF, whose lowest byte is red; the scan counts
    // strongly red pixels in the text area.
    box.SetFont({.face = "宋体", .textColor = 0x0000FF, .size = 14});
    box.Title("WWWW", 0);
    box.Redraw(0);
    HDC surface = Surface(id);
    int red = 0;
    for (int x = 2; x < 60; ++x) {
        for (int y = 2; y < 22; ++y) {
            const std::uint32_t p = sbtest::SurfacePixel(surface, x, y);
            if (((p >> 16) & 0xFF) > 150 && (p & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100) ++red;
        }
    }
    EXPECT_GT(red, 10) << "the title in the text colour";

    // Disabled, no red pixel may remain, and more than 10 grey ones, where red, green and blue
    // differ by less than 8, must appear.
    box.Disabled(1);
    box.Redraw(0);
    surface = Surface(id);  // each full redraw makes a new surface
    int grey = 0;
    red = 0;
    for (int x = 2; x < 60; ++x) {
        for (int y = 2; y < 22; ++y) {
            const std::uint32_t p = sbtest::SurfacePixel(surface, x, y);
            const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
                      b = static_cast<int>(p & 0xFF);
            if (r > 150 && b < 100) ++red;
            if (r < 200 && std::abs(r - g) < 8 && std::abs(r - b) < 8) ++grey;
        }
    }
    EXPECT_EQ(red, 0);
    EXPECT_GT(grey, 10) << "a disabled box draws its text grey";
}

// A width x height PNG of one opaque colour (0xAARRGGBB).
drawing::Bytes SolidPng(int width, int height, drawing::Argb colour) {
    drawing::Bitmap picture;
    // Returns no bytes if the bitmap cannot be made.
    if (!picture.CreateBlank(width, height)) return {};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture.SetPixel(x, y, colour);
    }
    return picture.SaveToBytes(drawing::kPngFormat);
}

TEST_F(ComboBoxTest, DrawsTheIconCentredInItsSquare) {
    LayeredComboBox box;
    const int id = CreateDeviceCombo(box);
    ASSERT_GT(id, 0);
    // A picture larger than the square is cut to it; a smaller one is centred.
    box.SetIcon(SolidPng(40, 30, 0xFFFF0000), 0);
    box.Redraw(0);
    EXPECT_TRUE(sbtest::Near(sbtest::SurfacePixel(Surface(id), 2, 2), 0xFFFF0000, 2));
    EXPECT_TRUE(sbtest::Near(sbtest::SurfacePixel(Surface(id), 22, 22), 0xFFFF0000, 2));
    EXPECT_FALSE(sbtest::Near(sbtest::SurfacePixel(Surface(id), 24, 12), 0xFFFF0000, 40));

    box.SetIcon(SolidPng(8, 8, 0xFF00FF00), 0);
    box.Redraw(0);
    // The square {2, 2, 23, 23} is 21 wide: the picture starts at 2 + 6.
    EXPECT_TRUE(sbtest::Near(sbtest::SurfacePixel(Surface(id), 8, 8), 0xFF00FF00, 2));
    EXPECT_TRUE(sbtest::Near(sbtest::SurfacePixel(Surface(id), 15, 15), 0xFF00FF00, 2));
    // The 8 px run from 8 to 15, so 7 and 16 lie just outside it.
    EXPECT_FALSE(sbtest::Near(sbtest::SurfacePixel(Surface(id), 7, 7), 0xFF00FF00, 40));
    EXPECT_FALSE(sbtest::Near(sbtest::SurfacePixel(Surface(id), 16, 16), 0xFF00FF00, 40));

    // Bytes that do not decode draw nothing there.
    box.SetIcon(drawing::Bytes{1, 2, 3}, 0);
    box.Redraw(0);
    // The square is left as the face's white.
    EXPECT_TRUE(sbtest::Near(sbtest::SurfacePixel(Surface(id), 12, 12), 0xFEFEFEFE, 2));
}

TEST_F(ComboBoxTest, FollowsTheMouseOverTheArrow) {
    LayeredComboBox box;
    const int id = CreateDeviceCombo(box);
    ASSERT_GT(id, 0);
    box.Redraw(0);
    const window_input::HostMouse mouse{host};
    // HostMouse moves through the host window: (495, 77) is (445, 12) in the box, inside the arrow
    // {438, 4, 453, 20}.
    mouse.Move(50 + 445, 65 + 12);
    EXPECT_TRUE(box.Hovering());
    EXPECT_TRUE(box.ArrowHot());
    EXPECT_EQ(box.HotPart(), kComboHitArrow);
    mouse.Move(50 + 300, 65 + 1);  // the frame, beside the edit box
    EXPECT_FALSE(box.ArrowHot());
    EXPECT_EQ(box.HotPart(), kComboHitNone);
    // Back onto the arrow first, so leaving the box is tested from a hot arrow.
    mouse.Move(50 + 445, 65 + 12);
    mouse.Move(590, 190);  // off the box
    EXPECT_FALSE(box.Hovering());
    EXPECT_FALSE(box.ArrowHot());
    EXPECT_EQ(box.HotPart(), kComboHitNone);
}

TEST_F(ComboBoxTest, IgnoresTheLeftButtonWhenAsked) {
    LayeredComboBox box;
    ASSERT_GT(box.Create(host, {.left = 10, .top = 10, .width = 200, .style = kComboDropList}), 0);
    box.AddItem("a");
    box.SetMouseIgnored(1);
    const window_input::HostMouse mouse{host};
    // (200, 20) is (190, 10) in the box at (10, 10), on its arrow near the right edge; ignored,
    // the press neither presses the arrow nor drops the list, and no popup window exists.
    mouse.Press(10 + 190, 20);
    EXPECT_FALSE(box.ArrowPressed());
    EXPECT_FALSE(box.IsDropped());
    EXPECT_EQ(box.Popup().WindowHandle, nullptr);
    mouse.Release(10 + 190, 20);
}

TEST_F(ComboBoxTest, AnArrowAreaOfItsOwnShowsTheSkinPressed) {
    LayeredComboBox box;
    // arrowSize 20 widens the arrow area: it spans 178..197 and 5..25, with (30 − 20) / 2 = 5, and
    // the text ends 2 px before it at 176.
    ASSERT_GT(box.Create(host, {.width = 200, .height = 30, .style = kComboDropList, .arrowSize = 20}), 0);
    EXPECT_EQ(Edges(box.TextRect()), (EdgeList{2, 2, 176, 28}));
    EXPECT_EQ(Edges(box.ArrowRect()), (EdgeList{178, 5, 197, 25}));
    // Drawn pressed, the arrow area takes the pressed look; drawn unpressed, it loses it.
    box.DrawArrow(false, true, nullptr, false);
    EXPECT_TRUE(box.PressedLook());
    box.DrawArrow(false, false, nullptr, false);
    EXPECT_FALSE(box.PressedLook());
}

}  // namespace
