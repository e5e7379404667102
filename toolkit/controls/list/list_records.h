// The records of the generic list box: items, the cells of columns 2 and later, columns, cell
// elements with their attached buttons, the progress bar every cell owns, and the trackers that
// name one element.
//
// Everything is a value: texts and pictures are owned copies, a copied record is independent of
// its source and holds no native handle. A new record is zero-filled, except that a cell starts
// with one placeholder element (InUse 0) and its box (and, for cells of columns 2 and later, its
// offset): the first element added to the cell fills the placeholder instead of appending.
//
// Every cell keeps parallel lists, one entry per element: Elements, ElementRects and, in the
// cells of columns 2 and later, ElementOffsets. They always have the same length; use the cell's
// operations (or the list's) to add and remove elements.
//
// Numbers: items, columns, cells and elements are 1-based wherever they are passed around; the
// vectors here are 0-based. Colours are 0x00BBGGRR ints (-1 = none where a field says so), alphas
// 0..255. Float rectangles are {x, y, w, h}; element, button, picture and progress boxes are
// integer {left, top, right, bottom}.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/conversions.h"
#include "drawing/gdiplus_api.h"
#include "toolkit/controls/base/button_skin.h"

namespace toolkit {

// Entry k (1-based) of a list, nullptr outside 1..size.
template <class T>
T* OneBased(std::vector<T>& list, int k) {
    return k >= 1 && k <= static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(k - 1)] : nullptr;
}
template <class T>
const T* OneBased(const std::vector<T>& list, int k) {
    return k >= 1 && k <= static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(k - 1)] : nullptr;
}

// Where an element sits relative to its cell's origin instead of in the flow (both non-zero).
struct ElementOffset {
    int x = 0;
    int y = 0;
    bool operator==(const ElementOffset&) const = default;
};

// The small picture button attached to an element.
struct ListElementButton {
    int AlwaysShown = 0;  // 0: painted only while the element is hot
    int Align = 0;        // corner inside the element box: 0 top right, 1 bottom right, 2 top left, 3 bottom left
    drawing::Bytes Image{};  // normal image; an element gets a button only when this is not empty
    drawing::Bytes HotImage{};
    drawing::Bytes PressedImage{};
    drawing::Bytes DisabledImage{};
    std::string ToolTip{};
    int Width = 0;
    int Height = 0;
    int OffsetX = 0;  // added to the placed x
    int OffsetY = 0;
};

// Element layout codes (ListElement::Layout).
inline constexpr int kElementLayoutStart = 1;
inline constexpr int kElementLayoutEnd = 2;
inline constexpr int kElementLeftOfText = 3;
inline constexpr int kElementRightOfText = 4;
inline constexpr int kElementLeftOfSubText = 5;
inline constexpr int kElementRightOfSubText = 6;
// 3..6: placed beside one of the row's texts, outside the cell's flow.
inline bool IsBesideTextLayout(int layout) { return layout >= kElementLeftOfText && layout <= kElementRightOfSubText; }

// One element of a cell: a small face with a picture, a caption and an optional button.
struct ListElement {
    drawing::Bytes Picture{};
    drawing::Bytes GreyPicture{};  // grey copy of Picture, shown while Disabled
    std::string Text{};
    int TextAlign = 0;  // 0 left, 1 centre, 2 right
    int InUse = 0;      // 1 once the record holds an element; 0 in the placeholder
    int Width = 0;
    int Height = 0;
    int Hot = 0;
    int Pressed = 0;
    int Disabled = 0;
    int Hidden = 0;    // neither painted nor hit
    int FaceKind = 0;  // 0 flat, 1 colour skin (FaceSkin), 2 four state images
    drawing::Bytes FaceImage{};
    drawing::Bytes FaceHotImage{};
    drawing::Bytes FacePressedImage{};
    drawing::Bytes FaceDisabledImage{};
    int WordWrap = 0;  // picture above a wrapping caption
    std::string ToolTip{};
    int HighlightColour = 0;
    int TextColour = 0;
    int DisabledTextColour = 0;
    int Layout = 0;  // 1 start, 2 end of the cross axis, 3..6 beside a text, other centred
    int UnderlineOnHover = 0;
    int HasButton = 0;
    int ButtonHot = 0;
    int ButtonPressed = 0;
    int ButtonDisabled = 0;
    ListElementButton Button{};
    RECT ButtonRect{};  // written by the cell layout
    ButtonSkin FaceSkin{};  // colour skin of a kind-1 element face
};

