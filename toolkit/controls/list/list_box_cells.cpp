// The cells' own colours, fonts and back pictures, and their progress bars.
#include <algorithm>
#include <cmath>

#include "toolkit/controls/base/control_lock.h"
#include "toolkit/controls/list/list_box_model.h"
#include "toolkit/controls/list/list_progress.h"

namespace toolkit {

// Every progress call below finds its fields through this cell state. An item or column that
// CellOrNull cannot resolve gives null, and those calls then answer 0. Unlike ShowCellProgress,
// this lookup does not check the view mode.
ListCellState* ListBoxModel::ProgressOf(int item, std::optional<int> column) {
    ListCellContent* cell = CellOrNull(item, column);
    return cell != nullptr ? &cell->CellState : nullptr;
}

const ListCellState* ListBoxModel::ProgressOf(int item, std::optional<int> column) const {
    const ListCellContent* cell = CellOrNull(item, column);
    return cell != nullptr ? &cell->CellState : nullptr;
}

// Works only in the detail view and answers 0 otherwise. Each field given is copied and the others
// are kept. With no column, the row's own fields and every one of its cells change. Column 1 is
// the item's own cell, so only the row's fields change. Any other column changes that one cell.
int ListBoxModel::SetCellColours(int item, const CellColourChange& c) {
    NoteUnpaintedChange();
    ListItem* row = Item(item);
    if (!IsDetail() || row == nullptr || (c.column && Column(*c.column) == nullptr)) return 0;
    const auto first = [&c](ListItem& r) {
        TakeGiven(r.ItemTextColour, c.textColour);
        TakeGiven(r.RowColour, c.backColour);
        TakeGiven(r.RowAlpha, c.backAlpha);
        TakeGiven(r.SubTextColour, c.subTextColour);
    };
    const auto other = [&c](ListCell& cell) {
        TakeGiven(cell.CellTextColour, c.textColour);
        TakeGiven(cell.CellBackColour, c.backColour);
        TakeGiven(cell.CellBackAlpha, c.backAlpha);
        TakeGiven(cell.SubTextColour, c.subTextColour);
    };
    if (!c.column) {
        first(*row);
        for (ListCell& cell : row->Cells) other(cell);
    } else if (*c.column == 1) {
        first(*row);
    } else {
        other(*row->Cell(*c.column));
    }
    // Repaint is on by default. With a column given, only that item is repainted; without one, the
    // whole list is redrawn. Either happens only when the list's lock can be taken at once, and
    // otherwise the change shows at a later paint.
    if (c.repaint.value_or(1) != 0) {
        const ControlLockAttempt lock(View().ListLock());
        if (lock.Held()) {
            if (c.column) {
                View().RepaintItem(item);
            } else {
                View().RedrawList();
            }
        }
    }
    return 1;
}

// Column 1 or no column sets the row's own font and item text colour. Columns 2 to count are then
// walked, so no column touches every cell. Unlike SetCellColours, the repaint here is not guarded
// by the lock.
int ListBoxModel::SetCellFont(int item, const CellFontChange& c) {
    NoteUnpaintedChange();
    ListItem* row = Item(item);
    if (!IsDetail() || (c.column && Column(*c.column) == nullptr) || row == nullptr) return 0;
    const auto font = [&c](ListCellContent& cell) {
        TakeGiven(cell.FontFace, c.face);
        TakeGiven(cell.FontSize, c.size);
        TakeGiven(cell.FontStyle, c.style);
        TakeGiven(cell.GlowText, c.glow);
        TakeGiven(cell.GlowColour, c.glowColour);
    };
    if (!c.column || *c.column == 1) {
        font(*row);
        TakeGiven(row->ItemTextColour, c.textColour);
    }
    // Example with four columns and column 3 given: columns 2 and 4 are skipped and only cell 3
    // changes. With column 1 given, every pass of this loop is skipped.
    for (int k = 2; k <= GetColumnCount(); ++k) {
        if (c.column && *c.column != k) continue;
        ListCell& cell = *row->Cell(k);
        font(cell);
        TakeGiven(cell.CellTextColour, c.textColour);
    }
    if (c.repaint.value_or(1) != 0) {
        if (c.column) {
            View().RepaintItem(item);
        } else {
            View().RedrawList();
        }
    }
    return 1;
}

// Mode defaults to 0. The whole list is redrawn unless repaint is 0. This call does not check the
// view mode.
int ListBoxModel::SetCellBackPicture(int item, int column, const drawing::Bytes& picture, std::optional<int> mode,
                                     std::optional<int> repaint) {
    NoteUnpaintedChange();
    ListCellContent* cell = CellContent(item, column);
    if (cell == nullptr) return 0;
    cell->BackPicture = picture;
    cell->BackPictureMode = mode.value_or(0);
    if (repaint.value_or(1) != 0) View().RedrawList();
    return 1;
}

// Works only in the detail view. A bar already shown is refused with 0, so a second call cannot
// restyle it. The value, maximum and style setters change a shown bar instead.
int ListBoxModel::ShowCellProgress(int item, const CellProgressOptions& o) {
    NoteUnpaintedChange();
    ListCellContent* cell = IsDetail() ? CellOrNull(item, o.column) : nullptr;
    if (cell == nullptr || cell->CellState.ProgressShown != 0) return 0;
    ListCellState& s = cell->CellState;
    s.ProgressShown = 1;
    // The default width is the cell's width less 6, truncated. For example, a cell 120.7 wide
    // gives a bar 114 wide.
    s.ProgressWidth = o.width ? *o.width : static_cast<int>(std::trunc(cell->Rect.Width - 6.0));
    s.ProgressHeight = o.height.value_or(15);
    s.ProgressMax = o.maximum.value_or(100);
    s.ProgressValue = o.value.value_or(0);  // as given: the bar is limited where it is drawn
    s.ProgressShowPercent = o.showPercent.value_or(0);
    // These back and bar defaults replace whatever the cell held. SetCellProgressStyle can later
    // change the bar colour and alpha but not the back colour or back alpha.
    s.ProgressBackColour = 0x000000;
    s.ProgressBackAlpha = 50;
    s.ProgressBarColour = 0xDDCA22;
    s.ProgressBarAlpha = 200;
    s.ProgressAlignX = o.alignX.value_or(0);
    s.ProgressAlignY = o.alignY.value_or(0);
    s.ProgressSquare = o.square.value_or(0);
    s.ProgressNoBorder = o.noBorder.value_or(0);
    // Only the bar's rectangle is computed here, from the cell's Rect as it stands now. Nothing is
    // repainted by this call.
    PlaceCellProgress(item, o.column);
    return 1;
}

int ListBoxModel::HideCellProgress(int item, std::optional<int> column) {
    NoteUnpaintedChange();
    ListCellState* s = ProgressOf(item, column);
    if (s == nullptr) return 0;
    // Only the shown flag is cleared. Showing the bar again resets every setting anyway.
    s->ProgressShown = 0;
    const ControlLockAttempt lock(View().ListLock());
    if (lock.Held()) View().RedrawList();
    return 1;
}

int ListBoxModel::SetCellProgress(int item, std::optional<int> column, int value) {
    NoteUnpaintedChange();
    ListCellState* s = ProgressOf(item, column);
    if (s == nullptr) return 0;
    // Kept at or below the maximum; a value below 0 is kept as it is (no fill, its percentage written).
    s->ProgressValue = std::min(value, s->ProgressMax);
    const ControlLockAttempt lock(View().ListLock());
    if (lock.Held()) View().RedrawList();
    return 1;
}

int ListBoxModel::GetCellProgress(int item, std::optional<int> column) const {
    const ListCellState* s = ProgressOf(item, column);
    return s != nullptr ? s->ProgressValue : 0;
}

int ListBoxModel::GetCellProgressMax(int item, std::optional<int> column) const {
    const ListCellState* s = ProgressOf(item, column);
    return s != nullptr ? s->ProgressMax : 0;
}

int ListBoxModel::SetCellProgressStyle(int item, const CellProgressStyle& style) {
    NoteUnpaintedChange();
    ListCellState* s = ProgressOf(item, style.column);
    if (s == nullptr) return 0;
    TakeGiven(s->ProgressTextColour, style.textColour);
    TakeGiven(s->ProgressBarColour, style.barColour);
    TakeGiven(s->ProgressBarAlpha, style.barAlpha);
    TakeGiven(s->ProgressAlignX, style.alignX);
    TakeGiven(s->ProgressAlignY, style.alignY);
    // The redraw is skipped while an update is already pending.
    if (style.repaint.value_or(1) != 0) View().RedrawListUnlessPending();
    return 1;
}

// The bar's rectangle follows the cell's Rect only when this is called. It does nothing for an
// unknown item or column.
void ListBoxModel::PlaceCellProgress(int item, std::optional<int> column) {
    ListCellContent* cell = CellOrNull(item, column);
    if (cell != nullptr) cell->CellState.ProgressRect = PlaceProgressBar(cell->Rect, cell->CellState);
}

}  // namespace toolkit
