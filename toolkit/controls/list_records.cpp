/*
 * Gives 1-based, range-checked access to a list cell's elements and element rectangles, to its
 * four layout position fields, and to an item's cells, returning null rather than indexing out of
 * range.
 */
#include "toolkit/controls/list_records.h"

namespace toolkit {

namespace {

// Maps 1-based k to v[k - 1]. For a size of 3, k = 3 gives &v[2], while k = 0, 4 or any negative k
// gives nullptr.
template <class T>
T* At(std::vector<T>& v, int k) {
    return k >= 1 && k <= static_cast<int>(v.size()) ? &v[static_cast<std::size_t>(k - 1)] : nullptr;
}

template <class T>
const T* At(const std::vector<T>& v, int k) {
    return k >= 1 && k <= static_cast<int>(v.size()) ? &v[static_cast<std::size_t>(k - 1)] : nullptr;
}

}  // namespace

ListElement* ListCellContent::Element(int k) { return At(Elements, k); }
const ListElement* ListCellContent::Element(int k) const { return At(Elements, k); }
RECT* ListCellContent::ElementRect(int k) { return At(ElementRects, k); }
const RECT* ListCellContent::ElementRect(int k) const { return At(ElementRects, k); }

// Forwards to the const overload so the layout switch exists only once.
int* ListCellContent::PositionIndex(int layout) {
    return const_cast<int*>(static_cast<const ListCellContent*>(this)->PositionIndex(layout));
}

// Any layout other than the four listed gives nullptr.
const int* ListCellContent::PositionIndex(int layout) const {
    switch (layout) {
    case kElementLeftOfText: return &TextLeftElement;
    case kElementRightOfText: return &TextRightElement;
    case kElementLeftOfSubText: return &SubTextLeftElement;
    case kElementRightOfSubText: return &SubTextRightElement;
    default: return nullptr;
    }
}

// At subtracts 1 again, so column 2 reads Cells[0] and column 1 or below gives nullptr.
ListCell* ListItem::Cell(int column) { return At(Cells, column - 1); }
const ListCell* ListItem::Cell(int column) const { return At(Cells, column - 1); }

}  // namespace toolkit
