/*
 * Checks how elements are added to ListBoxModel cells and which items and elements a setter
 * reaches. AddElement first fills the placeholder that MakeDetail leaves in each cell, then
 * appends; it fills defaults from the column, copies face and button images, makes a grey picture,
 * and answers the new element's number or -1. A parameterised suite fixes the target rule shared
 * by SetElementHidden and SetColumnElementState. The tracker test checks that the hot and pressed
 * refs are looked up before use, so stale numbers are ignored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/controls/list/list_model_fixture.h"
#include "toolkit/controls/base/control_lock.h"

using namespace toolkit;

namespace {

// ---- AddElement and the placeholder ---------------------------------------------------------------

TEST_F(ListModelTest, ThePlaceholderIsFilledFirst) {
    // MakeDetail leaves one unused placeholder in the column 2 cell; it counts as an element but
    // has no button and no text.
    MakeDetail(2, 2);
    EXPECT_EQ(list.GetElementCount(2, 1), 1);
    EXPECT_EQ(list.IsElementButtonDisabled(2, 1, 1), -1) << "the placeholder has no button";
    EXPECT_EQ(list.GetElementContent(2, 1, 1), "");
    // The first add fills that placeholder, answers 1 and repaints item 1; the next add with
    // relayout 0 appends as element 2 without a call.
    EXPECT_EQ(list.AddElement(1, 2, {.text = "one"}), 1);
    EXPECT_EQ(view.Take(), Calls{"repaint 1"});
    EXPECT_EQ(list.AddElement(1, 2, {.text = "two", .relayout = 0}), 2);
    EXPECT_EQ(view.Take(), Calls{});
    EXPECT_EQ(list.GetElementCount(2, 1), 2);
    const ListCell& cell = list.Item(1)->Cells[0];
    // ElementRects and ElementOffsets grow together, one entry per element.
    EXPECT_EQ(cell.ElementRects.size(), 2u);
    EXPECT_EQ(cell.ElementOffsets.size(), 2u);

    // With no element number every element is removed, so a later add starts again at element 1.
    EXPECT_EQ(list.RemoveColumnElement(2, 1), 1);
    EXPECT_EQ(list.GetElementCount(2, 1), 0) << "no placeholder after a removal";
    EXPECT_EQ(list.SetColumnElement(2, 1, 1, {.textColour = 0xFF}), 0) << "element 1 no longer exists";
    EXPECT_EQ(list.AddElement(1, 2, {.text = "fresh"}), 1);
    EXPECT_EQ(list.GetElementContent(2, 1, 1), "fresh");
    EXPECT_EQ(list.GetElementCount(2, 1), 1);
}

TEST_F(ListModelTest, AnElementTakesItsDefaults) {
    MakeDetail(1, 2);
    // Column 2 is made 120 wide and given an element colour for the new element to take.
    list.SetColumnWidth(2, 120, std::nullopt, 0);
    list.Column(2)->ElementColour = 0x123456;
    ASSERT_EQ(list.AddElement(1, 2, {.toolTip = "tip", .layout = 4, .textColour = 0x0A0B0C, .offset = ElementOffset{5, 4}}),
              1);
    const ListElement& e = *list.Item(1)->Cells[0].Element(1);
    // With this offset the width is the column width less 6 (120 gives 114, and 185 gives 179
    // below); the height is 18 when none is given.
    EXPECT_EQ(e.Width, 114);
    EXPECT_EQ(e.Height, 18);
    EXPECT_EQ(e.InUse, 1);
    // Fields left out take defaults, and HighlightColour comes from the column's ElementColour.
    EXPECT_EQ(e.TextAlign, 1);
    EXPECT_EQ(e.UnderlineOnHover, 1);
    EXPECT_EQ(e.DisabledTextColour, 0x606060);
    EXPECT_EQ(e.HighlightColour, 0x123456);
    EXPECT_EQ(e.TextColour, 0x0A0B0C);
    EXPECT_EQ(e.Layout, 4);
    EXPECT_EQ(e.HasButton, 0);
    EXPECT_EQ(list.GetElementToolTip(2, 1, 1), "tip");
    EXPECT_EQ(list.GetElementHighlightColour(2, 1, 1), 0x123456);
    EXPECT_EQ(list.Item(1)->Cells[0].ElementOffsets[0], (ElementOffset{5, 4}));

    ASSERT_EQ(list.AddElement(1, 1, {.offset = ElementOffset{5, 4}}), 1);
    EXPECT_EQ(list.Item(1)->Element(1)->Width, 179) << "column 1 is 185 wide";
}

TEST_F(ListModelTest, AddElementRefusals) {
    MakeDetail(1, 2);
    // Item 2 when only one exists, column 3 when only two exist, and column 0 all answer -1.
    EXPECT_EQ(list.AddElement(2, 1, {}), -1);
    EXPECT_EQ(list.AddElement(1, 3, {}), -1);
    EXPECT_EQ(list.AddElement(1, 0, {}), -1);
    EXPECT_EQ(list.AddElement(1, 1, {.faceKind = 2}), -1) << "face kind 2 needs a face image";
    EXPECT_EQ(list.AddElement(1, 1, {.faceKind = 2, .faceImage = drawing::Bytes{}}), -1);
    EXPECT_EQ(list.GetElementCount(1, 1), 1);
    EXPECT_EQ(list.Item(1)->Element(1)->InUse, 0) << "the placeholder is untouched";
    EXPECT_EQ(view.Take(), Calls{});

    // In tile view element calls are refused: -1 for counts, "-1" as content text, an empty box,
    // and 0 from setters.
    MakeTiles(1);
    EXPECT_EQ(list.AddElement(1, 1, {}), -1);
    EXPECT_EQ(list.GetElementCount(1, 1), -1);
    EXPECT_EQ(list.GetElementContent(1, 1, 1), "-1");
    EXPECT_EQ(list.GetElementBox(1, 1, 1).right, 0);
    EXPECT_EQ(list.SetElementHidden(1, 0, 0), 0);
}

TEST_F(ListModelTest, FaceImagesAndPictures) {
    MakeDetail(1);
    const drawing::Bytes face = MakeFilledPicture(8, 8, 0xFF0000FF);
    const drawing::Bytes red = MakeFilledPicture(6, 6, 0xFFFF0000);
    // Kind 2 copies the face image into the hot, pressed and disabled faces and makes a grey copy
    // that differs from the picture.
    ASSERT_EQ(list.AddElement(1, 1, {.picture = red, .faceKind = 2, .faceImage = face}), 1);
    const ListElement& e = *list.Item(1)->Element(1);
    EXPECT_EQ(e.FaceHotImage, face);
    EXPECT_EQ(e.FacePressedImage, face);
    EXPECT_EQ(e.FaceDisabledImage, face);
    EXPECT_FALSE(e.GreyPicture.empty());
    EXPECT_NE(e.GreyPicture, red);
    drawing::Bytes picture;
    // The text is returned and the picture is written through the out-parameter.
    EXPECT_EQ(list.GetElementContent(1, 1, 1, &picture), "");
    EXPECT_EQ(picture, red);
}

TEST_F(ListModelTest, AButtonTakesTheSizeOfItsImage) {
    MakeDetail(1);
    // The button takes its size from the image, 9 x 7, and the image also fills its hot and
    // disabled states.
    const drawing::Bytes image = MakeFilledPicture(9, 7, 0xFF00FF00);
    ASSERT_EQ(list.AddElement(1, 1, {.button = ListElementButton{.Align = 2, .Image = image, .ToolTip = "x"}}), 1);
    const ListElement& e = *list.Item(1)->Element(1);
    EXPECT_EQ(e.HasButton, 1);
    EXPECT_EQ(e.Button.Width, 9);
    EXPECT_EQ(e.Button.Height, 7);
    EXPECT_EQ(e.Button.HotImage, image);
    EXPECT_EQ(e.Button.DisabledImage, image);
    EXPECT_EQ(list.IsElementButtonDisabled(1, 1, 1), 0);
    ASSERT_EQ(list.AddElement(1, 1, {.button = ListElementButton{.Width = 4}}), 2);
    EXPECT_EQ(list.Item(1)->Element(2)->HasButton, 0) << "no image, no button";
}

TEST_F(ListModelTest, ElementBoxes) {
    MakeDetail(1);
    // One add only fills the placeholder, so element 2 does not exist and setting its box is
    // refused.
    list.AddElement(1, 1, {.relayout = 0});
    EXPECT_EQ(list.SetElementBox(1, 1, 1, RECT{1, 2, 3, 4}), 1);
    EXPECT_EQ(list.GetElementBox(1, 1, 1).bottom, 4);
    EXPECT_EQ(list.SetElementBox(1, 1, 2, RECT{1, 2, 3, 4}), 0);
    EXPECT_EQ(view.Take(), Calls{});
}

// ---- The target rule ------------------------------------------------------------------------------

struct TargetCase {
    // name labels the case, item and element are the column 2 target, answer is the setter's
    // result, and calls are the expected view calls.
    const char* name;
    int item;
    int element;
    int answer;
    // Hidden flags afterwards of items 1..3, elements 1..2 each.
    std::vector<int> hidden;
    std::vector<std::string> calls;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class ElementTargetTest : public ListModelTest, public ::testing::WithParamInterface<TargetCase> {
protected:
    // Three items and two columns; each item's column 2 cell gets two elements, the first filling
    // the placeholder, with relayout off so the view starts empty.
    void SetUp() override {
        ListModelTest::SetUp();
        MakeDetail(3, 2);
        for (int i = 1; i <= 3; ++i) {
            list.AddElement(i, 2, {.relayout = 0});
            list.AddElement(i, 2, {.relayout = 0});
        }
    }
    // Hidden flags in item order, two per item.
    std::vector<int> Hidden() const {
        std::vector<int> flags;
        for (int i = 1; i <= 3; ++i) {
            for (const ListElement& e : list.Item(i)->Cells[0].Elements) flags.push_back(e.Hidden);
        }
        return flags;
    }
};

TEST_P(ElementTargetTest, SetElementHidden) {
    const TargetCase& c = GetParam();
    EXPECT_EQ(list.SetElementHidden(2, c.item, c.element), c.answer);
    EXPECT_EQ(Hidden(), c.hidden);
    EXPECT_EQ(view.Take(), c.calls);
}

TEST_P(ElementTargetTest, ColumnSetterUsesTheSameTargets) {
    const TargetCase& c = GetParam();
    // State 1 must disable exactly the elements the hide case hides, which shows both setters use
    // the same targets.
    EXPECT_EQ(list.SetColumnElementState(2, c.item, c.element, 1, 0), c.answer);
    std::vector<int> disabled;
    for (int i = 1; i <= 3; ++i) {
        for (const ListElement& e : list.Item(i)->Cells[0].Elements) disabled.push_back(e.Disabled);
    }
    EXPECT_EQ(disabled, c.hidden);
}

// Item 0 with element 0 reaches all items and redraws; element -1 reaches each element of one item
// and repaints that row; an item or element past the end is refused with no change and no call.
INSTANTIATE_TEST_SUITE_P(
    Targets, ElementTargetTest,
    ::testing::Values(TargetCase{"every item", 0, 0, 1, {1, 1, 1, 1, 1, 1}, {"redraw"}},
                      TargetCase{"every element of item 2", 2, -1, 1, {0, 0, 1, 1, 0, 0}, {"repaint 2"}},
                      TargetCase{"element 2 of item 3", 3, 2, 1, {0, 0, 0, 0, 0, 1}, {"repaint 3"}},
                      TargetCase{"item 0 with element 3", 0, 3, 0, {0, 0, 0, 0, 0, 0}, {}},
                      TargetCase{"element past the cell's list", 1, 3, 0, {0, 0, 0, 0, 0, 0}, {}},
                      TargetCase{"item past the list", 4, 1, 0, {0, 0, 0, 0, 0, 0}, {}},
                      TargetCase{"item past the list, every element", 4, 0, 0, {0, 0, 0, 0, 0, 0}, {}}));

TEST_F(ListModelTest, AnElementTargetOnABadColumnIsRefused) {
    MakeDetail(2, 2);
    // Column 3 when only two exist, and column 0, are refused by every element setter, with no
    // view call.
    EXPECT_EQ(list.SetElementHidden(3, 0, 0), 0);
    EXPECT_EQ(list.SetElementUnderlineOnHover(0, 1, 1), 0);
    EXPECT_EQ(list.SetColumnElement(3, 0, 0, {}), 0);
    EXPECT_EQ(list.RemoveColumnElement(3, 1), 0);
    EXPECT_EQ(view.Take(), Calls{});
}

TEST_F(ListModelTest, UnderlineOnHoverNeverRepaints) {
    MakeDetail(2);
    // Item 0 with element 0 sets the flag on every item, including item 2.
    EXPECT_EQ(list.SetElementUnderlineOnHover(1, 0, 0, 0), 1);
    EXPECT_EQ(list.Item(2)->Element(1)->UnderlineOnHover, 0);
    EXPECT_EQ(view.Take(), Calls{});
}

// ---- Trackers -------------------------------------------------------------------------------------

TEST_F(ListModelTest, TrackersAreCheckedBeforeUse) {
    // ClearHotElement resets Hot and ButtonHot on the element, while ClearPressedElement resets
    // Pressed and empties PressedElement.
    MakeDetail(2);
    list.AddElement(2, 1, {.relayout = 0});
    ListElement& e = *list.Item(2)->Element(1);
    e.Hot = e.Pressed = e.ButtonHot = 1;
    list.HotElement = {2, 1, 1, 0};
    list.PressedElement = {2, 1, 1, 1};
    list.ClearHotElement();
    EXPECT_EQ(e.Hot, 0);
    EXPECT_EQ(e.ButtonHot, 0);
    EXPECT_EQ(list.HotElement, (ListElementRef{2, 1, 1, 0})) << "the tracker keeps its numbers";
    e.Pressed = 1;
    list.ClearPressedElement();
    EXPECT_EQ(e.Pressed, 0);
    EXPECT_EQ(list.PressedElement, ListElementRef{});
    // Each ref names an item, column or element that does not exist; TrackedElement answers
    // nullptr, clearing touches no element, and PressedElement is still emptied.
    for (const ListElementRef& stale : {ListElementRef{3, 1, 1, 0}, ListElementRef{2, 2, 1, 0}, ListElementRef{2, 1, 2, 0}}) {
        list.HotElement = list.PressedElement = stale;
        EXPECT_EQ(list.TrackedElement(stale), nullptr);
        list.ClearHotElement();
        list.ClearPressedElement();
        EXPECT_EQ(list.PressedElement, ListElementRef{});
    }
}

}  // namespace
