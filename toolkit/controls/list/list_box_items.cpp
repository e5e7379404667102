// The list's items: inserting, changing, deleting, one cell's content, the item fields, search and
// rectangles.
#include <cmath>

#include "toolkit/controls/list/list_box_model.h"
#include "toolkit/window/paint_numbers.h"

namespace toolkit {

namespace {

// Used as a new detail row's sub text colour when the fields give none.
constexpr int kDefaultSubTextColour = 0x606060;

// Face, size, style and glow of the font record; its text colour is the caller's business.
void TakeFont(ListCellContent& cell, const FontRecord& font) {
    // FillNewRow and SetItem pass a whole ListItem here, so these five font fields land on the
    // row's own content; the caller sets the text colour separately.
    cell.FontFace = font.FaceName;
    cell.FontSize = font.Size;
    cell.FontStyle = font.Style;
    cell.GlowText = font.GlowOn;
    cell.GlowColour = font.GlowColour;
}

}  // namespace

// Fills a freshly built row. Its text colour and font come from the fields' font record when one
// is given, and otherwise from the model's FontColour and the view's list font.
void ListBoxModel::FillNewRow(ListItem& row, const ListItemFields& f) const {
    TakeGiven(row.Picture, f.picture);
    TakeGiven(row.Text, f.text);
    TakeGiven(row.TipText, f.tipText);
    TakeGiven(row.Data, f.data);
    TakeGiven(row.Tag, f.tag);
    TakeGiven(row.HotPicture, f.hotPicture);
    TakeGiven(row.MarkedPicture, f.markedPicture);
    if (f.font) {
        row.ItemTextColour = f.font->TextColour;
        TakeFont(row, *f.font);
    } else {
        row.ItemTextColour = FontColour;
        TakeFont(row, View().ListFont());
    }
    // Tile rows stop here, so they get no sub text, row colour, spacing or cells.
    if (!IsDetail()) return;
    TakeGiven(row.SubText, f.subText);
    row.SubTextColour = f.subTextColour.value_or(kDefaultSubTextColour);
    // -1 is also the back colour that MakeCell gives each cell.
    row.RowColour = f.rowColour.value_or(-1);
    row.RowAlpha = ListAlpha;
    row.ElementSpacing = 3;
    // There is one cell for each column after the first, because column 1 is the row's own Text,
    // Picture and SubText. For example, 4 columns give 3 cells, each copying the row's text
    // colour, font and sub text colour. With no columns there are no cells.
    row.Cells.assign(Columns.empty() ? 0 : Columns.size() - 1, MakeCell(row.ItemTextColour, row, row.SubTextColour));
}

// Builds a cell from a text colour, the font fields of fontFrom and a sub text colour, with back
// colour -1, back alpha ListAlpha and the same spacing of 3 that FillNewRow gives rows.
ListCell ListBoxModel::MakeCell(int textColour, const ListCellContent& fontFrom, int subTextColour) const {
    ListCell cell;
    cell.CellTextColour = textColour;
    cell.CellBackColour = -1;
    cell.CellBackAlpha = ListAlpha;
    cell.FontFace = fontFrom.FontFace;
    cell.FontSize = fontFrom.FontSize;
    cell.FontStyle = fontFrom.FontStyle;
    cell.GlowText = fontFrom.GlowText;
    cell.GlowColour = fontFrom.GlowColour;
    cell.SubTextColour = subTextColour;
    cell.ElementSpacing = 3;
    return cell;
}

int ListBoxModel::InsertItem(std::optional<int> position, const ListItemFields& fields, std::optional<int> refresh) {
    // This runs before validation, so a refused insert still notes an unpainted change.
    NoteUnpaintedChange();
    const int pos = position.value_or(-1);
    const int count = GetItemCount();
    // Positions are 1-based, and -1 or no position means append. With 3 items, 0, -2 and 4 are
    // refused with 0. 3 inserts before the current third item, and the new row becomes 3.
    if (pos == 0 || pos < -1 || (count > 0 && pos > count)) return 0;
    ListItem row;
    FillNewRow(row, fields);
    // Appending, or inserting into an empty list, gives count + 1. With an empty list, any
    // position of 1 or more becomes 1.
    const int index = pos == -1 || count == 0 ? count + 1 : pos;
    Items.insert(Items.begin() + (index - 1), std::move(row));
    LaidOutCount = GetItemCount();
    ShiftItemNumbers(index);
    // Only an absent refresh or 1 refreshes. Any other value, including 0, leaves the repaint to
    // the caller.
    if (refresh.value_or(1) == 1) View().RefreshList();
    return index;
}

// Only the given fields change, and SubText and RowColour are taken in any view mode. Without a
// font record, the text colour and font stay as they are. No refresh is done here.
int ListBoxModel::SetItem(int item, const ListItemFields& f) {
    NoteUnpaintedChange();
    ListItem* row = Item(item);
    if (row == nullptr) return 0;
    TakeGiven(row->Picture, f.picture);
    TakeGiven(row->Text, f.text);
    TakeGiven(row->SubText, f.subText);
    TakeGiven(row->SubTextColour, f.subTextColour);
    TakeGiven(row->TipText, f.tipText);
    TakeGiven(row->Data, f.data);
    if (f.font) {
        row->ItemTextColour = f.font->TextColour;
        TakeFont(*row, *f.font);
    }
    TakeGiven(row->RowColour, f.rowColour);
    TakeGiven(row->Tag, f.tag);
    TakeGiven(row->HotPicture, f.hotPicture);
    TakeGiven(row->MarkedPicture, f.markedPicture);
    return 1;
}

int ListBoxModel::DeleteItem(int item, std::optional<int> refresh) {
    NoteUnpaintedChange();
    // Item validates the 1-based index before erase offsets it by one.
    if (Item(item) == nullptr) return 0;
    Items.erase(Items.begin() + (item - 1));
    LaidOutCount = GetItemCount();
    ForgetItemNumber(item);
    // Unlike InsertItem, any nonzero refresh value refreshes.
    if (refresh.value_or(1) != 0) View().RefreshList();
    return 1;
}

void ListBoxModel::DropItems() {
    // Every item index and element reference goes back to 0 or empty before the rows are cleared.
    LaidOutCount = FirstVisible = LastVisible = 0;
    CurrentItem = PreviousItem = HotItem = LastHotItem = 0;
    SelectionAnchor = ClickedItem = EditItem = 0;
    HotElement = MouseElement = PressedElement = ListElementRef{};
    Selection.clear();
    Items.clear();
}

int ListBoxModel::ClearItems(std::optional<int> refresh) {
    NoteUnpaintedChange();
    DropItems();
    View().ResetVerticalScroll();
    if (refresh.value_or(1) == 1) View().RefreshList();
    return 1;
}

// Returns 0 for an unknown item, or for an unknown cell column before anything is changed.
int ListBoxModel::SetCell(int item, const ListCellChange& c) {
    ListItem* row = Item(item);
    if (row == nullptr) return 0;
    if (!IsDetail()) {
        TakeGiven(row->Text, c.text);
        TakeGiven(row->Picture, c.picture);
    } else if (c.column.value_or(1) <= 1) {
        TakeGiven(row->Text, c.text);
        TakeGiven(row->Picture, c.picture);
        TakeGiven(row->SubText, c.subText);
    } else {
        ListCell* cell = row->Cell(*c.column);
        if (cell == nullptr) return 0;
        TakeGiven(cell->Text, c.text);
        TakeGiven(cell->Picture, c.picture);
        TakeGiven(cell->SubText, c.subText);
        TakeGiven(cell->CellTextColour, c.textColour);
    }
    // By default only this item is repainted. A repaint of 0 merely notes the unpainted change.
    if (c.repaint.value_or(1) != 0) {
        View().RepaintItem(item);
    } else {
        NoteUnpaintedChange();
    }
    return 1;
}

// ---- Item fields ----------------------------------------------------------------------------------

int ListBoxModel::GetSelectedItems(std::vector<int>& items) const {
    // Appends to items without clearing it and returns only the number added. For example, items
    // holding {2} with rows 1 and 3 selected becomes {2,1,3}, and the call returns 2.
    int added = 0;
    for (int i = 1; i <= GetItemCount(); ++i) {
        if (Item(i)->Selected != 0) {
            items.push_back(i);
            ++added;
        }
    }
    return added;
}

int ListBoxModel::SetAutoScroll(std::optional<int> on, std::optional<int> scrollNow) {
    AutoScroll = on.value_or(1);
    // AutoScroll defaults to on, and the immediate scroll happens unless scrollNow is 0.
    if (AutoScroll != 0 && scrollNow.value_or(1) != 0) View().ScrollItemIntoView(0);
    return 1;
}

int ListBoxModel::EnsureItemVisible(int item) {
    // The item must lie within both the laid-out count and the real count, so a row added since
    // the last layout is refused.
    if (item < 1 || item > LaidOutCount || item > GetItemCount()) return 0;
    View().ScrollItemIntoView(item);
    return 1;
}

int ListBoxModel::IsItemSelected(int item) const {
    const ListItem* row = Item(item);
    return row != nullptr ? row->Selected : 0;
}

int ListBoxModel::GetItemData(int item) const {
    const ListItem* row = Item(item);
    return row != nullptr ? row->Data : -1;
}

int ListBoxModel::SetItemData(int item, int value) {
    ListItem* row = Item(item);
    if (row == nullptr) return 0;
    row->Data = value;
    return 1;
}

std::string ListBoxModel::GetItemText(int item, std::optional<int> column) const {
    const ListItem* row = Item(item);
    if (row == nullptr) return {};
    // Column 1, no column, or any column outside the detail view yields the row's own text. Other
    // columns go through CellContent, and a missing cell yields an empty string.
    if (!IsDetail() || column.value_or(1) == 1) return row->Text;
    const ListCellContent* cell = CellContent(item, *column);
    return cell != nullptr ? cell->Text : std::string();
}

std::string ListBoxModel::GetItemTag(int item) const {
    const ListItem* row = Item(item);
    return row != nullptr ? row->Tag : std::string();
}

int ListBoxModel::SetItemTag(int item, const std::string& text) {
    ListItem* row = Item(item);
    if (row == nullptr) return 0;
    row->Tag = text;
    return 1;
}

std::string ListBoxModel::GetCellSubText(int item, std::optional<int> column) const {
    const ListItem* row = Item(item);
    if (row == nullptr || !IsDetail()) return {};
    const ListCell* cell = row->Cell(column.value_or(1));
    // When the row has no cell for the column, the row's own sub text is returned.
    return cell != nullptr ? cell->SubText : row->SubText;
}

std::string ListBoxModel::GetItemTipText(int item) const {
    const ListItem* row = Item(item);
    return row != nullptr ? row->TipText : std::string();
}

drawing::Bytes ListBoxModel::GetItemPicture(int item) const {
    const ListItem* row = Item(item);
    return row != nullptr ? row->Picture : drawing::Bytes();
}

int ListBoxModel::FindItem(const std::string& text, std::optional<int> column, std::optional<int> start,
                           std::optional<int> exact) const {
    const int from = start.value_or(1);
    // Unlike most methods here, failure is -1. An empty text or a start outside 1..count finds
    // nothing.
    if (from < 1 || from > GetItemCount() || text.empty()) return -1;
    // exact of 0 switches to prefix matching. For example, rows "apple" and "apricot" with text
    // "apr" give 2.
    const bool prefix = exact.value_or(1) == 0;
    for (int i = from; i <= GetItemCount(); ++i) {
        const ListItem& row = *Item(i);
        // In the detail view the column's cell text is compared, falling back to the row text when
        // Cell finds no cell.
        const ListCell* cell = IsDetail() ? row.Cell(column.value_or(1)) : nullptr;
        const std::string& compared = cell != nullptr ? cell->Text : row.Text;
        if (prefix ? compared.starts_with(text) : compared == text) return i;
    }
    return -1;
}

RECT ListBoxModel::GetItemRect(int item) const {
    const ListItem* row = Item(item);
    if (row == nullptr) return RECT{};
    const drawing::RectF& r = row->Rect;
    // Right and bottom are summed in double before Truncate. For example, X 10.6 and Width 20.6
    // give Truncate(31.2) rather than a sum of two truncated values.
    return RECT{Truncate(r.X), Truncate(r.Y), Truncate(static_cast<double>(r.X) + r.Width),
                Truncate(static_cast<double>(r.Y) + r.Height)};
}

RECT ListBoxModel::GetCellRect(int item, int column) const {
    const ListCellContent* cell = CellContent(item, column);
    if (cell == nullptr) return RECT{};
    const drawing::RectF& r = cell->Rect;
    // Column 1 takes its width from the first column rather than from the content rect.
    const double width = column == 1 ? Columns.front().Width : r.Width;
    return RECT{Truncate(r.X), Truncate(r.Y), Truncate(r.X + width), Truncate(static_cast<double>(r.Y) + r.Height)};
}

}  // namespace toolkit
