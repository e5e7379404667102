// Placing a cell's elements: the box of each element in its cell's flow, the attached button at
// a corner of its element, and the elements that sit beside the row's texts.
//
// The first cell of a row is laid out from the ListItem, a cell of column 2 or later from its
// ListCell (which adds the per-element offsets); the two differ only where said. Boxes are in the
// coordinates of the cell rectangle (Rect), truncated to whole pixels. An element number outside
// 1..count places nothing.
#pragma once

#include "toolkit/controls/list/list_records.h"

namespace toolkit {

// Every element of the cell gets its box (ElementRects) and then its button (ButtonRect).
//
// The flow runs left to right when ElementDirection is 1, else top to bottom. Elements whose
// Layout is 3..6 are not in the flow: they take the flow position where they stand but do not
// advance it. The flow's length is the sum of the flowing elements' sizes plus one
// ElementSpacing per flowing element; ElementAlign puts it 1 px in from the cell's start (1),
// 1 px in from its end (2) or in the middle. Across the flow, Layout 1 puts an element at the
// cell's start, 2 at its end less 2 px, other values in the middle less 2 px. In a cell of
// column 2 or later an element whose offset has both parts non-zero sits at that offset from the
// cell's origin, and the next element's flow goes on from its end.
void LayoutCell(ListItem& item);
void LayoutCell(ListCell& cell);
// Only element k: the box it has in the full layout above (its flow position, with its current
// size and Layout), then its button. The other elements keep their boxes.
void LayoutCellElement(ListItem& item, int k);
void LayoutCellElement(ListCell& cell, int k);

// The button of element k at the corner its Align names inside the element's box, moved by its
// offsets: 0 top right, 1 bottom right, 2 top left, 3 bottom left (any other value: at 0, 0). A
// bottom corner is 1 px higher in cells of column 2 and later. Nothing for an element without a
// button.
void PlaceElement(ListItem& item, int k);
void PlaceElement(ListCell& cell, int k);

// An element of layout 3 or 4 moved to the left or right of the cell's measured text
// (TextBounds), 5 or 6 beside its second text (SubTextBounds), keeping its size; any other layout
// keeps its box. Right of the second text sits 2 px closer in the first cell.
void AlignElementToText(ListItem& item, int k);
void AlignElementToText(ListCell& cell, int k);
void AlignElementToSubText(ListItem& item, int k);
void AlignElementToSubText(ListCell& cell, int k);

// The width of the element registered beside a text (layout 3..6: the cell's TextLeftElement,
// TextRightElement, SubTextLeftElement or SubTextRightElement): the width of its box; 0 when none
// is registered or the number names no element of the cell.
int BesideTextElementWidth(const ListCellContent& cell, int layout);

}  // namespace toolkit
