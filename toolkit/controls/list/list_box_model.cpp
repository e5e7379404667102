// The list's creation defaults, run-time reset, record access and the stored item and column
// numbers that follow insertions and deletions.
#include "toolkit/controls/list/list_box_model.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// One tint shared by the hover and selection highlights, the detail header and the first column's
// element colour, so changing it moves all four defaults together.
constexpr int kDefaultTint = 0xDDCA22;

// A stored number after an item or column was inserted at `from`: numbers from there on grow.
void Shift(int& number, int from) {
    // Numbers at or past the insertion point move up by one. Inserting at 2 turns a stored 3 into
    // 4 and a stored 2 into 3; a stored 1 stays 1.
    if (number >= from) ++number;
}

// A stored number after number `gone` was deleted: the same number is forgotten, later ones
// move down.
void Forget(int& number, int gone) {
    if (number == gone) {
        // 0 means the number names nothing.
        number = 0;
    } else if (number > gone) {
        // With item 2 deleted, a stored 4 becomes 3, a stored 2 becomes 0 and a stored 1 stays 1.
        --number;
    }
}

}  // namespace

int ListBackColour(std::optional<int> given) {
    // GetSysColor answers a COLORREF, which is already in the 0x00BBGGRR layout the list stores.
    return given ? *given : static_cast<int>(GetSysColor(COLOR_BTNFACE));
}

// ---- Creation -------------------------------------------------------------------------------------

void ListBoxModel::SetUpCommon(int viewMode, std::optional<int> backColour, std::optional<int> backAlpha,
                               std::optional<int> border, std::optional<int> multiSelect, int fontColour) {
    // Items go first, through DropItems, so that no stored item number outlives them.
    DropItems();
    Columns.clear();
    // The column trackers and the resize flag are zeroed together because the columns they name
    // were just cleared.
    MouseHeaderColumn = ClickedColumn = GripColumn = EditColumn = Resizing = 0;
    ViewMode = viewMode;
    BackColour = ListBackColour(backColour);
    BackAlpha = backAlpha.value_or(0);
    BorderShown = border.value_or(1);
    // Selected and unselected texts start in the same colour.
    FontColour = SelectedTextColour = fontColour;
    MultiSelect = multiSelect.value_or(1);
    HoverColour = SelectColour = kDefaultTint;
    HoverAlpha = 30;
    SelectAlpha = 60;
}

// The tile-view defaults are laid over the common setup, which already cleared items and columns.
void ListBoxModel::SetUpTileView(const TileViewOptions& o, int fontColour) {
    SetUpCommon(kTileView, o.backColour, o.backAlpha, o.border, o.multiSelect, fontColour);
    CurrentTileMark = o.currentTileMark.value_or(0);
    TileWidth = o.tileWidth.value_or(74);
    TileHeight = o.tileHeight.value_or(74);
    // The default picture width is 0.6 of the tile width, truncated: 74 gives 44.4, stored as 44.
    TilePictureWidth = static_cast<int>(std::trunc(TileWidth * 0.6));
    // A given width of 0 counts as not given and keeps the derived width.
    if (o.tilePictureWidth.value_or(0) != 0) TilePictureWidth = *o.tilePictureWidth;
    // The height copies the width, so it must follow the width's override.
    TilePictureHeight = TilePictureWidth;
    if (o.tilePictureHeight.value_or(0) != 0) TilePictureHeight = *o.tilePictureHeight;
    TileGapX = TileGapY = 1.0f;
    MarginX = 10;
    MarginY = 5;
}

void ListBoxModel::SetUpDetailView(const DetailViewOptions& o, int controlWidth, int fontColour) {
    SetUpCommon(kDetailView, o.backColour, o.backAlpha, o.border, o.multiSelect, fontColour);
    VScrollAlwaysShown = o.vScrollAlwaysShown.value_or(0);
    RowHeight = o.rowHeight.value_or(26);
    // This falls back to RowHeight, so RowHeight must be set first.
    CurrentRowHeight = o.currentRowHeight.value_or(RowHeight);
    HeaderShown = o.headerShown.value_or(1);
    GridLineStyle = o.gridLineStyle.value_or(0);
    HoverHighlight = o.hoverHighlight.value_or(1);
    ListAlpha = 240;
    ColumnsResizable = o.columnsResizable.value_or(1);
    HeaderColour = kDefaultTint;
    HeaderAlpha = 100;
    FlatHighlight = o.flatHighlight.value_or(0);
    CellVerticalAlign = o.cellVerticalAlign.value_or(1);
    MarginX = 1;
    MarginY = 1;
    // SkinGiven is 1 only for a non-null skin that reports itself loaded.
    SkinGiven = o.skin != nullptr && o.skin->IsLoaded() ? 1 : 0;
    // HeaderHeight is written only when the header is shown; otherwise this setup leaves it
    // untouched.
    if (HeaderShown != 0) HeaderHeight = o.headerHeight.value_or(20);
    ListColumn first;
    first.Width = o.firstColumnWidth ? *o.firstColumnWidth
                                     : static_cast<int>(std::trunc(controlWidth - MarginX - 14.0));
    // -1 means no column-specific text or back colour.
    first.ColumnTextColour = -1;
    first.ColumnBackColour = -1;
    first.ElementColour = kDefaultTint;
    first.Separator = 1;
    // A detail list always starts with exactly this one column.
    Columns.push_back(std::move(first));
}

