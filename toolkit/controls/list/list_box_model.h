// ListBoxModel: the generic list box without its window. The items with their cells, the columns
// and header settings, the cell elements with their buttons, the cells' colours, fonts, back
// pictures and progress bars, the selection, the mouse and element trackers, the event routines,
// the small properties and the data side of the in-place cell editor, with every operation on
// them. What an operation must lay out or repaint afterwards it asks of its ListBoxView.
//
// The generic list box control derives from it (beside LayeredControl) and implements the view,
// the view base before the model so that it exists when the model keeps a reference to it:
//
//     class GenericListBox : public LayeredControl, private ListBoxView, public ListBoxModel {
//     public:
//         GenericListBox() : ListBoxModel(static_cast<ListBoxView&>(*this)) {}
//         using ListBoxModel::SetDoubleClickHandler;  // the list's, not the common one
//         ...
//     };
//
// so the list's operations are the control's own. The control keeps what needs a window: the
// host window and its origin, the scroll bars, the tooltip, the edit box, the skin copy, the
// surface and painting guards, the cursor, the lock and the notify routine. Its creates call
// SetUpTileView or SetUpDetailView once the common create has given an ID; the window's
// destruction calls ResetRunTimeState; its Copy copies the ListBoxState part only
// (`copy.ListBoxState::operator=(*this)`), so the copy shares no window, handle or thunk with its
// source.
//
// Numbers are 1-based. Every operation checks the numbers it is given and answers its failure
// value without changing anything for one out of range. The stored item numbers (current,
// previous, hot, last hot, anchor, clicked and edited item, the element trackers, the visible
// range and Selection) follow the items when items are inserted or deleted and never name an
// item past the last; the column numbers likewise follow the columns. Selection lists exactly the
// items whose Selected flag is set, each once, in the order they were selected.
//
// Colours are 0x00BBGGRR ints, -1 = none where a field says so. Arguments that may be left out
// are optionals: left out and given as 0 differ.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drawing/conversions.h"
#include "drawing/gdiplus_api.h"
#include "drawing/skin_image.h"
#include "toolkit/controls/list/list_box_view.h"
#include "toolkit/controls/list/list_records.h"
#include "toolkit/window/event_routine.h"
#include "toolkit/window/toolkit_startup.h"

