/*
 * Checks the setters that change the elements inside one cell: layout codes and the four positions
 * beside the texts, removal with renumbering, colours, faces, disabled state, content, and
 * repaints skipped while the control lock is busy. The fixture gives item 1 a 200 x 26 rectangle
 * and fills its column 1 cell with four 20 x 16 elements, so every test starts from a laid-out
 * row. Column 1 elements are kept on the item itself (Elements, ElementRects), while other columns
 * keep theirs in Cells. These setters take column, item and element in that order; element 0
 * targets the whole cell and item 0 targets every item.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/drawing/picture_bytes.h"
#include "tests/toolkit/controls/list/list_model_fixture.h"
#include "tests/toolkit/controls/base/lock_held_elsewhere.h"
#include "toolkit/controls/base/control_lock.h"

using namespace toolkit;

namespace {

// A row whose first cell holds four elements 20 x 16 flowing left to right, laid out.
class ElementSetterTest : public ListModelTest {
protected:
    // The first AddElement fills the placeholder MakeDetail left, so four adds give elements 1 to
    // 4 with texts "1" to "4"; the final Take drops the setup calls.
    void SetUp() override {
        ListModelTest::SetUp();
        MakeDetail(2, 2);
        list.Item(1)->Rect = drawing::RectF(0, 0, 200, 26);
        list.Item(1)->ElementDirection = 1;
        for (int k = 0; k < 4; ++k) list.AddElement(1, 1, {.text = std::to_string(k + 1), .width = 20, .height = 16});
        view.Take();
    }
    ListItem& Row() { return *list.Item(1); }
    // Element numbers held by the four positions beside the text and sub-text, 0 where a position
    // is free.
    std::vector<int> Positions() {
        return {Row().TextLeftElement, Row().TextRightElement, Row().SubTextLeftElement, Row().SubTextRightElement};
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const ListElement& e : Row().Elements) texts.push_back(e.Text);
        return texts;
    }
    int Layout(int k) { return Row().Element(k)->Layout; }
};

TEST_F(ElementSetterTest, APositionBesideATextIsTakenWhileFree) {
    // Layout 3 puts element 2 in TextLeftElement.
    EXPECT_EQ(list.SetColumnElementLayout(1, 1, 2, {.layout = 3}), 1);
    EXPECT_EQ(Positions(), (std::vector<int>{2, 0, 0, 0}));
    EXPECT_EQ(view.Take(), Calls{}) << "no repaint without the option";
    // Asking with layout code 3 gives the width of the element in that position, 20.
    EXPECT_EQ(list.GetBesideTextElementWidth(1, 1, 3), 20);
    EXPECT_EQ(list.SetColumnElementLayout(1, 1, 3, {.layout = 3}), 1) << "taken: the element stays as it was";
    EXPECT_EQ(Layout(3), 0);
    EXPECT_EQ(Positions(), (std::vector<int>{2, 0, 0, 0}));
}

TEST_F(ElementSetterTest, AnElementThatMovesLeavesItsOldPosition) {
    // Moving element 2 from layout 3 to 6 frees TextLeftElement and takes SubTextRightElement;
    // layout 1 holds no position, so all four become free.
    list.SetColumnElementLayout(1, 1, 2, {.layout = 3});
    list.SetColumnElementLayout(1, 1, 2, {.layout = 6});
    EXPECT_EQ(Positions(), (std::vector<int>{0, 0, 0, 2}));
    EXPECT_EQ(Layout(2), 6);
    list.SetColumnElementLayout(1, 1, 2, {.layout = 1});
    EXPECT_EQ(Positions(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Layout(2), 1);
}

TEST_F(ElementSetterTest, ALayoutWithoutACodeKeepsThePositions) {
    list.SetColumnElementLayout(1, 1, 2, {.layout = 4});
    // Element 0 without a layout code changes only the cell's ElementSpacing; element 2 keeps
    // layout 4 and its TextRightElement position.
    EXPECT_EQ(list.SetColumnElementLayout(1, 1, 0, {.elementSpacing = 5}), 1);
    EXPECT_EQ(Row().ElementSpacing, 5);
    EXPECT_EQ(Positions(), (std::vector<int>{0, 2, 0, 0}));
    EXPECT_EQ(Layout(2), 4);
}

TEST_F(ElementSetterTest, OneElementTargetKeepsTheCellFieldsAndLaysOutTheElement) {
    // When a single element is named, the cell-wide elementAlign is not stored, and repaint 1
    // repaints item 1.
    EXPECT_EQ(list.SetColumnElementLayout(1, 1, 2, {.layout = 1, .elementAlign = 2, .repaint = 1}), 1);
    EXPECT_EQ(Row().ElementAlign, 0);
    EXPECT_EQ(view.Take(), Calls{"repaint 1"});
    EXPECT_EQ(Row().ElementRects[1].top, 0) << "layout 1: at the cell's top";
    // Element 0 stores elementAlign for the cell and lays out every element again, which moves
    // element 1 to left 1.
    list.SetColumnElementLayout(1, 1, 0, {.elementAlign = 1, .repaint = 1});
    EXPECT_EQ(Row().ElementRects[0].left, 1) << "the whole cell is laid out again";
    EXPECT_EQ(view.Take(), Calls{"repaint 1"});
    // For column 2, item 0 refreshes the list, while a single item redraws it instead of
    // repainting the row.
    list.SetColumnElementLayout(2, 0, 0, {.layout = 2, .repaint = 1});
    EXPECT_EQ(view.Take(), Calls{"refresh"});
    list.SetColumnElementLayout(2, 1, 1, {.layout = 2, .repaint = 1});
    EXPECT_EQ(view.Take(), Calls{"redraw"}) << "a cell of column 2 redraws the list";
}

TEST_F(ElementSetterTest, RemovalRenumbersThePositions) {
    // Before removal, element 1 holds text-left, element 3 text-right and element 4
    // sub-text-right.
    list.SetColumnElementLayout(1, 1, 1, {.layout = 3});
    list.SetColumnElementLayout(1, 1, 3, {.layout = 4});
    list.SetColumnElementLayout(1, 1, 4, {.layout = 6});
    ASSERT_EQ(Positions(), (std::vector<int>{1, 3, 0, 4}));
    // The third box is saved to show that it moves with its element.
    const RECT third = Row().ElementRects[2];
    // Removing element 2 redraws the list; element 3 becomes element 2 and keeps its box width,
    // its layout 4 and the text-right width of 20.
    EXPECT_EQ(list.RemoveColumnElement(1, 1, 2), 1);
    EXPECT_EQ(view.Take(), Calls{"redraw"});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1", "3", "4"}));
    EXPECT_EQ(Positions(), (std::vector<int>{1, 2, 0, 3})) << "the positions behind move up with their elements";
    EXPECT_EQ(Row().ElementRects[1].right - Row().ElementRects[1].left, third.right - third.left);
    EXPECT_EQ(Layout(2), 4);
    EXPECT_EQ(list.GetBesideTextElementWidth(1, 1, 4), 20);

    EXPECT_EQ(list.RemoveColumnElement(1, 1, 1), 1);
    EXPECT_EQ(Positions(), (std::vector<int>{0, 1, 0, 2})) << "the removed element's position is free";
    EXPECT_EQ(list.RemoveColumnElement(1, 1, 3), 0) << "past the count";
    // With no element number every element is removed: the count drops to 0, the boxes are gone,
    // no placeholder remains, and the beside-text width reads 0.
    EXPECT_EQ(list.RemoveColumnElement(1, 1), 1);
    EXPECT_EQ(Positions(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(list.GetElementCount(1, 1), 0);
    EXPECT_TRUE(Row().ElementRects.empty());
    EXPECT_EQ(list.GetBesideTextElementWidth(1, 1, 4), 0);
}

TEST_F(ElementSetterTest, RemovalInACellOfColumnTwoTakesTheOffsetsAlong) {
    // AddElement takes item then column, but RemoveColumnElement takes column then item; the two
    // adds fill the placeholder and append one element.
    list.AddElement(1, 2, {.text = "a", .offset = ElementOffset{1, 1}});
    list.AddElement(1, 2, {.text = "b", .offset = ElementOffset{2, 2}});
    ASSERT_EQ(list.RemoveColumnElement(2, 1, 1), 1);
    const ListCell& cell = list.Item(1)->Cells[0];
    ASSERT_EQ(cell.ElementOffsets.size(), 1u);
    // Removing element 1 also drops its offset and box, leaving "b"'s offset {2, 2} as the only
    // one.
    EXPECT_EQ(cell.ElementOffsets[0], (ElementOffset{2, 2}));
    EXPECT_EQ(cell.ElementRects.size(), 1u);
}

TEST_F(ElementSetterTest, ColourFaceStateAndContent) {
    // Only the named element changes colour, and row 1 is repainted.
    EXPECT_EQ(list.SetColumnElement(1, 1, 2, {.textColour = 0xFF}), 1);
    EXPECT_EQ(Row().Element(2)->TextColour, 0xFF);
    EXPECT_EQ(Row().Element(1)->TextColour, 0);
    EXPECT_EQ(view.Take(), Calls{"repaint 1"});
    list.SetColumnElement(1, 0, 0, {});
    EXPECT_EQ(view.Take(), Calls{"refresh"}) << "repaint defaults to on";

    const drawing::Bytes face = MakeFilledPicture(4, 4, 0xFF112233);
    EXPECT_EQ(list.SetColumnElementFace(1, 1, 0, {.faceKind = 2}), 0) << "kind 2 without an image";
    // Element 0 reaches every element of the cell, shown here on element 3.
    EXPECT_EQ(list.SetColumnElementFace(1, 1, 0, {.faceKind = 1, .faceImage = face}), 1);
    EXPECT_EQ(Row().Element(3)->FaceKind, 1);
    EXPECT_TRUE(Row().Element(3)->FaceImage.empty()) << "images only with kind 2";
    // Kind 2 with an image also copies it into the disabled face.
    EXPECT_EQ(list.SetColumnElementFace(1, 1, 3, {.faceKind = 2, .faceImage = face}), 1);
    EXPECT_EQ(Row().Element(3)->FaceDisabledImage, face);
    view.Take();

    // With the state argument left out, the elements are disabled; passing 0 enables them again,
    // and element 0 reaches element 4.
    EXPECT_EQ(list.SetColumnElementState(1, 1, 0), 1);
    EXPECT_EQ(Row().Element(4)->Disabled, 1);
    EXPECT_EQ(list.SetColumnElementState(1, 1, 0, 0), 1);
    EXPECT_EQ(Row().Element(4)->Disabled, 0);

    const drawing::Bytes picture = MakeFilledPicture(4, 4, 0xFFFF0000);
    // The view records two repaints of row 1 and then a redraw.
    EXPECT_EQ(list.SetColumnElementContent(1, 0, 0, {.text = "t", .picture = picture}), 1);
    EXPECT_EQ(view.Take(), (Calls{"repaint 1", "repaint 1", "redraw"})) << "every item of column 1: no relayout";
    // Setting a picture made a grey copy of it.
    const drawing::Bytes grey = Row().Element(1)->GreyPicture;
    EXPECT_FALSE(grey.empty());
    EXPECT_EQ(list.SetColumnElementContent(1, 1, 1, {.picture = drawing::Bytes{}}), 1);
    EXPECT_TRUE(Row().Element(1)->Picture.empty());
    EXPECT_EQ(Row().Element(1)->GreyPicture, grey) << "the grey copy stays";
    // Column 2 with item 0 records a repaint of row 1 followed by a refresh.
    list.SetColumnElementContent(2, 0, 0, {.text = "u"});
    EXPECT_EQ(view.Take(), (Calls{"repaint 1", "refresh"}));
}

TEST_F(ElementSetterTest, TheRepaintIsSkippedWhileTheLockIsBusy) {
    // While busy holds the critical section used as the view's lock, each setter still changes its
    // fields and answers 1, yet only one row-1 repaint is recorded across the five calls.
    CRITICAL_SECTION lock;
    InitializeCriticalSection(&lock);
    view.lock = &lock;
    {
        LockHeldElsewhere busy(lock);
        EXPECT_EQ(list.SetColumnElement(1, 1, 1, {.textColour = 0x0F}), 1);
        EXPECT_EQ(list.SetElementHidden(1, 1, 2), 1);
        EXPECT_EQ(list.SetColumnElementState(1, 1, 3), 1);
        EXPECT_EQ(list.RemoveColumnElement(1, 1, 4), 1);
        EXPECT_EQ(list.SetColumnElementFace(1, 1, 1, {.faceKind = 1}), 1) << "the face setter takes no lock";
        EXPECT_EQ(view.Take(), Calls{"repaint 1"});
        EXPECT_EQ(Row().Element(1)->TextColour, 0x0F) << "the fields change all the same";
        EXPECT_EQ(Row().Element(2)->Hidden, 1);
        EXPECT_EQ(Row().Element(3)->Disabled, 1);
        EXPECT_EQ(list.GetElementCount(1, 1), 3);
    }
    // Once the lock is free the repaint comes back, and the TryLockControl below checks that the
    // setter released the lock.
    EXPECT_EQ(list.SetColumnElement(1, 1, 1, {}), 1);
    EXPECT_EQ(view.Take(), Calls{"repaint 1"});
    EXPECT_EQ(TryLockControl(&lock), 1) << "the setter left the lock";
    UnlockControl(&lock);
    DeleteCriticalSection(&lock);
}

}  // namespace