void ListBoxModel::ResetRunTimeState() {
    // A default-constructed state; only the fields copied below carry over into it.
    ListBoxState fresh;
    // What survives a window's destruction.
    fresh.MessageHookRoutine = std::move(MessageHookRoutine);
    fresh.MessageHookTiming = MessageHookTiming;
    fresh.DrawHookRoutine = DrawHookRoutine;
    fresh.DrawHookMode = DrawHookMode;
    fresh.Pictures = std::move(Pictures);
    fresh.OverlayPositions = std::move(OverlayPositions);
    fresh.OverlayRects = std::move(OverlayRects);
    fresh.OverlayRoutine = std::move(OverlayRoutine);
    fresh.HotOverlay = HotOverlay;
    fresh.ScrollRoutine = std::move(ScrollRoutine);
    fresh.ColumnResizeRoutine = std::move(ColumnResizeRoutine);
    // Scroll positions and flags are kept, though the bars themselves belong to the destroyed
    // window.
    fresh.HScrollPos = HScrollPos;
    fresh.VScrollPos = VScrollPos;
    fresh.ScrollFlag = ScrollFlag;
    fresh.EditOriginalText = std::move(EditOriginalText);
    fresh.CommitOnScroll = CommitOnScroll;
    fresh.HeaderFont = std::move(HeaderFont);
    fresh.TilePictureRect = TilePictureRect;
    fresh.TileTextRect = TileTextRect;
    fresh.TileGapAdjust = TileGapAdjust;
    fresh.TileGapAdjustAdds = TileGapAdjustAdds;
    fresh.VScrollAlwaysShown = VScrollAlwaysShown;
    fresh.TileFillColour = TileFillColour;
    fresh.TileFillAlpha = TileFillAlpha;
    fresh.TileFrameColour = TileFrameColour;
    fresh.TileFrameAlpha = TileFrameAlpha;
    // The items and columns are gone, and with them every stored item and column number
    // (the clicked, edited and mouse-header ones included).
    static_cast<ListBoxState&>(*this) = std::move(fresh);
}

// ---- Record access --------------------------------------------------------------------------------

ListItem* ListBoxModel::Item(int item) { return OneBased(Items, item); }
const ListItem* ListBoxModel::Item(int item) const { return OneBased(Items, item); }
ListColumn* ListBoxModel::Column(int column) { return IsDetail() ? OneBased(Columns, column) : nullptr; }
const ListColumn* ListBoxModel::Column(int column) const { return IsDetail() ? OneBased(Columns, column) : nullptr; }

int ListBoxModel::GetColumnCount() const { return IsDetail() ? static_cast<int>(Columns.size()) : 0; }

ListCellContent* ListBoxModel::CellContent(int item, int column) {
    // The non-const overload delegates to the const one so that both share one range check.
    return const_cast<ListCellContent*>(static_cast<const ListBoxModel*>(this)->CellContent(item, column));
}

const ListCellContent* ListBoxModel::CellContent(int item, int column) const {
    const ListItem* row = Item(item);
    // Outside the detail view GetColumnCount is 0, so every column is refused there, even column
    // 1.
    if (row == nullptr || column < 1 || column > GetColumnCount()) return nullptr;
    // Column 1 has no separate cell; the item record is its content.
    if (column == 1) return row;
    return row->Cell(column);
}

ListCellContent* ListBoxModel::CellOrNull(int item, std::optional<int> column) {
    // A missing column means column 1, the item itself.
    return CellContent(item, column.value_or(1));
}

const ListCellContent* ListBoxModel::CellOrNull(int item, std::optional<int> column) const {
    return CellContent(item, column.value_or(1));
}

