/*
 * Places the elements of a row's first cell (the ListItem, with no stored offsets) and of its
 * other cells (ListCell, with their ElementOffsets). FlowBoxes lines the elements up along x or y
 * inside the cell's rectangle according to its alignment. Layout copies those boxes into
 * ElementRects, and Place then puts each element's button in a corner of its box. The
 * AlignElementTo* functions overwrite a beside-text element's box next to the text or sub-text
 * bounds, so they must run after Layout or their result is replaced.
 */
#include "toolkit/controls/list/list_cell_layout.h"

#include <cmath>
#include <vector>

#include "toolkit/window/paint_numbers.h"

namespace toolkit {

namespace {

struct CellBox {
    int x, y, w, h;
};

CellBox BoxOf(const drawing::RectF& r) {
    return {Truncate(r.X), Truncate(r.Y), Truncate(r.Width), Truncate(r.Height)};
}

// The boxes of every element of the cell in the full layout. offsets is null for a first cell.
std::vector<RECT> FlowBoxes(const ListCellContent& cell, const std::vector<ElementOffset>* offsets) {
    const CellBox c = BoxOf(cell.Rect);
    const bool acrossX = cell.ElementDirection == 1;  // the flow runs along x
    const int spacing = cell.ElementSpacing;
    // Beside-text elements take no room in the flow. Every other element adds its size plus the
    // spacing, so length includes one trailing spacing.
    long long length = 0;
    for (const ListElement& e : cell.Elements) {
        if (!IsBesideTextLayout(e.Layout)) length += (acrossX ? e.Width : e.Height) + spacing;
    }
    const int origin = acrossX ? c.x : c.y;
    const int extent = acrossX ? c.w : c.h;
    int start;
    // Align 1 starts one pixel in and 2 ends one pixel before the cell's end; anything else
    // centres. With origin 10, extent 100 and length 40, centring starts at 10 + 60 / 2 = 40.
    if (cell.ElementAlign == 1) {
        start = origin + 1;
    } else if (cell.ElementAlign == 2) {
        start = static_cast<int>(origin + extent - length - 1);
    } else {
        start = Truncate(origin + (extent - static_cast<double>(length)) / 2.0);
    }

    std::vector<RECT> boxes(cell.Elements.size());
    int previousMain = start;
    for (std::size_t i = 0; i < cell.Elements.size(); ++i) {
        const ListElement& e = cell.Elements[i];
        const int w = e.Width, h = e.Height;
        int cross;
        if (acrossX) {
            // Layout 1 puts the element at the cell's near edge, 2 at its far edge less 2, and any
            // other value centred less 2.
            cross = e.Layout == 1 ? c.y : e.Layout == 2 ? c.y + c.h - h - 2 : Truncate(c.y + (c.h - h) / 2.0 - 2);
        } else {
            cross = e.Layout == 1 ? c.x : e.Layout == 2 ? c.x + c.w - w - 2 : Truncate(c.x + (c.w - w) / 2.0 - 2);
        }
        int main = start;
        if (i > 0) {
            const ListElement& before = cell.Elements[i - 1];
            // An element after a beside-text one starts where that one started, since the
            // beside-text element used no room.
            main = IsBesideTextLayout(before.Layout)
                       ? previousMain
                       : (acrossX ? boxes[i - 1].right : boxes[i - 1].bottom) + spacing;
        }
        previousMain = main;
        RECT box = acrossX ? RECT{main, cross, main + w, cross + h} : RECT{cross, main, cross + w, main + h};
        if (offsets != nullptr && i < offsets->size()) {
            const ElementOffset& o = (*offsets)[i];
            // A stored offset applies only when both of its parts are nonzero. It then places the
            // box at the cell's corner plus the offset.
            if (o.x != 0 && o.y != 0) box = RECT{c.x + o.x, c.y + o.y, c.x + o.x + w, c.y + o.y + h};
        }
        boxes[i] = box;
    }
    return boxes;
}

void Place(ListCellContent& cell, int k, bool firstCell) {
    ListElement* e = cell.Element(k);
    const RECT* box = cell.ElementRect(k);
    // Only elements with a button get a ButtonRect. Align 0 and 1 put the button at the right
    // edge, 2 and 3 at the left; 0 and 2 at the top, 1 and 3 at the bottom. Any other align gives
    // a rectangle at 0,0.
    if (e == nullptr || box == nullptr || e->HasButton == 0) return;
    const int l = box->left, t = box->top, bw = box->right - box->left, bh = box->bottom - box->top;
    const ListElementButton& b = e->Button;
    const int w = b.Width, h = b.Height;
    const int bottomY = t + bh - h - (firstCell ? 0 : 1) + b.OffsetY;
    int x = 0, y = 0;
    switch (b.Align) {
    case 0: x = l + bw - w - 1 + b.OffsetX; y = t + 2 + b.OffsetY; break;
    case 1: x = l + bw - w - 1 + b.OffsetX; y = bottomY; break;
    case 2: x = l + 2 + b.OffsetX; y = t + 2 + b.OffsetY; break;
    case 3: x = l + 2 + b.OffsetX; y = bottomY; break;
    default: break;
    }
    e->ButtonRect = RECT{x, y, x + w, y + h};
}

void Layout(ListCellContent& cell, const std::vector<ElementOffset>* offsets, bool firstCell, int only) {
    // ElementRects is sized to the elements first, so each k has a slot. Every box is computed,
    // but with a nonzero only, just element only is written and placed.
    cell.ElementRects.resize(cell.Elements.size());
    const std::vector<RECT> boxes = FlowBoxes(cell, offsets);
    for (int k = 1; k <= cell.ElementCount(); ++k) {
        if (only != 0 && k != only) continue;
        cell.ElementRects[static_cast<std::size_t>(k - 1)] = boxes[static_cast<std::size_t>(k - 1)];
        Place(cell, k, firstCell);
    }
}

// A k outside 1..count does nothing.
void LayOutOne(ListCellContent& cell, const std::vector<ElementOffset>* offsets, bool firstCell, int k) {
    if (k >= 1 && k <= cell.ElementCount()) Layout(cell, offsets, firstCell, k);
}

// Moves element k's box so that it sits beside the text box `text` (left: its right edge at the
// text's left; right: its left at the text's right less rightInset), centred on it and raised by
// lift px.
void AlignBeside(ListCellContent& cell, int k, const drawing::RectF& text, bool left, int rightInset, int lift) {
    RECT* box = cell.ElementRect(k);
    if (box == nullptr) return;
    const int w = box->right - box->left, h = box->bottom - box->top;
    const CellBox t = BoxOf(text);
    // For a box 16 wide beside text at x 50 with width 80: left gives 34, and right with
    // rightInset 2 gives 128.
    const int newLeft = left ? t.x - w : t.x + t.w - rightInset;
    // The box is centred vertically on the text, then raised lift pixels.
    const int newTop = Truncate(t.y - (h - t.h) / 2.0 - lift);
    *box = RECT{newLeft, newTop, newLeft + w, newTop + h};
}

void AlignText(ListCellContent& cell, int k) {
    const ListElement* e = cell.Element(k);
    if (e == nullptr) return;
    if (e->Layout == kElementLeftOfText || e->Layout == kElementRightOfText) {
        AlignBeside(cell, k, cell.TextBounds, e->Layout == kElementLeftOfText, 0, 1);
    }
}

void AlignSubText(ListCellContent& cell, int k, bool firstCell) {
    const ListElement* e = cell.Element(k);
    if (e == nullptr) return;
    if (e->Layout == kElementLeftOfSubText || e->Layout == kElementRightOfSubText) {
        // Sub-text elements are raised 2 pixels, and in a first cell an element on the right is
        // pulled in by 2.
        AlignBeside(cell, k, cell.SubTextBounds, e->Layout == kElementLeftOfSubText, firstCell ? 2 : 0, 2);
    }
}

}  // namespace

void LayoutCell(ListItem& item) { Layout(item, nullptr, true, 0); }
void LayoutCell(ListCell& cell) { Layout(cell, &cell.ElementOffsets, false, 0); }
void LayoutCellElement(ListItem& item, int k) { LayOutOne(item, nullptr, true, k); }
void LayoutCellElement(ListCell& cell, int k) { LayOutOne(cell, &cell.ElementOffsets, false, k); }
void PlaceElement(ListItem& item, int k) { Place(item, k, true); }
void PlaceElement(ListCell& cell, int k) { Place(cell, k, false); }
void AlignElementToText(ListItem& item, int k) { AlignText(item, k); }
void AlignElementToText(ListCell& cell, int k) { AlignText(cell, k); }
void AlignElementToSubText(ListItem& item, int k) { AlignSubText(item, k, true); }
void AlignElementToSubText(ListCell& cell, int k) { AlignSubText(cell, k, false); }

// Gives 0 when PositionIndex has no element for that layout or the element has no box; otherwise
// the width of that element's box.
int BesideTextElementWidth(const ListCellContent& cell, int layout) {
    const int* index = cell.PositionIndex(layout);
    if (index == nullptr) return 0;
    const RECT* box = cell.ElementRect(*index);
    return box != nullptr ? box->right - box->left : 0;
}

}  // namespace toolkit
