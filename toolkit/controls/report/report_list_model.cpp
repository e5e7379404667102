// The report list's data: creation, rows, columns, cells, options, pictures.
#include "toolkit/controls/report/report_list_model.h"

#include <algorithm>
#include <utility>

namespace toolkit {

namespace {

// Sizes used by Create when the options leave width or height unset.
constexpr int kReportListWidth = 200;
constexpr int kReportListHeight = 200;
// Row height used when none, or one of zero or less, is given.
constexpr int kDefaultRowHeight = 26;
constexpr int kDefaultColumnWidth = 60;
// Used as the scroll bar width when none is given.
constexpr int kDefaultScrollBarWidth = 12;
// Arrow length used unless arrows are turned off with barArrows 0.
constexpr int kArrowSize = 15;

// Stores a given value and answers the field.
template <class T>
T Option(T& field, const std::optional<T>& value) {
    if (value) field = *value;
    return field;
}

// Keeps a kept number on what it names when one is inserted at `at` (delta 1) or number `at` is
// deleted (delta -1, which makes the number of the deleted one 0).
void ShiftNumber(int& n, int at, int delta) {
    // Numbers below `at` and numbers of 0 or less stay as they are. Inserting at 3 makes 5 into 6
    // and 3 into 4; deleting 3 makes 5 into 4 and 3 into 0.
    if (n < at || n <= 0) return;
    if (delta > 0) {
        ++n;
    } else {
        n = n == at ? 0 : n - 1;
    }
}

// A position brought into 1..count + 1; none appends.
int InsertionPoint(std::optional<int> position, int count) {
    // With 4 rows, position 9 gives 5 (append), position 0 gives 1 and none gives 5.
    return position ? std::clamp(*position, 1, count + 1) : count + 1;
}

}  // namespace

// ---- Life cycle ---------------------------------------------------------------------------------

void ReportListModel::Create(const ReportListCreateOptions& o) {
    rows_.clear();
    columns_.clear();
    hotRow_ = 0;
    selectedRow_ = 0;
    contentRect_ = {};
    vBar_ = {};
    hBar_ = {};
    hOffset_ = vOffset_ = firstVisible_ = lastVisible_ = totalWidth_ = 0;
    mouse_ = {};
    editRow_ = editColumn_ = 0;
    editOriginalText_.clear();
    endEditOnScroll_ = false;

    width_ = std::max(0, o.width.value_or(kReportListWidth));
    height_ = std::max(0, o.height.value_or(kReportListHeight));

    ReportListLook& k = look_;
    k = {};
    // A row height of zero or less falls back to 26, which also keeps the hit test's division by
    // the row height meaningful.
    k.RowHeight = o.rowHeight && *o.rowHeight > 0 ? *o.rowHeight : kDefaultRowHeight;
    k.HeaderHeight = std::max(0, o.headerHeight);
    k.HotTracking = o.hotTracking.value_or(1);
    k.HotColour = o.hotColour.value_or(0x0080FF);
    k.HotAlpha = o.hotAlpha.value_or(160);
    k.SelectedColour = o.selectedColour.value_or(0xB26600);
    k.SelectedAlpha = o.selectedAlpha.value_or(230);
    k.GridStyle = o.gridStyle.value_or(kReportGridNone);
    k.GridColour = o.gridColour.value_or(0x808080);
    // A loaded skin's inset wins over the border flag; with neither, BorderWidth keeps the 0 of
    // the reset look.
    if (o.skin && o.skin->IsLoaded()) {
        k.BorderWidth = std::max(0, o.skin->GetInset());
    } else if (o.borderFlag != 0) {
        k.BorderWidth = 2;
        k.BorderColour = o.borderColour;
    }
    k.ScrollBarWidth = std::max(0, o.scrollBarWidth.value_or(kDefaultScrollBarWidth));
    k.ScrollBarColour = o.scrollBarColour;
    k.BarStyle = o.barStyle.value_or(1);
    // Only an explicit 0 turns the arrows off; any other value, or none, gives 15.
    k.BarArrowSize = o.barArrows && *o.barArrows == 0 ? 0 : kArrowSize;
    k.HeaderColour = 0xECECEC;
    k.HeaderAlpha = 220;
    k.HeaderGloss = 1;
    k.SelectedTextColour = 0xFFFFFF;
    k.TextTrimming = o.textTrimming.value_or(3);

    ReportColumn first;
    // Without a given width the first column fills the inside of the list beside the bar: width
    // 200, border 2 and bar 12 give 200 - 4 - 12 - 4 = 180, raised to 0 if negative.
    first.Width = std::max(0, o.firstColumnWidth != 0 ? o.firstColumnWidth
                                                      : width_ - 2 * k.BorderWidth - k.ScrollBarWidth - 4);
    columns_.push_back(std::move(first));

    // One row per arrow click and per wheel notch.
    vBar_.SmallStep = hBar_.SmallStep = k.RowHeight;
    // Layout sets the content rectangle first, because LayoutColumns starts the first column at
    // its left edge.
    Layout();
    LayoutColumns();
}

// Leaves no rows and no columns; only the fade, separator, trimming and bar look settings survive
// the reset. CurrentRegion and CursorRestored are kept so the next move can still report leaving a
// region and restore the cursor once.
void ReportListModel::FreeRows() {
    rows_.clear();
    columns_.clear();
    hotRow_ = 0;
    selectedRow_ = 0;
    const ReportListLook kept = look_;
    look_ = {};
    look_.RowFade = kept.RowFade;
    look_.HeaderSeparators = kept.HeaderSeparators;
    look_.TextTrimming = kept.TextTrimming;
    look_.BarStyle = kept.BarStyle;
    look_.BarArrowSize = kept.BarArrowSize;
    hOffset_ = vOffset_ = firstVisible_ = lastVisible_ = totalWidth_ = 0;
    vBar_.Placed = hBar_.Placed = false;
    const int region = mouse_.CurrentRegion;
    const int cursorRestored = mouse_.CursorRestored;
    mouse_ = {};
    mouse_.CurrentRegion = region;
    mouse_.CursorRestored = cursorRestored;
    // No rows are left for the edit to name.
    editRow_ = editColumn_ = 0;
    // The cell, check, hot-row and header handlers are dropped.
    cellClick_ = {};
    cellDoubleClick_ = {};
    cellRightClick_ = {};
    checkToggled_ = {};
    hotRowChanged_ = {};
    headerClick_ = {};
}

// ---- Rows ---------------------------------------------------------------------------------------

const ReportRow* ReportListModel::Row(int row) const { return ValidRow(row) ? &rows_[row - 1] : nullptr; }

ReportRow* ReportListModel::MutableRow(int row) { return ValidRow(row) ? &rows_[row - 1] : nullptr; }

// The new row gets one empty cell per column, with text and picture in the first; answers the
// number it landed at.
int ReportListModel::AddRow(const std::string& text, const drawing::Bytes& picture, std::intptr_t data,
                            std::optional<int> position, bool redraw) {
    const int count = GetRowCount();
    const int at = InsertionPoint(position, count);
    ReportRow row;
    row.Cells.resize(columns_.size());
    if (!row.Cells.empty()) {
        row.Cells[0].Text = text;
        row.Cells[0].Picture = picture;
    }
    row.Data = data;
    rows_.insert(rows_.begin() + (at - 1), std::move(row));
    // Appending moves no kept number, so the shift is only needed for an insert before the end.
    if (at <= count) ShiftRowNumbers(at, 1);
    Layout();
    // A row in view or above it moves every row on screen from there down.
    if (redraw && lastVisible_ > 0 && at <= lastVisible_) Redraw();
    return at;
}

// A deleted row that was selected, hot, pressed, under the mouse, being edited or checked in an
// option column becomes 0 through ShiftRowNumbers.
int ReportListModel::DeleteRow(int row, bool redraw) {
    if (!ValidRow(row)) return 0;
    rows_.erase(rows_.begin() + (row - 1));
    ShiftRowNumbers(row, -1);
    Layout();
    if (redraw) Redraw();
    return 1;
}

// editRow_ becomes 0 while editColumn_ stays, so an open edit is not written back. redraw also
// refreshes both bars through Refresh; without it only the layout is redone.
void ReportListModel::ClearRows(bool redraw) {
    rows_.clear();
    selectedRow_ = hotRow_ = 0;
    mouse_.ButtonRow = mouse_.MouseRow = 0;
    editRow_ = 0;
    for (ReportColumn& c : columns_) c.CheckedRow = 0;
    if (redraw) {
        Refresh();
    } else {
        Layout();
    }
}

// nullopt only reads. The row is brought into 1..count, so with 5 rows 9 selects row 5; with no
// rows the selection is 0. No cell-click event fires.
int ReportListModel::SelectRow(std::optional<int> row) {
    if (!row) return selectedRow_;
    const int count = GetRowCount();
    const int chosen = count == 0 ? 0 : std::clamp(*row, 1, count);
    const int previous = selectedRow_;
    selectedRow_ = chosen;
    if (previous > 0) RepaintRow(previous, false);
    if (chosen > 0) {
        RepaintRow(chosen, false);
        EnsureRowVisible(chosen);
    }
    return selectedRow_;
}

int ReportListModel::SetRowData(int row, std::intptr_t data) {
    ReportRow* r = MutableRow(row);
    if (!r) return 0;
    r->Data = data;
    return 1;
}

std::intptr_t ReportListModel::GetRowData(int row) const {
    const ReportRow* r = Row(row);
    return r ? r->Data : 0;
}

// Every kept row number moves together, including each column's checked option row.
void ReportListModel::ShiftRowNumbers(int row, int delta) {
    const auto shift = [row, delta](int& n) { ShiftNumber(n, row, delta); };
    shift(selectedRow_);
    shift(hotRow_);
    shift(mouse_.ButtonRow);
    shift(mouse_.MouseRow);
    shift(editRow_);
    for (ReportColumn& c : columns_) shift(c.CheckedRow);
}

// ---- Columns ------------------------------------------------------------------------------------

const ReportColumn* ReportListModel::Column(int column) const {
    return ValidColumn(column) ? &columns_[column - 1] : nullptr;
}

ReportColumn* ReportListModel::MutableColumn(int column) {
    return ValidColumn(column) ? &columns_[column - 1] : nullptr;
}

// Each row gets an empty cell at the same index, so Cells stays parallel to columns_.
int ReportListModel::AddColumn(const std::string& title, const drawing::Bytes& picture, std::optional<int> width,
                               std::optional<int> position, bool redraw) {
    const int count = GetColumnCount();
    const int at = InsertionPoint(position, count);
    ReportColumn column;
    column.Title = title;
    column.Picture = picture;
    column.Width = std::max(0, width.value_or(kDefaultColumnWidth));
    columns_.insert(columns_.begin() + (at - 1), std::move(column));
    for (ReportRow& r : rows_) r.Cells.insert(r.Cells.begin() + (at - 1), ReportCell{});
    if (at <= count) ShiftColumnNumbers(at, 1);
    LayoutColumns();
    Layout();
    if (redraw) Redraw();
    return at;
}

int ReportListModel::DeleteColumn(int column, bool redraw) {
    // The last column cannot be deleted, so at least one column stays.
    if (!ValidColumn(column) || GetColumnCount() == 1) return 0;
    columns_.erase(columns_.begin() + (column - 1));
    for (ReportRow& r : rows_) r.Cells.erase(r.Cells.begin() + (column - 1));
    ShiftColumnNumbers(column, -1);
    LayoutColumns();
    Layout();
    if (redraw) Redraw();
    return 1;
}

// Only the mouse and edit column numbers move; CheckedRow is a row number and stays.
void ReportListModel::ShiftColumnNumbers(int column, int delta) {
    const auto shift = [column, delta](int& n) { ShiftNumber(n, column, delta); };
    shift(mouse_.ButtonColumn);
    shift(mouse_.MouseColumn);
    shift(mouse_.ResizeColumn);
    shift(mouse_.PressedHeaderColumn);
    shift(editColumn_);
}

// Column 0 means the first; nullopt only reads; a negative width becomes 0. A redraw also
// refreshes the horizontal bar, whose range depends on the total width.
int ReportListModel::ColumnWidth(int column, std::optional<int> width, int redraw) {
    if (column == 0) column = 1;
    ReportColumn* c = MutableColumn(column);
    if (!c) return 0;
    if (width) {
        c->Width = std::max(0, *width);
        LayoutColumns();
        Layout();
        if (redraw != 0) {
            Redraw();
            if (ReportListView* view = owner_.view) view->RefreshScrollBar(ReportBar::Horizontal);
        }
    }
    return c->Width;
}

int ReportListModel::ColumnHasCheckBoxes(int column, std::optional<int> mode) {
    if (column == 0) column = 1;
    ReportColumn* c = MutableColumn(column);
    // -1 tells a bad column apart from every mode value.
    if (!c) return -1;
    return Option(c->CheckMode, mode);
}

int ReportListModel::SetColumnHeader(int column, std::optional<std::string> title,
                                     std::optional<drawing::Bytes> picture) {
    if (column == 0) column = 1;
    ReportColumn* c = MutableColumn(column);
    if (!c) return 0;
    if (title) c->Title = std::move(*title);
    if (picture) c->Picture = std::move(*picture);
    RepaintHeader(column);
    return 1;
}

std::string ReportListModel::GetColumnTitle(int column) const {
    // As in the other getters, column 0 means the first; a bad number answers an empty title.
    const ReportColumn* c = Column(column == 0 ? 1 : column);
    return c ? c->Title : std::string();
}

drawing::Bytes ReportListModel::GetColumnPicture(int column) const {
    const ReportColumn* c = Column(column == 0 ? 1 : column);
    return c ? c->Picture : drawing::Bytes();
}

// Column 0 is not taken as the first here, so it answers 0.
int ReportListModel::SetColumnHeaderAlign(int column, int align) {
    ReportColumn* c = MutableColumn(column);
    if (!c) return 0;
    c->HeaderAlign = align;
    RepaintHeader(column);
    return 1;
}

// Stores the alignments without a repaint.
int ReportListModel::SetColumnStyle(int column, std::optional<int> cellAlign, std::optional<int> cellLineAlign) {
    if (column == 0) column = 1;
    ReportColumn* c = MutableColumn(column);
    if (!c) return 0;
    Option(c->CellAlign, cellAlign);
    Option(c->CellLineAlign, cellLineAlign);
    return 1;
}

// ---- Cells --------------------------------------------------------------------------------------

const ReportCell* ReportListModel::Cell(int row, int column) const {
    const ReportRow* r = Row(row);
    return r && ValidColumn(column) ? &r->Cells[column - 1] : nullptr;
}

ReportCell* ReportListModel::MutableCell(int row, int column) {
    ReportRow* r = MutableRow(row);
    return r && ValidColumn(column) ? &r->Cells[column - 1] : nullptr;
}

// nullopt leaves text or picture as it is; a redraw repaints only that row.
int ReportListModel::SetCell(int row, int column, std::optional<std::string> text,
                             std::optional<drawing::Bytes> picture, bool redraw) {
    if (column == 0) column = 1;
    ReportCell* cell = MutableCell(row, column);
    if (!cell) return 0;
    if (text) cell->Text = std::move(*text);
    if (picture) cell->Picture = std::move(*picture);
    if (redraw) RepaintRow(row, false);
    return 1;
}

std::string ReportListModel::GetCellText(int row, int column) const {
    const ReportCell* cell = Cell(row, column == 0 ? 1 : column);
    return cell ? cell->Text : std::string();
}

drawing::Bytes ReportListModel::GetCellPicture(int row, int column) const {
    const ReportCell* cell = Cell(row, column == 0 ? 1 : column);
    return cell ? cell->Picture : drawing::Bytes();
}

int ReportListModel::SetCellCheck(int row, int column, int state) {
    if (column == 0) column = 1;
    ReportCell* cell = MutableCell(row, column);
    // Columns without checks refuse; state is stored as given, and any nonzero value counts as
    // checked.
    if (!cell || columns_[column - 1].CheckMode == kReportNoChecks) return 0;
    const bool checked = state != 0;
    ReportColumn& c = columns_[column - 1];
    if (c.CheckMode == kReportOptionChecks && checked) {
        // Whatever checked rows an earlier mode left, only this one stays checked.
        for (int r = 1; r <= GetRowCount(); ++r) {
            ReportCell& other = rows_[r - 1].Cells[column - 1];
            if (r != row && other.Check != 0) {
                other.Check = 0;
                RepaintRow(r, false);
            }
        }
        c.CheckedRow = row;
    } else if (!checked && c.CheckedRow == row) {
        c.CheckedRow = 0;
    }
    // The row is repainted only when the stored state changes.
    if (cell->Check != state) {
        cell->Check = state;
        RepaintRow(row, false);
    }
    return 1;
}

int ReportListModel::GetCellCheck(int row, int column) const {
    const ReportCell* cell = Cell(row, column == 0 ? 1 : column);
    return cell ? cell->Check : 0;
}

int ReportListModel::SetCellBackground(int row, int column, COLORREF colour, int alpha, int redraw) {
    ReportCell* cell = MutableCell(row, column);
    if (!cell) return 0;
    cell->BackColour = colour;
    // Alpha keeps its low 8 bits: 300 becomes 44. Only redraw 1 refreshes, and it redoes the whole
    // layout.
    cell->BackAlpha = alpha & 0xFF;
    if (redraw == 1) Refresh();
    return 1;
}

// ---- Options ------------------------------------------------------------------------------------

COLORREF ReportListModel::SelectedTextColour(std::optional<COLORREF> value) {
    return Option(look_.SelectedTextColour, value);
}
COLORREF ReportListModel::HotTextColour(std::optional<COLORREF> value) { return Option(look_.HotTextColour, value); }
int ReportListModel::ColumnResizing(std::optional<int> value) { return Option(look_.ColumnResizing, value); }
int ReportListModel::CellGloss(std::optional<int> value) { return Option(look_.CellGloss, value); }
int ReportListModel::HeaderGloss(std::optional<int> value) { return Option(look_.HeaderGloss, value); }
int ReportListModel::HotGradient(std::optional<int> value) { return Option(look_.HotGradient, value); }
int ReportListModel::HotTracking(std::optional<int> value) { return Option(look_.HotTracking, value); }
int ReportListModel::SelectionGradient(std::optional<int> value) { return Option(look_.SelectionGradient, value); }
int ReportListModel::RowFade(std::optional<int> value) { return Option(look_.RowFade, value); }
int ReportListModel::HeaderOption(std::optional<int> value) { return Option(look_.HeaderSeparators, value); }

int ReportListModel::SetColours(std::optional<COLORREF> headerColour, std::optional<int> headerAlpha,
                                std::optional<int> headerGloss) {
    Option(look_.HeaderColour, headerColour);
    Option(look_.HeaderAlpha, headerAlpha);
    return Option(look_.HeaderGloss, headerGloss);
}

// ---- Free pictures ------------------------------------------------------------------------------

int ReportListModel::AddPicture(const drawing::Bytes& picture, POINT position) {
    // Answers the new picture's 1-based number, the count after the push; it has no hot region
    // until SetPictureSizes.
    pictures_.push_back(picture);
    picturePositions_.push_back(position);
    return GetPictureCount();
}

int ReportListModel::ReplacePicture(const drawing::Bytes& picture, int index, std::optional<POINT> position) {
    if (index < 1 || index > GetPictureCount()) return 0;
    pictures_[index - 1] = picture;
    if (position) picturePositions_[index - 1] = *position;
    return 1;
}

// An index out of range answers a shared empty picture.
const drawing::Bytes& ReportListModel::Picture(int index) const {
    static const drawing::Bytes kNone;
    return index >= 1 && index <= GetPictureCount() ? pictures_[index - 1] : kNone;
}

POINT ReportListModel::PicturePosition(int index) const {
    return index >= 1 && index <= GetPictureCount() ? picturePositions_[index - 1] : POINT{};
}

void ReportListModel::SetPictureSizes(const std::vector<SIZE>& sizes) {
    // The regions are rebuilt in picture order, so region i + 1 is picture i + 1; a picture with
    // no size given gets a zero size and so no region.
    hotRegions_.clear();
    for (size_t i = 0; i < pictures_.size(); ++i) {
        const SIZE size = i < sizes.size() ? sizes[i] : SIZE{};
        hotRegions_.push_back({picturePositions_[i].x, picturePositions_[i].y, size.cx, size.cy});
    }
}

// Edges count as inside, and where regions overlap the lowest number wins.
int ReportListModel::RegionAt(int x, int y) const {
    for (size_t i = 0; i < hotRegions_.size(); ++i) {
        const ReportBox& r = hotRegions_[i];
        // A picture that drew nothing is no region.
        if (r.width <= 0 || r.height <= 0) continue;
        if (x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height) return static_cast<int>(i) + 1;
    }
    return 0;
}

// ---- View requests ------------------------------------------------------------------------------

void ReportListModel::Redraw() {
    // Each view request does nothing when no view is attached.
    if (ReportListView* view = owner_.view) view->Redraw();
}

void ReportListModel::RepaintRow(int row, bool fade) {
    if (ReportListView* view = owner_.view) view->RepaintRow(row, fade);
}

void ReportListModel::RepaintHeader(int column) {
    if (ReportListView* view = owner_.view) view->RepaintHeader(column);
}

}  // namespace toolkit
