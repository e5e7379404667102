// Small properties: hooks, routines, overlay pictures, header font, tile rectangles, row colour
// and options, margins; and the data side of the in-place cell editor.
#include <bit>
#include <cstdint>

#include "toolkit/controls/list/list_box_model.h"

namespace toolkit {

// Outside the detail view nothing is stored and 0 is returned. When no value is given,
// ItemCursorShown becomes 1.
int ListBoxModel::SetDetailHitOption(std::optional<int> value) {
    if (!IsDetail()) return 0;
    ItemCursorShown = value.value_or(1);
    return 1;
}

// An empty routine, or any view but the detail view, is refused with 0 and the old routine is
// kept. 1 means the routine was stored.
int ListBoxModel::SetRowClickHandler(EventRoutine routine) {
    if (!routine || !IsDetail()) return 0;
    RowClickRoutine = std::move(routine);
    return 1;
}

// An empty routine is refused with 0 and the previous one stays. Otherwise the routine is stored
// and 1 returned.
int ListBoxModel::SetHotItemHandler(EventRoutine routine) {
    if (!routine) return 0;
    HotItemRoutine = std::move(routine);
    return 1;
}

int ListBoxModel::SetSpareHandler(EventRoutine routine) {
    if (!routine) return 0;
    SpareRoutine = std::move(routine);
    return 1;
}

// Unlike the handlers above, an empty routine is stored too, so passing one replaces the hook with
// nothing. The timing is returned as given.
int ListBoxModel::SetMessageHook(EventRoutine routine, int timing) {
    MessageHookRoutine = std::move(routine);
    MessageHookTiming = timing;
    return timing;
}

int ListBoxModel::SetDrawHook(std::uintptr_t routine, int mode) {
    NoteUnpaintedChange();
    DrawHookRoutine = routine;
    DrawHookMode = mode;
    return mode;
}

// Pictures and OverlayPositions grow together, so the returned count is also the 1-based index
// that ReplacePicture takes for the new picture.
int ListBoxModel::AddPicture(const drawing::Bytes& picture, POINT position) {
    NoteUnpaintedChange();
    Pictures.push_back(picture);
    OverlayPositions.push_back(position);
    return static_cast<int>(Pictures.size());
}

// index is 1-based. Out of range, 0 is returned with nothing replaced, though the change is still
// noted. The position is replaced only when one is given and a matching slot exists.
int ListBoxModel::ReplacePicture(const drawing::Bytes& picture, int index, std::optional<POINT> position) {
    NoteUnpaintedChange();
    if (index < 1 || index > static_cast<int>(Pictures.size())) return 0;
    Pictures[static_cast<std::size_t>(index - 1)] = picture;
    if (position && index <= static_cast<int>(OverlayPositions.size())) {
        OverlayPositions[static_cast<std::size_t>(index - 1)] = *position;
    }
    return 1;
}

// which == 1 asks for the column last clicked. Any other value, or none, asks for the header
// column under the mouse.
int ListBoxModel::GetMouseHeaderColumn(std::optional<int> which) const {
    return which.value_or(0) == 1 ? ClickedColumn : MouseHeaderColumn;
}

// which omitted or 0 gives the item last clicked; any other value gives the current item.
int ListBoxModel::GetClickedItem(std::optional<int> which) const {
    return which.value_or(0) == 0 ? ClickedItem : GetCurrentItem();
}

// An unknown item, or a column past the column count, gives empty bytes.
drawing::Bytes ListBoxModel::GetCellPicture(int item, int column) const {
    const ListItem* row = Item(item);
    const ListCell* cell = row != nullptr && column <= GetColumnCount() ? row->Cell(column) : nullptr;
    return cell != nullptr ? cell->Picture : drawing::Bytes();
}

// Each part not given is reset rather than kept: the face to empty and colour, size and style to
// 0. The style is returned.
int ListBoxModel::SetHeaderFont(std::optional<std::string> face, std::optional<int> colour, std::optional<int> size,
                                std::optional<int> style) {
    NoteUnpaintedChange();
    HeaderFont.FaceName = face.value_or(std::string{});
    HeaderFont.TextColour = colour.value_or(0);
    HeaderFont.Size = size.value_or(0);
    HeaderFont.Style = style.value_or(0);
    return HeaderFont.Style;
}

namespace {

// Each of the four parts goes through TakeGiven against its own field of r; both tile rectangle
// setters below share this.
void ReplaceParts(drawing::RectF& r, std::optional<float> x, std::optional<float> y, std::optional<float> w,
                  std::optional<float> h) {
    TakeGiven(r.X, x);
    TakeGiven(r.Y, y);
    TakeGiven(r.Width, w);
    TakeGiven(r.Height, h);
}

}  // namespace

void ListBoxModel::SetTilePictureRect(std::optional<float> x, std::optional<float> y, std::optional<float> w,
                                      std::optional<float> h) {
    NoteUnpaintedChange();
    ReplaceParts(TilePictureRect, x, y, w, h);
}

void ListBoxModel::SetTileTextRect(std::optional<float> x, std::optional<float> y, std::optional<float> w,
                                   std::optional<float> h) {
    NoteUnpaintedChange();
    ReplaceParts(TileTextRect, x, y, w, h);
}

// 0 is returned for an unknown item. Otherwise the row's colour is returned as it stands after
// TakeGiven.
int ListBoxModel::SetRowColour(int item, std::optional<int> colour) {
    NoteUnpaintedChange();
    ListItem* row = Item(item);
    if (row == nullptr) return 0;
    TakeGiven(row->RowColour, colour);
    return row->RowColour;
}

int ListBoxModel::SetRowOptions(int gapAdjust, float gapY, int adjustAdds) {
    NoteUnpaintedChange();
    TileGapAdjust = gapAdjust;
    // Only a gap whose bits are all 0 (+0.0) means "the default".
    TileGapY = std::bit_cast<std::uint32_t>(gapY) == 0 ? 1.0f : gapY;
    TileGapAdjustAdds = adjustAdds;
    return adjustAdds;
}

// Only y is returned. MarginY also moves where RowLines starts the rows under the header.
int ListBoxModel::SetMargins(int x, int y) {
    NoteUnpaintedChange();
    MarginX = x;
    MarginY = y;
    return y;
}

int ListBoxModel::SetTileFrameColour(std::optional<int> colour, std::optional<int> alpha) {
    NoteUnpaintedChange();
    TakeGiven(TileFrameColour, colour);
    TakeGiven(TileFrameAlpha, alpha);
    return TileFrameAlpha;
}

// ---- In-place cell editing ------------------------------------------------------------------------

bool ListBoxModel::OpenCellEdit(std::optional<int> column, std::optional<int> item, std::optional<int> commitOnScroll) {
    if (!IsDetail()) return false;
    // A column or item that is 0 or omitted falls back to MouseHeaderColumn and ClickedItem. For
    // example, OpenCellEdit(std::nullopt, 3) edits row 3 in the header column under the mouse.
    const int c = column.value_or(0) != 0 ? *column : MouseHeaderColumn;
    const int i = item.value_or(0) != 0 ? *item : ClickedItem;
    // A cell without content refuses the edit before any open editor is committed.
    if (CellContent(i, c) == nullptr) return false;
    // An edit still open goes into its own cell before another one begins.
    if (View().CellEditorText()) CommitCellEdit();
    EditItem = i;
    EditColumn = c;
    CommitOnScroll = commitOnScroll.value_or(0);
    // The text at opening is kept so that CommitCellEdit writes the cell only when the text
    // changed.
    EditOriginalText = GetItemText(i, c);
    return true;
}

// Nothing happens when no editor is open. An unchanged text, or an item or column of 0, closes the
// editor without writing the cell.
void ListBoxModel::CommitCellEdit() {
    const std::optional<std::string> text = View().CellEditorText();
    if (!text) return;
    if (EditItem != 0 && EditColumn != 0 && *text != EditOriginalText) {
        SetCell(EditItem, ListCellChange{.column = EditColumn, .text = *text});
    }
    View().CloseCellEditor();
}

}  // namespace toolkit