// The progress bar of one cell; painted only while ProgressShown.
struct ListCellState {
    int ProgressMax = 0;
    int ProgressValue = 0;
    int ProgressShowPercent = 0;
    RECT ProgressRect{};      // written by the placement, in list coordinates
    int ProgressAlignX = 0;  // 1 left, 2 right, other centred
    int ProgressAlignY = 0;  // 1 top, 2 bottom, other centred
    int ProgressWidth = 0;
    int ProgressHeight = 0;
    int ProgressTextColour = 0;
    int ProgressBackColour = 0;
    int ProgressBackAlpha = 0;
    int ProgressBarColour = 0;
    int ProgressBarAlpha = 0;
    int ProgressSquare = 0;    // square frame, no background, flat fill
    int ProgressNoBorder = 0;  // no frame border, fill not inset
    int ProgressShown = 0;
};

// What the first cell of a row (kept in ListItem) and the cells of columns 2 and later share.
struct ListCellContent {
    drawing::RectF Rect{};  // the cell (for the first cell the item's tile or row), from the layouts
    drawing::Bytes Picture{};
    std::string Text{};
    std::string SubText{};
    int SubTextColour = 0;
    std::string FontFace{};
    int FontSize = 0;
    int FontStyle = 0;
    int GlowText = 0;
    int GlowColour = 0;
    drawing::Bytes BackPicture{};
    int BackPictureMode = 0;   // 0 left, 1 right, 2 centre, 3 stretch, 4 tile
    int ElementDirection = 0;  // 1 left to right, other top to bottom
    int ElementSpacing = 0;
    int ElementAlign = 0;  // 1 start, 2 end, other centred
    std::vector<ListElement> Elements = std::vector<ListElement>(1);
    std::vector<RECT> ElementRects = std::vector<RECT>(1);
    // 1-based positions in Elements of the elements beside the texts (layouts 3..6); 0 none.
    int TextLeftElement = 0;
    int TextRightElement = 0;
    int SubTextLeftElement = 0;
    int SubTextRightElement = 0;
    drawing::RectF TextBounds{};     // as last measured by the row painter
    drawing::RectF SubTextBounds{};
    ListCellState CellState{};

    int ElementCount() const { return static_cast<int>(Elements.size()); }
    // Element k (1-based), nullptr outside 1..count.
    ListElement* Element(int k);
    const ListElement* Element(int k) const;
    RECT* ElementRect(int k);
    const RECT* ElementRect(int k) const;
    // The position index that a beside-text layout code (3..6) names; nullptr for other codes.
    int* PositionIndex(int layout);
    const int* PositionIndex(int layout) const;
};

// A cell of column 2 or later.
struct ListCell : ListCellContent {
    int CellBackColour = 0;  // -1 none
    int CellBackAlpha = 0;
    int CellTextColour = 0;  // below 0 none
    std::vector<ElementOffset> ElementOffsets = std::vector<ElementOffset>(1);
};

// One item: its tile, or its row with the first cell's content and the cells of columns 2..n.
struct ListItem : ListCellContent {
    int Data = 0;
    std::string TipText{};
    int Hot = 0;
    int Selected = 0;
    int Marked = 0;
    int RowColour = 0;  // first-cell background, -1 none
    int RowAlpha = 0;
    int ItemTextColour = 0;
    RECT PictureBounds{};  // the first-cell picture as last drawn
    std::vector<ListCell> Cells{};  // entry k (0-based) belongs to column k + 2
    std::string Tag{};
    drawing::Bytes HotPicture{};
    drawing::Bytes MarkedPicture{};

    // The cell of column (2..n), nullptr otherwise.
    ListCell* Cell(int column);
    const ListCell* Cell(int column) const;
};

struct ListColumn {
    drawing::RectF Rect{};  // the header cell, from the detail layout
    int Width = 0;
    int CellAlign = 0;    // 0 near, 1 centre, 2 far
    int HeaderAlign = 0;  // 0 left, 1 centre, 2 right
    drawing::Bytes HeaderPicture{};
    std::string HeaderTitle{};
    int ElementColour = 0;  // the highlight colour of the elements added to the column
    int ColumnBackColour = 0;  // -1 none
    int ColumnTextColour = 0;  // -1 none
    int Separator = 0;
};

// Names one element: {item, column (1 = the first cell), element, button hit}; all zero = none.
struct ListElementRef {
    int ItemIndex = 0;
    int ColumnIndex = 0;
    int ElementIndex = 0;
    int ButtonHit = 0;
    bool operator==(const ListElementRef&) const = default;
};

}  // namespace toolkit
