/*
 * Gives the list records their 1-based lookups: a cell's elements and element boxes go through
 * OneBased, so a number outside 1..count yields nullptr. A beside-text layout code selects its
 * position index field. An item's cell is found by column number, with the non-const lookups
 * reusing the const ones.
 */
#include "toolkit/controls/list/list_records.h"

namespace toolkit {

ListElement* ListCellContent::Element(int k) { return OneBased(Elements, k); }
const ListElement* ListCellContent::Element(int k) const { return OneBased(Elements, k); }
RECT* ListCellContent::ElementRect(int k) { return OneBased(ElementRects, k); }
const RECT* ListCellContent::ElementRect(int k) const { return OneBased(ElementRects, k); }

int* ListCellContent::PositionIndex(int layout) {
    return const_cast<int*>(static_cast<const ListCellContent*>(this)->PositionIndex(layout));
}

const int* ListCellContent::PositionIndex(int layout) const {
    switch (layout) {
    case kElementLeftOfText: return &TextLeftElement;
    case kElementRightOfText: return &TextRightElement;
    case kElementLeftOfSubText: return &SubTextLeftElement;
    case kElementRightOfSubText: return &SubTextRightElement;
    default: return nullptr;
    }
}

// Column 2 is the first entry of Cells, so column - 1 turns the column into OneBased's position;
// column 1 gives 0 and so nullptr.
ListCell* ListItem::Cell(int column) { return OneBased(Cells, column - 1); }
const ListCell* ListItem::Cell(int column) const { return OneBased(Cells, column - 1); }

}  // namespace toolkit