ListElement* ListBoxModel::ElementAt(int column, int item, int element) {
    // ElementAt takes the column first, while CellContent takes the item first.
    ListCellContent* cell = CellContent(item, column);
    return cell != nullptr ? cell->Element(element) : nullptr;
}

const ListElement* ListBoxModel::ElementAt(int column, int item, int element) const {
    const ListCellContent* cell = CellContent(item, column);
    return cell != nullptr ? cell->Element(element) : nullptr;
}

// ---- Stored numbers -------------------------------------------------------------------------------

void ListBoxModel::ShiftItemNumbers(int from) {
    // These plain item numbers all follow the same insertion rule.
    for (int* n : {&CurrentItem, &PreviousItem, &LastHotItem, &HotItem, &SelectionAnchor, &ClickedItem, &EditItem}) {
        Shift(*n, from);
    }
    for (ListElementRef* ref : {&HotElement, &MouseElement, &PressedElement}) Shift(ref->ItemIndex, from);
    for (int& entry : Selection) Shift(entry, from);
}

void ListBoxModel::ForgetItemNumber(int item) {
    for (int* n : {&CurrentItem, &PreviousItem, &LastHotItem, &HotItem, &SelectionAnchor, &ClickedItem, &EditItem}) {
        Forget(*n, item);
    }
    for (ListElementRef* ref : {&HotElement, &MouseElement, &PressedElement}) {
        // A tracker whose item is deleted is emptied whole, so its column and element numbers
        // cannot point at another item's cell.
        if (ref->ItemIndex == item) {
            *ref = ListElementRef{};
        } else {
            Forget(ref->ItemIndex, item);
        }
    }
    // The deleted item is erased before renumbering; otherwise Forget would leave a 0 entry in
    // Selection.
    std::erase(Selection, item);
    for (int& entry : Selection) Forget(entry, item);
    // The visible range is clamped to the count Items holds at this point, so it never runs past
    // the last item.
    const int count = GetItemCount();
    FirstVisible = std::min(FirstVisible, count);
    LastVisible = std::min(LastVisible, count);
}

void ListBoxModel::ShiftColumnNumbers(int from) {
    for (int* n : {&MouseHeaderColumn, &ClickedColumn, &GripColumn, &EditColumn}) Shift(*n, from);
    for (ListElementRef* ref : {&HotElement, &MouseElement, &PressedElement}) Shift(ref->ColumnIndex, from);
}

void ListBoxModel::ForgetColumnNumber(int column) {
    // This check must come before Forget, which would set GripColumn to 0 and lose the match for
    // the column being resized.
    if (GripColumn == column) Resizing = 0;
    for (int* n : {&MouseHeaderColumn, &ClickedColumn, &GripColumn, &EditColumn}) Forget(*n, column);
    for (ListElementRef* ref : {&HotElement, &MouseElement, &PressedElement}) {
        // As with items, a tracker naming the deleted column is emptied rather than renumbered.
        if (ref->ColumnIndex == column) {
            *ref = ListElementRef{};
        } else {
            Forget(ref->ColumnIndex, column);
        }
    }
}

// ---- Trackers -------------------------------------------------------------------------------------

ListElement* ListBoxModel::TrackedElement(const ListElementRef& ref) {
    return ElementAt(ref.ColumnIndex, ref.ItemIndex, ref.ElementIndex);
}

void ListBoxModel::ClearHotElement() {
    // An ElementIndex of 0 or below means HotElement tracks nothing.
    if (HotElement.ElementIndex <= 0) return;
    // HotElement keeps its numbers; only the element's flags are cleared.
    if (ListElement* e = TrackedElement(HotElement)) e->Hot = e->ButtonHot = e->Pressed = e->ButtonPressed = 0;
}

void ListBoxModel::ClearPressedElement() {
    if (PressedElement.ElementIndex <= 0) return;
    if (ListElement* e = TrackedElement(PressedElement)) e->Pressed = e->ButtonPressed = 0;
    // Unlike the hot tracker, the pressed tracker is emptied after its flags are cleared.
    PressedElement = ListElementRef{};
}

int ListBoxModel::ClearHotItem(std::optional<int> item) {
    // With no item given, the current hot item is cleared.
    const int n = item.value_or(HotItem);
    ListItem* row = Item(n);
    if (row == nullptr) return 0;
    row->Hot = 0;
    // Detail rows are redrawn with the whole list; a tile is repainted on its own.
    if (IsDetail()) {
        View().RedrawList();
    } else {
        View().RepaintItem(n);
    }
    // Both hot numbers are reset only after a real item was found, so an out-of-range call changes
    // nothing and answers 0.
    HotItem = LastHotItem = 0;
    return 1;
}

}  // namespace toolkit