namespace toolkit {

inline constexpr int kTileView = 0;
inline constexpr int kDetailView = 2;
// Modifier clicks count only with exactly these button-message wParams.
inline constexpr WPARAM kControlClick = MK_LBUTTON | MK_CONTROL;
inline constexpr WPARAM kShiftClick = MK_LBUTTON | MK_SHIFT;

// The arguments of CreateTileView, as the control and the data read them.
struct TileViewOptions {
    HWND parent = nullptr;
    std::optional<int> container{}, left{}, top{};
    std::optional<int> width{};   // 200
    std::optional<int> height{};  // 100
    std::optional<int> multiSelect{};  // 1
    std::optional<int> border{};       // 1
    std::optional<int> backColour{};   // the system's button-face colour
    std::optional<int> backAlpha{};    // 0
    std::optional<int> tileWidth{};    // 74
    std::optional<int> tileHeight{};   // 74
    std::optional<int> currentTileMark{};  // 0
    std::optional<int> barColour{};        // 0
    std::optional<int> barStyle{};         // 1
    std::optional<int> barThickness{};     // 12
    std::optional<int> barArrows{};        // 1: arrow size 15; 0: none
    std::optional<int> tilePictureWidth{};   // 0 = 0.6 x the tile width
    std::optional<int> tilePictureHeight{};  // 0 = the picture width
};

// The arguments of CreateDetailView.
struct DetailViewOptions {
    HWND parent = nullptr;
    std::optional<int> container{}, left{}, top{};
    std::optional<int> width{};   // 200
    std::optional<int> height{};  // 100
    std::optional<int> rowHeight{};       // 26
    std::optional<int> headerShown{};     // 1
    std::optional<int> multiSelect{};     // 1
    std::optional<int> hoverHighlight{};  // 1
    std::optional<int> gridLineStyle{};   // 0
    std::optional<int> border{};          // 1
    std::optional<int> backColour{};      // the system's button-face colour
    std::optional<int> backAlpha{};       // 0
    std::optional<int> currentRowHeight{};  // the row height
    std::optional<int> flatHighlight{};     // 0
    const drawing::SkinImage* skin = nullptr;
    std::optional<int> headerHeight{};       // 20 (kept only with the header shown)
    std::optional<int> cellVerticalAlign{};  // 1
    std::optional<int> columnsResizable{};   // 1
    std::optional<int> barColour{}, barStyle{}, barThickness{}, barArrows{};  // 0, 1, 12, 1
    std::optional<int> vScrollAlwaysShown{};  // 0
    std::optional<int> firstColumnWidth{};    // control width - MarginX - 14
};

// Writes value into field when it is given.
template <class T>
void TakeGiven(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

// The background colour a create hands to the common create: the given one, else the system's
// button-face colour.
int ListBackColour(std::optional<int> given);

// What InsertItem and SetItem are given; an empty field is not given.
struct ListItemFields {
    std::optional<drawing::Bytes> picture{};
    std::optional<std::string> text{};
    std::optional<std::string> subText{};
    std::optional<int> subTextColour{};  // 0x606060 for a new row
    std::optional<std::string> tipText{};
    std::optional<int> data{};
    std::optional<FontRecord> font{};  // face, size, style, text colour, glow flag and colour
    std::optional<int> rowColour{};    // -1 for a new row
    std::optional<std::string> tag{};
    std::optional<drawing::Bytes> hotPicture{};
    std::optional<drawing::Bytes> markedPicture{};
};

// What SetCell is given.
struct ListCellChange {
    std::optional<int> column{};  // 1
    std::optional<std::string> text{};
    std::optional<drawing::Bytes> picture{};
    std::optional<std::string> subText{};
    std::optional<int> repaint{};  // 1
    std::optional<int> textColour{};
};

// What InsertColumn is given.
struct ListColumnOptions {
    std::optional<int> width{};  // 50
    std::optional<std::string> title{};
    std::optional<drawing::Bytes> picture{};
    std::optional<int> elementColour{};  // 0xFFFFFF
    std::optional<int> position{};       // -1 appends; 1..count inserts before (never before column 1)
    std::optional<int> separator{};      // 1
    std::optional<int> refresh{};        // 1
    std::optional<int> headerAlign{};    // 0
    std::optional<int> cellAlign{};      // 0
};

// SetColours: each value given replaces its field.
struct ListTintChange {
    std::optional<int> hoverColour{}, hoverAlpha{}, selectColour{}, selectAlpha{}, tileFillColour{}, tileFillAlpha{};
};

// What AddElement is given after the item and column.
struct ListElementOptions {
    std::optional<drawing::Bytes> picture{};
    std::optional<std::string> text{};
    std::optional<int> width{};   // the column's width - 6
    std::optional<int> height{};  // 18
    std::optional<std::string> toolTip{};
    std::optional<int> wordWrap{};
    std::optional<int> faceKind{};  // 0; 2 needs a face image
    std::optional<drawing::Bytes> faceImage{};
    std::optional<drawing::Bytes> faceHotImage{}, facePressedImage{}, faceDisabledImage{};  // the face image
    std::optional<ListElementButton> button{};  // a button only with a non-empty Image
    std::optional<int> relayout{};              // 1: lay the cell out and repaint the row
    std::optional<int> layout{};
    std::optional<ButtonSkin> faceSkin{};
    std::optional<int> textColour{};
    std::optional<ElementOffset> offset{};  // cells of column 2 and later only
};

// The per-column element setters' values; each one given is written.
struct ElementColourChange {
    std::optional<int> highlightColour{}, textColour{}, disabledTextColour{};
    std::optional<int> repaint{};  // 1
};
struct ElementFaceChange {
    std::optional<int> faceKind{};
    drawing::Bytes faceImage{};  // kind 2: must not be empty
    std::optional<drawing::Bytes> hotImage{}, pressedImage{}, disabledImage{};  // kind 2: the face image
};
struct ElementLayoutChange {
    std::optional<int> layout{};
    std::optional<int> elementAlign{}, elementDirection{}, elementSpacing{};  // cell fields
    std::optional<int> repaint{};  // 0
};
struct ElementContentChange {
    std::optional<std::string> text{};
    std::optional<drawing::Bytes> picture{};
    std::optional<int> textAlign{};
    std::optional<int> repaint{};  // 1
};

// SetCellColours and SetCellFont: without a column the whole item (first cell and every cell).
struct CellColourChange {
    std::optional<int> column{};
    std::optional<int> textColour{}, backColour{}, backAlpha{}, subTextColour{};
    std::optional<int> repaint{};  // 1
};
struct CellFontChange {
    std::optional<int> column{};
    std::optional<std::string> face{};
    std::optional<int> size{}, style{}, glow{}, glowColour{}, textColour{};
    std::optional<int> repaint{};  // 1
};
struct CellProgressOptions {
    std::optional<int> column{};  // 1
    std::optional<int> width{};   // the cell's width - 6
    std::optional<int> height{};  // 15
    std::optional<int> maximum{};  // 100
    std::optional<int> value{};    // 0
    std::optional<int> showPercent{};  // 0
    std::optional<int> alignX{}, alignY{}, square{}, noBorder{};  // 0
};
struct CellProgressStyle {
    std::optional<int> column{};  // 1
    std::optional<int> textColour{}, barColour{}, barAlpha{}, alignX{}, alignY{};
    std::optional<int> repaint{};  // 1
};

// Every field of the list that is data: what a copy of the list copies.
struct ListBoxState {
    int ViewMode = kTileView;
    int CellVerticalAlign = 0;  // 0 top, 1 centre, other bottom
    int BorderShown = 0;
    int FlatHighlight = 0;
    int VScrollShown = 0;  // the last layout needed the bar
    int HScrollShown = 0;
    int BackColour = 0;
    int BackAlpha = 0;
    int ListAlpha = 0;  // new rows and cells take it as their background alpha
    int FontColour = 0;
    int MultiSelect = 0;
    int ButtonDown = 0;
    int HoverHighlight = 0;
    int HotItem = 0;  // -1 the header band, -2 a column edge
    int LastHotItem = 0;
    int CurrentItem = 0;
    int PreviousItem = 0;
    std::vector<int> Selection;
    EventRoutine ElementClickRoutine;
    EventRoutine MouseDownRoutine;
    EventRoutine ItemClickRoutine;
    EventRoutine CurrentItemClickRoutine;
    EventRoutine DoubleClickRoutine;
    EventRoutine RightDownRoutine;
    EventRoutine RightUpRoutine;
    EventRoutine HotItemRoutine;
    EventRoutine SpareRoutine;  // stored, never called
    EventRoutine ElementDownRoutine;
    int TileWidth = 0;
    int TileHeight = 0;
    int TilePictureWidth = 0;
    int TilePictureHeight = 0;
    float TileGapX = 0.0f;
    float TileGapY = 0.0f;
    int ItemsPerRow = 0;
    int VisibleRows = 0;
    int LaidOutCount = 0;  // the item count, as the layouts and painters read it
    int TileRowCount = 0;
    int MarginX = 0;
    int MarginY = 0;
    std::vector<ListItem> Items;
    std::vector<ListColumn> Columns;
    int RowHeight = 0;
    int CurrentRowHeight = 0;
    int HeaderShown = 0;
    int HeaderHeight = 0;
    int HeaderColour = 0;
    int HeaderAlpha = 0;
    int GridLineStyle = 0;  // 0 none, 1 rows, 2 columns, 3 both
    int GridLineColour = 0;
    int HoverColour = 0;
    int HoverAlpha = 0;
    int SelectColour = 0;
    int SelectAlpha = 0;
    int SelectedTextColour = 0;
    int AutoScroll = 0;
    ListElementRef HotElement;
    ListElementRef MouseElement;
    ListElementRef PressedElement;
    int ItemCursorShown = 0;
    EventRoutine RowClickRoutine;
    int FirstVisible = 0;
    int LastVisible = 0;
    int CurrentTileMark = 0;
    int SkinGiven = 0;
    int SelectionAnchor = 0;
    int ColumnsResizable = 0;
    int ResizeStartX = 0;
    int ResizeStartWidth = 0;
    int Resizing = 0;
    int GripColumn = 0;
    int HScrollPlaced = 0;
    int VScrollPlaced = 0;
    EventRoutine MessageHookRoutine;  // (host window, id, message, wParam, lParam)
    int MessageHookTiming = 0;        // 0 before, 1 after the list's own handling
    std::uintptr_t DrawHookRoutine = 0;
    int DrawHookMode = 0;
    std::vector<drawing::Bytes> Pictures;  // overlay pictures
    std::vector<POINT> OverlayPositions;
    std::vector<drawing::RectF> OverlayRects;  // where the painters drew them
    EventRoutine OverlayRoutine;
    int HotOverlay = 0;
    int MouseHeaderColumn = 0;
    int ClickedColumn = 0;
    int ClickedItem = 0;
    std::string EditOriginalText;
    int EditItem = 0;
    int EditColumn = 0;
    int CommitOnScroll = 0;
    EventRoutine ScrollRoutine;  // {position, HScrollPos, VScrollPos, flag}
    int HScrollPos = 0;
    int VScrollPos = 0;
    int ScrollFlag = 0;
    EventRoutine ColumnResizeRoutine;  // (id, column, width, 0, 0); exactly 1 allows the width
    FontRecord HeaderFont;
    drawing::RectF TilePictureRect;
    int TileGapAdjust = 0;
    int TileGapAdjustAdds = 0;
    int VScrollAlwaysShown = 0;
    int TileFillColour = 0;
    int TileFillAlpha = 0;
    int TileFrameColour = 0;
    int TileFrameAlpha = 0;
    drawing::RectF TileTextRect;
};

class ListBoxModel : public ListBoxState {
public:
    explicit ListBoxModel(ListBoxView& view) : view_(&view) {}
    // A model belongs to one control: copying goes through ListBoxState (data only).
    ListBoxModel(const ListBoxModel&) = delete;
    ListBoxModel& operator=(const ListBoxModel&) = delete;

    // ---- Creation --------------------------------------------------------------------------------
    // The defaults of a tile-view list (after the common create gave an ID): no items and no
    // columns, tiles 74 x 74 with a picture 0.6 as wide, gaps 1.0, margins 10 and 5, the tints,
    // the font colour for unselected and selected texts.
    void SetUpTileView(const TileViewOptions& options, int fontColour);
    // The defaults of a detail-view list of the given width: rows 26 high, a header 20 high, one
    // column (width - MarginX - 14 unless given), margins 1, list alpha 240, the tints and
    // header colour, a skin marked given when options.skin is loaded.
    void SetUpDetailView(const DetailViewOptions& options, int controlWidth, int fontColour);

    // Back to the state after a window's destruction: the plain fields, routines (not the hooks,
    // the overlay, scroll and column-resize routines), trackers, items, columns and selection are
    // gone; the hooks, overlay pictures, edit fields, header font and tile rectangles stay.
    void ResetRunTimeState();

    // ---- Items ----------------------------------------------------------------------------------
    int GetItemCount() const { return static_cast<int>(Items.size()); }
    // Item (1-based), nullptr outside 1..count.
    ListItem* Item(int item);
    const ListItem* Item(int item) const;
    // The cell content of (item, column): column 1 is the item itself; nullptr when either is out
    // of range (every column is, outside the detail view).
    ListCellContent* CellContent(int item, int column);
    const ListCellContent* CellContent(int item, int column) const;

    // The new item's number, 0 when position is 0, below -1 or past the count of a non-empty
    // list. -1 (or none) appends; 1..count inserts before that item; any position of 1 or more
    // makes the first item of an empty list. Refreshes when refresh is 1 (or not given).
    int InsertItem(std::optional<int> position, const ListItemFields& fields = {}, std::optional<int> refresh = {});
    // Writes each field given; no cell of columns 2..n is touched and nothing is repainted.
    int SetItem(int item, const ListItemFields& fields);
    // Refreshes unless refresh is given as 0.
    int DeleteItem(int item, std::optional<int> refresh = {});
    // No items, no selection, nothing hot, current or tracked; the vertical bar back to 1.
    // Refreshes when refresh is 1 (or not given).
    int ClearItems(std::optional<int> refresh = {});
    // Tile view: text and picture. Detail view: the first cell (column 1 or none) or that cell's
    // text, picture, second text and text colour; a column past the count answers 0. Repaints the
    // item unless repaint is given as 0.
    int SetCell(int item, const ListCellChange& change);

    // Appends the selected items' numbers in item order; answers how many.
    int GetSelectedItems(std::vector<int>& items) const;
    int SetAutoScroll(std::optional<int> on = {}, std::optional<int> scrollNow = {});
    int EnsureItemVisible(int item);
    int IsItemSelected(int item) const;
    int GetItemData(int item) const;  // -1 for a bad item
    int SetItemData(int item, int value);
    std::string GetItemText(int item, std::optional<int> column = {}) const;
    std::string GetItemTag(int item) const;
    int SetItemTag(int item, const std::string& text);
    std::string GetCellSubText(int item, std::optional<int> column = {}) const;
    std::string GetItemTipText(int item) const;
    drawing::Bytes GetItemPicture(int item) const;
    // The first item from start (1) whose text (of that column in the detail view) equals the text
    // (exact, the default) or begins with it (exact given as 0, case-sensitive); -1 when none, for
    // an empty text or a start outside 1..count.
    int FindItem(const std::string& text, std::optional<int> column = {}, std::optional<int> start = {},
                 std::optional<int> exact = {}) const;
    int GetCurrentItem() const { return CurrentItem; }
    // The item's rectangle (a cell's: column 1 as wide as the column) truncated to whole pixels;
    // all zero for a bad item or column.
    RECT GetItemRect(int item) const;
    RECT GetCellRect(int item, int column) const;
    RECT GetItemRectPublic(int item) const { return GetItemRect(item); }
    RECT GetCellRectPublic(int item, int column) const { return GetCellRect(item, column); }

    // ---- Selection ------------------------------------------------------------------------------
    // Selects (select 1 or none) or deselects the item. With single selection the previous item
    // is deselected and repainted. Selecting makes it current, previous and anchor; deselecting
    // the current item of a multiple selection makes the lowest selected item current. Scrolls
    // the current item into view with AutoScroll, else repaints the item.
    int SelectItem(int item, std::optional<int> select = {});
    // Takes item out of Selection and clears its Selected flag.
    void RemoveFromSelection(int item);
    // The lowest selected item; 0 with single selection or none.
    int GetFirstSelected() const;
    // Nothing selected; redraws (detail view: unless an update is pending) when redraw is non-zero.
    void ClearSelection(std::optional<int> redraw = {});
    void UnselectAll() { ClearSelection(1); }
    // The selection rule of a left button down on `hit` (the item under the point: 1..count, or
    // 0, -1 header band, -2 column edge). wParam kControlClick toggles, kShiftClick selects the
    // range from the anchor (each item once), anything else is a plain click; a plain click on
    // empty space clears the selection unless it is on the shown vertical bar. Sets CurrentItem
    // (and PreviousItem only for a range); fires no events.
    void ClickSelect(WPARAM wParam, int hit, bool onVerticalBar = false);
    // The arrow keys: the current item moves (up/down by a row, left/right in the tile view) and
    // the selection moves with it. Nothing without a current item.
    void OnArrowKey(WPARAM virtualKey);

    // ---- Trackers -------------------------------------------------------------------------------
    // The element HotElement names (when it exists) is no longer hot, pressed or button-hot;
    // HotElement keeps its numbers.
    void ClearHotElement();
    // The element PressedElement names (when it exists) is no longer pressed; the tracker empties.
    void ClearPressedElement();
    // The element a tracker names; nullptr when its item, column or element does not exist.
    ListElement* TrackedElement(const ListElementRef& ref);
    // The item's Hot flag cleared (item: the hot item), the tile repainted or the list redrawn;
    // HotItem and LastHotItem become 0. 0 for an item outside 1..count.
    int ClearHotItem(std::optional<int> item = {});

    // ---- Columns and options --------------------------------------------------------------------
    int GetColumnCount() const;
    // Column (1-based), nullptr outside 1..count.
    ListColumn* Column(int column);
    const ListColumn* Column(int column) const;
    // 1, or 0 outside the detail view, for position 0 or a position past the count. Every item
    // gets a cell for the new column. A negative width counts as 0.
    int InsertColumn(const ListColumnOptions& options = {});
    // Removes column 2..count with every item's cell of it; column 1 stays.
    int DeleteColumn(int column);
    int GetColumnWidth(int column) const;  // -1 on failure
    int GetColumnAlign(int column) const;
    std::string GetColumnTitle(int column) const;
    int GetHeaderAlign(int column) const;
    // A negative width is stored as 0.
    int SetColumnWidth(int column, int width, std::optional<int> separator = {}, std::optional<int> refresh = {});
    int SetColumnAlign(int column, int align, std::optional<int> refresh = {});
    // Needs the header shown; repaints the header cell.
    int SetHeaderAlign(int column, int align);
    // Detail view only (0 elsewhere); repaints the header cell.
    int SetColumnHeader(int column, const std::string& title, std::optional<drawing::Bytes> picture = {});
    int SetColumnColours(int column, std::optional<int> textColour = {}, std::optional<int> backColour = {});
    // Detail view only (0 elsewhere); redraws.
    int SetGridLineStyle(int style);
    // Detail view with grid lines only; redraws.
    int SetGridLineColour(int colour);
    int SetHeaderColour(int colour, std::optional<int> alpha = {});
    int SetColours(const ListTintChange& change);
    int SetSelectedTextColour(int colour);
    int SetTextColours(std::optional<int> fontColour = {}, std::optional<int> selectedTextColour = {});
    int SetListBackground(int alpha, std::optional<int> colour = {});

    int SetElementClickHandler(EventRoutine routine);
    int SetElementDownHandler(EventRoutine routine);
    int SetItemClickHandler(EventRoutine routine);
    int SetMouseDownHandler(EventRoutine routine);
    int SetRightUpHandler(EventRoutine routine);
    int SetRightDownHandler(EventRoutine routine);
    int SetCurrentItemClickHandler(EventRoutine routine);
    int SetDoubleClickHandler(EventRoutine routine);

    // ---- Cell elements --------------------------------------------------------------------------
    // The new element's number (the placeholder of an untouched cell is filled first), -1 outside
    // the detail view, for a bad item or column, or face kind 2 without a face image.
    int AddElement(int item, int column, const ListElementOptions& options = {});
    // Item 0 with element 0: that column's elements in every item; an element below 1: every
    // element of the item's cell; else that element. 0 for a bad column, item 0 with an element,
    // or an element past the cell's count (nothing changes then). Hidden redraws (every item) or
    // repaints the row under the lock.
    int SetElementHidden(int column, int item, int element, std::optional<int> value = {});
    int SetElementUnderlineOnHover(int column, int item, int element, std::optional<int> value = {});
    int IsElementDisabled(int column, int item, int element) const;        // -1 refused
    int IsElementButtonDisabled(int column, int item, int element) const;  // -1 refused or no button
    // A copy of the text ("-1" refused); the picture too when asked for.
    std::string GetElementContent(int column, int item, int element, drawing::Bytes* picture = nullptr) const;
    RECT GetElementBox(int column, int item, int element) const;
    int SetElementBox(int column, int item, int element, const RECT& box);
    int GetElementTextColour(int column, int item, int element) const;
    int GetElementHighlightColour(int column, int item, int element) const;
    std::string GetElementToolTip(int column, int item, int element) const;
    // The length of the cell's element list, the placeholder included; -1 refused.
    int GetElementCount(int column, int item) const;

    // Lays out the elements of one cell (one element when given); nothing for a bad cell.
    void LayoutCell(int item, int column, std::optional<int> element = {});
    // The width of the element registered beside a text of the cell (layout 3..6); 0 for none.
    int GetBesideTextElementWidth(int item, int column, int layout) const;

    // ---- Per-column element setters (same targets as SetElementHidden) ---------------------------
    int SetColumnElement(int column, int item, int element, const ElementColourChange& change);
    int SetColumnElementFace(int column, int item, int element, const ElementFaceChange& change);
    int SetColumnElementLayout(int column, int item, int element, const ElementLayoutChange& change);
    // Item 1..count only; element below 1 (or none): every element of the cell; 0 for an element
    // past the count. Positions beside the texts follow the elements that move up.
    int RemoveColumnElement(int column, int item, std::optional<int> element = {});
    int SetColumnElementState(int column, int item, int element, std::optional<int> disabled = {},
                              std::optional<int> buttonDisabled = {});
    int SetColumnElementContent(int column, int item, int element, const ElementContentChange& change);

    // ---- Cell appearance and progress bars -------------------------------------------------------
    int SetCellColours(int item, const CellColourChange& change);
    int SetCellFont(int item, const CellFontChange& change);
    int SetCellBackPicture(int item, int column, const drawing::Bytes& picture, std::optional<int> mode = {},
                           std::optional<int> repaint = {});
    // 1 shown, 0 for a bad cell or a bar already shown. The value is kept as given; the bar
    // draws it within 0..maximum.
    int ShowCellProgress(int item, const CellProgressOptions& options = {});
    int HideCellProgress(int item, std::optional<int> column = {});
    // A value above the maximum is kept as the maximum, any other as given.
    int SetCellProgress(int item, std::optional<int> column, int value);
    int GetCellProgress(int item, std::optional<int> column = {}) const;
    int GetCellProgressMax(int item, std::optional<int> column = {}) const;
    int SetCellProgressStyle(int item, const CellProgressStyle& style);
    // ProgressRect of the cell's bar from the cell rectangle; nothing for a bad cell.
    void PlaceCellProgress(int item, std::optional<int> column = {});

    // ---- Small properties ------------------------------------------------------------------------
    int SetDetailHitOption(std::optional<int> value = {});
    int SetRowClickHandler(EventRoutine routine);
    int SetHotItemHandler(EventRoutine routine);
    int SetSpareHandler(EventRoutine routine);
    int SetMessageHook(EventRoutine routine, int timing);
    int SetDrawHook(std::uintptr_t routine, int mode);
    // The new picture count.
    int AddPicture(const drawing::Bytes& picture, POINT position);
    void SetOverlayHandler(EventRoutine routine) { OverlayRoutine = std::move(routine); }
    // 1 after replacing picture index (1..count), 0 otherwise.
    int ReplacePicture(const drawing::Bytes& picture, int index, std::optional<POINT> position = {});
    int GetMouseHeaderColumn(std::optional<int> which = {}) const;
    int GetClickedItem(std::optional<int> which = {}) const;
    void SetScrollHandler(EventRoutine routine) { ScrollRoutine = std::move(routine); }
    int GetHorizontalOffset() const { return HScrollPos; }
    int GetVerticalOffset() const { return VScrollPos; }
    void SetColumnResizeHandler(EventRoutine routine) { ColumnResizeRoutine = std::move(routine); }
    // Item 1..count, column 2..count: a copy of the cell's picture; empty otherwise.
    drawing::Bytes GetCellPicture(int item, int column) const;
    // face, text colour, size, style of the header font, each stored as given (0 or empty when
    // not); answers the style.
    int SetHeaderFont(std::optional<std::string> face, std::optional<int> colour, std::optional<int> size,
                      std::optional<int> style);
    void SetTilePictureRect(std::optional<float> x, std::optional<float> y, std::optional<float> w,
                            std::optional<float> h);
    void SetTileTextRect(std::optional<float> x, std::optional<float> y, std::optional<float> w,
                         std::optional<float> h);
    // The item's RowColour after the change; 0 for an item outside 1..count.
    int SetRowColour(int item, std::optional<int> colour = {});
    // A gap of +0.0 becomes 1.0 (-0.0 stays); answers adjustAdds.
    int SetRowOptions(int gapAdjust, float gapY, int adjustAdds);
    int SetMargins(int x, int y);
    int SetTileFrameColour(std::optional<int> colour = {}, std::optional<int> alpha = {});

    // ---- In-place cell editing (the data side) ---------------------------------------------------
    // Opens the edit of a cell in the detail view: column 0 (or none) is the column under the
    // mouse at the last move, item 0 the item of the last button event. An edit still open is
    // committed first. Stores the cell, its text and commitOnScroll; the control then opens its
    // editor over GetCellRect. False (nothing changed) outside the detail view or for a cell that
    // does not exist.
    bool OpenCellEdit(std::optional<int> column = {}, std::optional<int> item = {},
                      std::optional<int> commitOnScroll = {});
    // With an open editor: its text goes into the edited cell when it changed (SetCell, repainted),
    // then the editor closes. Nothing without an editor.
    void CommitCellEdit();

    // How many changes so far went into the data without the list being painted again (a repaint
    // asked not to, skipped or only possibly made): the picture on screen is older than the data
    // until the next full redraw.
    std::uint64_t UnpaintedChanges() const { return unpaintedChanges_; }

protected:
    ListBoxView& View() const { return *view_; }
    void NoteUnpaintedChange() { ++unpaintedChanges_; }

private:
    // The targets of the element setters.
    enum class Target { Refused, Beyond, AllItems, OneItem, OneElement };
    Target ChooseTarget(int column, int item, int element) const;
    // Calls fn(cell, k) for every target element, items in order, elements in order.
    void ForEachTargetElement(Target target, int column, int item, int element,
                              const std::function<void(ListCellContent& cell, int k)>& fn);
    // Lays out again and repaints what an element setter changed: the whole list for every item,
    // else the item's row.
    void RepaintTarget(Target target, int item);

    ListCellContent* CellOrNull(int item, std::optional<int> column);
    const ListCellContent* CellOrNull(int item, std::optional<int> column) const;
    ListCellState* ProgressOf(int item, std::optional<int> column);
    const ListCellState* ProgressOf(int item, std::optional<int> column) const;
    ListElement* ElementAt(int column, int item, int element);
    const ListElement* ElementAt(int column, int item, int element) const;

    // No items, and no stored number that names one.
    void DropItems();
    // What both creates store: no items and columns, the view mode, colours, border, selection
    // mode and tints.
    void SetUpCommon(int viewMode, std::optional<int> backColour, std::optional<int> backAlpha,
                     std::optional<int> border, std::optional<int> multiSelect, int fontColour);
    void FillNewRow(ListItem& row, const ListItemFields& fields) const;
    ListCell MakeCell(int textColour, const ListCellContent& fontFrom, int subTextColour) const;
    void ShiftItemNumbers(int from);
    void ForgetItemNumber(int item);
    void ShiftColumnNumbers(int from);
    void ForgetColumnNumber(int column);
    void SelectAppend(int item);
    void RepaintUnlessTall(int item);
    bool IsDetail() const { return ViewMode == kDetailView; }

    ListBoxView* view_;
    std::uint64_t unpaintedChanges_ = 0;
};

}  // namespace toolkit
