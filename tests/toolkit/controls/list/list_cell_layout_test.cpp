/*
 * Checks the geometry that LayoutCell, LayoutCellElement, AlignElementToText,
 * AlignElementToSubText and BesideTextElementWidth give a cell's elements, both on an item's own
 * cell (ListItem) and on an other column's ListCell. Each test builds a cell at (100, 40), 120 ×
 * 26, runs a call that fills ElementRects or the elements' ButtonRect, and compares the results
 * exactly. The flow rule traced in the worked example: each flowing element takes its size plus
 * the spacing, the flow starts at the truncated centre of what is left, and centred elements sit 2
 * px above the cell's middle. Parameterized suites cover the button corners and the places beside
 * the texts for both cell kinds.
 */
#include "toolkit/controls/list/list_cell_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// How a failed expectation shows a box (RECT lives in the global namespace).
static std::ostream& operator<<(std::ostream& os, const RECT& r) {
    return os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

using namespace toolkit;

namespace {

// Field-by-field equality, used as a predicate so that a failure prints both boxes.
bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The variadic arguments brace into a RECT, so EXPECT_RECT(r, 1, 2, 3, 4) compares r with {1, 2,
// 3, 4}.
#define EXPECT_RECT(actual, ...) EXPECT_PRED2(SameRect, actual, (RECT{__VA_ARGS__}))

// Builds an element marked in use with the given size. Layout 0 is the centred, flowing kind.
ListElement Element(int w, int h, int layout = 0) {
    ListElement e;
    e.InUse = 1;
    e.Width = w;
    e.Height = h;
    e.Layout = layout;
    return e;
}

// Gives the element a w × h button at corner `align`, shifted by (ox, oy).
void WithButton(ListElement& e, int align, int w, int h, int ox = 0, int oy = 0) {
    e.HasButton = 1;
    e.Button.Align = align;
    e.Button.Width = w;
    e.Button.Height = h;
    e.Button.OffsetX = ox;
    e.Button.OffsetY = oy;
}

// A cell at (100, 40), 120 x 26, flowing left to right, centred, spacing 3.
template <class Cell>
Cell MakeCell(std::vector<ListElement> elements) {
    Cell cell;
    cell.Rect = drawing::RectF(100.0f, 40.0f, 120.0f, 26.0f);
    cell.ElementDirection = 1;
    cell.ElementSpacing = 3;
    // ElementRects is sized to match Elements before any layout writes into it.
    cell.ElementRects.assign(elements.size(), RECT{});
    cell.Elements = std::move(elements);
    return cell;
}

TEST(ListCellLayout, TheWorkedExample) {
    // Two 20-px elements with spacing 3 take L = 46. The flow starts at trunc(100 + (120 − 46) /
    // 2) = 137, the second element sits 23 px on at 160, and each top is 40 + (26 − 16) / 2 − 2 =
    // 43.
    ListItem item = MakeCell<ListItem>({Element(20, 16), Element(20, 16)});
    WithButton(item.Elements[0], 0, 8, 8);
    LayoutCell(item);
    EXPECT_RECT(item.ElementRects[0], 137, 43, 157, 59);
    EXPECT_RECT(item.ElementRects[1], 160, 43, 180, 59);
    // A corner-0 button of 8 px ends 1 px inside the element's right edge (157 − 1 = 156) and
    // starts 2 px below its top.
    EXPECT_RECT(item.Elements[0].ButtonRect, 148, 45, 156, 53);
}

struct ButtonCase {
    int align;
    bool firstCell;
    RECT expected;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << "align " << c.align << (c.firstCell ? " first" : " other"); }

class ListButtonPlacement : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ListButtonPlacement, SitsInItsCorner) {
    const ButtonCase& c = GetParam();
    ListElement e = Element(20, 16);
    WithButton(e, c.align, 8, 8);
    RECT placed{};
    if (c.firstCell) {
        ListItem item = MakeCell<ListItem>({e});
        LayoutCell(item);
        placed = item.Elements[0].ButtonRect;
    } else {
        ListCell cell = MakeCell<ListCell>({e});
        LayoutCell(cell);
        placed = cell.Elements[0].ButtonRect;
    }
    // The element's box is {148, 43, 168, 59}: the flow of 23 px starts at trunc(100 + 48.5).
    EXPECT_PRED2(SameRect, placed, c.expected);
}

// Corners 0 and 1 end 1 px inside the element's right edge; corners 2 and 3 start 2 px in from its
// left. Corners 1 and 3 put the bottom on the element's bottom in the item's cell, and 1 px higher
// in an other cell. Corner 7 leaves the button at the origin.
INSTANTIATE_TEST_SUITE_P(Corners, ListButtonPlacement,
                         ::testing::Values(ButtonCase{0, true, {159, 45, 167, 53}},
                                           ButtonCase{1, true, {159, 51, 167, 59}},
                                           ButtonCase{1, false, {159, 50, 167, 58}},
                                           ButtonCase{2, true, {150, 45, 158, 53}},
                                           ButtonCase{3, true, {150, 51, 158, 59}},
                                           ButtonCase{3, false, {150, 50, 158, 58}},
                                           ButtonCase{7, true, {0, 0, 8, 8}},
                                           ButtonCase{7, false, {0, 0, 8, 8}}));

TEST(ListCellLayout, ButtonOffsetsMoveIt) {
    ListItem item = MakeCell<ListItem>({Element(20, 16)});
    WithButton(item.Elements[0], 2, 8, 8, 3, -1);
    LayoutCell(item);
    // Corner 2 puts the button at (150, 45), and the offsets (3, −1) move it to (153, 44).
    EXPECT_RECT(item.Elements[0].ButtonRect, 153, 44, 161, 52);
}

TEST(ListCellLayout, AnElementWithoutAButtonKeepsItsButtonRect) {
    ListItem item = MakeCell<ListItem>({Element(20, 16)});
    item.Elements[0].ButtonRect = RECT{1, 2, 3, 4};
    LayoutCell(item);
    // LayoutCell writes ButtonRect only for an element that has a button.
    EXPECT_RECT(item.Elements[0].ButtonRect, 1, 2, 3, 4);
}

TEST(ListCellLayout, OffsetsTakeAnElementOutOfTheFlowOnlyWithBothParts) {
    ListCell cell = MakeCell<ListCell>({Element(20, 16), Element(20, 16), Element(20, 16)});
    // Only {5, 4} has both parts non-zero, so only the first element leaves the flow.
    cell.ElementOffsets = {{5, 4}, {5, 0}, {0, 0}};
    LayoutCell(cell);
    EXPECT_RECT(cell.ElementRects[0], 105, 44, 125, 60) << "at (cx + 5, cy + 4)";
    // L = 69: the flow starts at 100 + 25; the second element follows the first one's box.
    EXPECT_RECT(cell.ElementRects[1], 128, 43, 148, 59) << "(5, 0) stays in the flow";
    // The third element follows the second's box: 148 + 3 = 151.
    EXPECT_RECT(cell.ElementRects[2], 151, 43, 171, 59);
}

TEST(ListCellLayout, StartAndEndOfTheFlow) {
    ListItem item = MakeCell<ListItem>({Element(20, 16), Element(20, 16)});
    // Align 1 starts the flow 1 px inside the cell's left edge.
    item.ElementAlign = 1;
    LayoutCell(item);
    EXPECT_EQ(item.ElementRects[0].left, 101);
    item.ElementAlign = 2;
    LayoutCell(item);
    EXPECT_EQ(item.ElementRects[1].right, 220 - 3 - 1) << "spacing + 1 before the cell's end";
}

TEST(ListCellLayout, CrossAxisByLayout) {
    ListItem item = MakeCell<ListItem>({Element(20, 16, 1), Element(20, 16, 2), Element(20, 10, 0)});
    LayoutCell(item);
    EXPECT_EQ(item.ElementRects[0].top, 40);
    // Layout 1 sits on the cell's top, layout 2 ends 2 px above its bottom (40 + 26 − 16 − 2 =
    // 48), and layout 0 is centred.
    EXPECT_EQ(item.ElementRects[1].top, 40 + 26 - 16 - 2);
    EXPECT_EQ(item.ElementRects[2].top, 46) << "trunc(40 + 8 - 2)";
}

TEST(ListCellLayout, AnElementBesideATextDoesNotAdvanceTheFlow) {
    ListItem item = MakeCell<ListItem>({Element(20, 16), Element(30, 16, 3), Element(20, 16)});
    LayoutCell(item);
    // L = 46 (the element of layout 3 does not count): start 137.
    EXPECT_EQ(item.ElementRects[0].left, 137);
    // The layout-3 element takes the flow's current coordinate, 137 + 23, and the next element
    // takes the same one.
    EXPECT_EQ(item.ElementRects[1].left, 160);
    EXPECT_EQ(item.ElementRects[2].left, 160) << "the same main coordinate as the element beside the text";
}

TEST(ListCellLayout, TopToBottomAndAnEmptyFlow) {
    ListItem item = MakeCell<ListItem>({Element(20, 6), Element(20, 6)});
    item.ElementDirection = 0;
    LayoutCell(item);
    // L = 18: start trunc(40 + 4) = 44; across: trunc(100 + 50 - 2) = 148.
    EXPECT_RECT(item.ElementRects[0], 148, 44, 168, 50);
    // The second element sits 6 + 3 = 9 px further down.
    EXPECT_RECT(item.ElementRects[1], 148, 53, 168, 59);

    ListItem beside = MakeCell<ListItem>({Element(20, 16, 4)});
    beside.ElementAlign = 2;
    LayoutCell(beside);
    EXPECT_EQ(beside.ElementRects[0].left, 219) << "no flowing element: the end less 1";
}

TEST(ListCellLayout, OneElementGetsItsFlowPosition) {
    ListItem item = MakeCell<ListItem>({Element(20, 16), Element(20, 16)});
    LayoutCell(item);
    item.Elements[1].Layout = 1;
    item.ElementRects[0] = RECT{0, 0, 1, 1};
    // LayoutCellElement numbers elements from 1. Element 2, now of layout 1, sits on the cell's
    // top at its flow place, 160.
    LayoutCellElement(item, 2);
    EXPECT_RECT(item.ElementRects[1], 160, 40, 180, 56);
    EXPECT_RECT(item.ElementRects[0], 0, 0, 1, 1) << "the others keep their boxes";
    LayoutCellElement(item, 3);  // no such element: nothing happens
}

// ---- Beside the texts -----------------------------------------------------------------------------

struct BesideCase {
    // The element's layout, whether it sits in the item's own cell, and its expected box.
    int layout;
    bool firstCell;
    RECT expected;
};

void PrintTo(const BesideCase& c, std::ostream* os) { *os << "layout " << c.layout << (c.firstCell ? " first" : " other"); }

class ListBesideText : public ::testing::TestWithParam<BesideCase> {};

TEST_P(ListBesideText, MovesNextToTheMeasuredText) {
    const BesideCase& c = GetParam();
    const auto place = [&](auto cell) {
        cell.TextBounds = drawing::RectF(40.7f, 10.2f, 30.5f, 13.9f);
        cell.SubTextBounds = drawing::RectF(40.0f, 30.0f, 30.0f, 13.0f);
        cell.ElementRects[0] = RECT{0, 0, 16, 16};
        // Both calls run on every case. Layouts 3 and 4 go left and right of the text, 5 and 6
        // left and right of the sub-text, and neither call moves layout 0.
        AlignElementToText(cell, 1);
        AlignElementToSubText(cell, 1);
        return cell.ElementRects[0];
    };
    const ListElement e = Element(16, 16, c.layout);
    const RECT placed = c.firstCell ? place(MakeCell<ListItem>({e})) : place(MakeCell<ListCell>({e}));
    EXPECT_PRED2(SameRect, placed, c.expected);
}

// A box left of the text ends at trunc(40.7) = 40, so it starts at 24. With the same texts, layout
// 6 lands at 68 in the item's own cell, 2 px left of the 70 it takes in an other cell.
INSTANTIATE_TEST_SUITE_P(Layouts, ListBesideText,
                         ::testing::Values(BesideCase{3, true, {24, 7, 40, 23}}, BesideCase{4, true, {70, 7, 86, 23}},
                                           BesideCase{5, true, {24, 26, 40, 42}}, BesideCase{6, true, {68, 26, 84, 42}},
                                           BesideCase{6, false, {70, 26, 86, 42}}, BesideCase{0, true, {0, 0, 16, 16}}));

TEST(ListCellLayout, WidthBesideATextFollowsTheRegisteredElement) {
    ListItem item = MakeCell<ListItem>({Element(18, 16, 3)});
    item.ElementRects[0] = RECT{10, 0, 28, 16};
    // The width is read from the element that TextLeftElement names, counting from 1, and 0 names
    // nothing.
    EXPECT_EQ(BesideTextElementWidth(item, 3), 0) << "nothing registered";
    item.TextLeftElement = 1;
    EXPECT_EQ(BesideTextElementWidth(item, 3), 18);
    item.TextLeftElement = 2;
    EXPECT_EQ(BesideTextElementWidth(item, 3), 0) << "a number past the list names nothing";
    EXPECT_EQ(BesideTextElementWidth(item, 1), 0) << "not a position beside a text";
}

}  // namespace
