// Columns, header cells, grid lines, tints, text colours, the background and the event setters.
#include <algorithm>

#include "toolkit/controls/list/list_box_model.h"

namespace toolkit {

// Works only in the detail view. Position -1, the default, appends the column. Position 0 or a
// position past the count is refused. Position 1 becomes 2. For example, with 3 columns, -1 gives
// 4 and 1 gives 2.
int ListBoxModel::InsertColumn(const ListColumnOptions& o) {
    NoteUnpaintedChange();
    if (!IsDetail()) return 0;
    const int count = GetColumnCount();
    int position = o.position.value_or(-1);
    if (position == 0 || position > count) return 0;
    ListColumn column;
    // A negative width is stored as 0. The width defaults to 50.
    column.Width = std::max(o.width.value_or(50), 0);
    TakeGiven(column.HeaderPicture, o.picture);
    TakeGiven(column.HeaderTitle, o.title);
    column.Separator = o.separator.value_or(1);
    column.ElementColour = o.elementColour.value_or(0xFFFFFF);
    column.HeaderAlign = o.headerAlign.value_or(0);
    column.CellAlign = o.cellAlign.value_or(0);
    column.ColumnTextColour = column.ColumnBackColour = -1;
    // Column 1 is the items' own cell and always stays first.
    const int index = position == -1 ? count + 1 : std::max(position, 2);
    Columns.insert(Columns.begin() + (index - 1), std::move(column));
    // The new cells have no text colour of their own; they take the row's font (the list's when
    // the row has none), so that a text set into them later is drawn.
    const FontRecord font = View().ListFont();
    ListCellContent listFont;
    listFont.FontFace = font.FaceName;
    listFont.FontSize = font.Size;
    listFont.FontStyle = font.Style;
    listFont.GlowText = font.GlowOn;
    listFont.GlowColour = font.GlowColour;
    for (ListItem& row : Items) {
        // A row's Cells hold columns 2 to count, so a column numbered index goes to slot index -
        // 2. That slot is limited to the row's size, so a row with fewer cells gets the new cell
        // appended. For example, index 2 gives slot 0.
        const auto at = std::min(static_cast<std::size_t>(index - 2), row.Cells.size());
        // The row's font counts as its own only when it has both a face name and a size above 0.
        const bool ownFont = !row.FontFace.empty() && row.FontSize > 0;
        row.Cells.insert(row.Cells.begin() + static_cast<std::ptrdiff_t>(at),
                         MakeCell(-1, ownFont ? static_cast<const ListCellContent&>(row) : listFont, 0x606060));
    }
    ShiftColumnNumbers(index);
    if (o.refresh.value_or(1) != 0) View().RefreshList();
    return 1;
}

int ListBoxModel::DeleteColumn(int column) {
    NoteUnpaintedChange();
    // Column 1 cannot be deleted. A row's cell is removed only when the row has one at that slot.
    // The list is always refreshed.
    if (column < 2 || Column(column) == nullptr) return 0;
    Columns.erase(Columns.begin() + (column - 1));
    for (ListItem& row : Items) {
        if (column - 2 < static_cast<int>(row.Cells.size())) row.Cells.erase(row.Cells.begin() + (column - 2));
    }
    ForgetColumnNumber(column);
    View().RefreshList();
    return 1;
}

// This and the getters below answer -1, or an empty title, for a column that does not exist.
int ListBoxModel::GetColumnWidth(int column) const {
    const ListColumn* c = Column(column);
    return c != nullptr ? c->Width : -1;
}

int ListBoxModel::GetColumnAlign(int column) const {
    const ListColumn* c = Column(column);
    return c != nullptr ? c->CellAlign : -1;
}

std::string ListBoxModel::GetColumnTitle(int column) const {
    const ListColumn* c = Column(column);
    return c != nullptr ? c->HeaderTitle : std::string();
}

int ListBoxModel::GetHeaderAlign(int column) const {
    const ListColumn* c = Column(column);
    return c != nullptr ? c->HeaderAlign : -1;
}

int ListBoxModel::SetColumnWidth(int column, int width, std::optional<int> separator, std::optional<int> refresh) {
    NoteUnpaintedChange();
    ListColumn* c = Column(column);
    if (c == nullptr) return 0;
    // A negative width is stored as 0. The separator is kept when not given.
    c->Width = std::max(width, 0);
    TakeGiven(c->Separator, separator);
    if (refresh.value_or(1) != 0) View().RefreshList();
    return 1;
}

int ListBoxModel::SetColumnAlign(int column, int align, std::optional<int> refresh) {
    NoteUnpaintedChange();
    ListColumn* c = Column(column);
    if (c == nullptr) return 0;
    c->CellAlign = align;
    if (refresh.value_or(1) != 0) View().RefreshList();
    return 1;
}

int ListBoxModel::SetHeaderAlign(int column, int align) {
    NoteUnpaintedChange();
    ListColumn* c = Column(column);
    // Refused while the header is hidden. Only this column's header cell is repainted.
    if (c == nullptr || HeaderShown == 0) return 0;
    c->HeaderAlign = align;
    View().RepaintHeader(column);
    return 1;
}

int ListBoxModel::SetColumnHeader(int column, const std::string& title, std::optional<drawing::Bytes> picture) {
    NoteUnpaintedChange();
    ListColumn* c = Column(column);
    if (c == nullptr) return 0;
    c->HeaderTitle = title;
    // The header picture is kept when none is given.
    if (picture) c->HeaderPicture = std::move(*picture);
    View().RepaintHeader(column);
    return 1;
}

// Nothing is repainted here. The colours show at the next paint.
int ListBoxModel::SetColumnColours(int column, std::optional<int> textColour, std::optional<int> backColour) {
    NoteUnpaintedChange();
    ListColumn* c = Column(column);
    if (c == nullptr) return 0;
    TakeGiven(c->ColumnTextColour, textColour);
    TakeGiven(c->ColumnBackColour, backColour);
    return 1;
}

int ListBoxModel::SetGridLineStyle(int style) {
    NoteUnpaintedChange();
    // A tile view has no grid: nothing is stored, and the answer says so.
    if (!IsDetail()) return 0;
    GridLineStyle = style;
    View().RedrawList();
    return 1;
}

int ListBoxModel::SetGridLineColour(int colour) {
    NoteUnpaintedChange();
    // Refused while the grid line style is 0, so a style must be set before a colour.
    if (!IsDetail() || GridLineStyle == 0) return 0;
    GridLineColour = colour;
    View().RedrawList();
    return 1;
}

int ListBoxModel::SetHeaderColour(int colour, std::optional<int> alpha) {
    NoteUnpaintedChange();
    if (!IsDetail()) return 0;
    HeaderColour = colour;
    // Alpha is kept when not given. Every header cell is then repainted one by one.
    TakeGiven(HeaderAlpha, alpha);
    for (int k = 1; k <= GetColumnCount(); ++k) View().RepaintHeader(k);
    return 1;
}

// Each given tint replaces the stored one. Nothing is repainted, and the call always answers 1.
int ListBoxModel::SetColours(const ListTintChange& c) {
    NoteUnpaintedChange();
    TakeGiven(HoverColour, c.hoverColour);
    TakeGiven(HoverAlpha, c.hoverAlpha);
    TakeGiven(SelectColour, c.selectColour);
    TakeGiven(SelectAlpha, c.selectAlpha);
    TakeGiven(TileFillColour, c.tileFillColour);
    TakeGiven(TileFillAlpha, c.tileFillAlpha);
    return 1;
}

int ListBoxModel::SetSelectedTextColour(int colour) {
    NoteUnpaintedChange();
    SelectedTextColour = colour;
    return 1;
}

// Only the given colours change. The list is always refreshed.
int ListBoxModel::SetTextColours(std::optional<int> fontColour, std::optional<int> selectedTextColour) {
    NoteUnpaintedChange();
    TakeGiven(FontColour, fontColour);
    TakeGiven(SelectedTextColour, selectedTextColour);
    View().RefreshList();
    return 1;
}

int ListBoxModel::SetListBackground(int alpha, std::optional<int> colour) {
    NoteUnpaintedChange();
    // The alpha is always replaced, and the colour only when given. The view then applies the
    // stored pair.
    ListAlpha = alpha;
    TakeGiven(BackColour, colour);
    View().ApplyListBackground(BackColour, ListAlpha);
    return 1;
}

// This and each handler setter below replace the stored routine and always answer 1.
int ListBoxModel::SetElementClickHandler(EventRoutine routine) {
    ElementClickRoutine = std::move(routine);
    return 1;
}

int ListBoxModel::SetElementDownHandler(EventRoutine routine) {
    ElementDownRoutine = std::move(routine);
    return 1;
}

int ListBoxModel::SetItemClickHandler(EventRoutine routine) {
    ItemClickRoutine = std::move(routine);
    return 1;
}

int ListBoxModel::SetMouseDownHandler(EventRoutine routine) {
    MouseDownRoutine = std::move(routine);
    return 1;
}

int ListBoxModel::SetRightUpHandler(EventRoutine routine) {
    RightUpRoutine = std::move(routine);
    return 1;
}

int ListBoxModel::SetRightDownHandler(EventRoutine routine) {
    RightDownRoutine = std::move(routine);
    return 1;
}

int ListBoxModel::SetCurrentItemClickHandler(EventRoutine routine) {
    CurrentItemClickRoutine = std::move(routine);
    return 1;
}

int ListBoxModel::SetDoubleClickHandler(EventRoutine routine) {
    DoubleClickRoutine = std::move(routine);
    return 1;
}

}  // namespace toolkit
