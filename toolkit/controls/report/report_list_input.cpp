// The report list's answers to the mouse, the wheel and the keys, its hit test and the in-place
// edit.
#include <windows.h>

#include <algorithm>
#include <climits>

#include "toolkit/controls/report/report_list_model.h"

namespace toolkit {

namespace {

// The part of a header cell at whose right edge a drag resizes the column.
constexpr int kGripWidth = 5;
// The check glyph's extent in a cell: x from left + 2 (exclusive) to left + 18, 16 pixels high.
constexpr int kGlyphFrom = 2;
constexpr int kGlyphTo = 18;
constexpr int kGlyphHeight = 16;

}  // namespace

// Scans the columns in order and answers the 1-based number of the first whose span, shifted left
// by hOffset_, holds x, with both edges inside, so a point on the border two columns share goes to
// the left one; 0 when none does. The sum is taken in long long so Left - hOffset_ cannot
// overflow. With columns at Left 2 and 62, Width 60 and no scroll, x = 62 gives column 1.
int ReportListModel::ColumnAt(int x) const {
    for (int i = 1; i <= GetColumnCount(); ++i) {
        const ReportColumn& c = columns_[i - 1];
        const long long left = static_cast<long long>(c.Left) - hOffset_;
        if (left <= x && x <= left + c.Width) return i;
    }
    return 0;
}

// The header band is b < y <= HeaderHeight. Below it a point belongs to the row whose rectangle
// holds it, a point on the line two rows share to the upper one.
ReportHit ReportListModel::HitTest(int x, int y) const {
    const int b = look_.BorderWidth;
    if (b < y && y <= look_.HeaderHeight) {
        const int column = ColumnAt(x);
        if (column == 0) return {};
        const ReportColumn& c = columns_[column - 1];
        const long long right = static_cast<long long>(c.Left) - hOffset_ + c.Width;
        // The grip is the last kGripWidth pixels of the column, its right edge included: Left 2,
        // Width 60 and hOffset_ 0 give right 62, so x from 57 to 62 answers the grip and x from 2
        // to 56 the header.
        return {x >= right - kGripWidth ? kReportHitResizeGrip : kReportHitHeader, 0, column};
    }

    const int rowHeight = look_.RowHeight;
    // With no row in view, or a row height of zero or less, the division below has nothing to work
    // on, so the point is in no row.
    if (firstVisible_ < 1 || rowHeight <= 0) return {};
    const long long d = static_cast<long long>(y) - RowTop(firstVisible_);
    // Points above the first row in view (d <= 0) lie in no row in view.
    if (d <= 0) return {};
    // d / rowHeight counts whole rows below the top of the first row in view; a point exactly on a
    // boundary is taken back one row so the shared line goes to the upper row. With rowHeight 26
    // and firstVisible_ 4, d = 26 gives row 4 and d = 27 gives row 5.
    const long long row = firstVisible_ + d / rowHeight - (d % rowHeight == 0 ? 1 : 0);
    if (row > lastVisible_) return {};
    const std::optional<RECT> rect = GetRowRect(static_cast<int>(row));
    // GetRowRect answers nothing for a row that does not touch the content rectangle, and y is
    // checked against the rectangle's own edges as well.
    if (!rect || y < rect->top || y > rect->bottom) return {};
    const int column = ColumnAt(x);
    if (column == 0) return {};

    const ReportColumn& c = columns_[column - 1];
    const long long left = static_cast<long long>(c.Left) - hOffset_;
    // The glyph is centred in the row: a 26-pixel row from top 100 gives glyphTop 105, so it spans
    // y 105 to 121.
    const int glyphTop = static_cast<int>(rect->top + (rect->bottom - rect->top - kGlyphHeight) / 2.0);
    // The x test also stops at the cell's right edge, so a column narrower than 18 pixels clips
    // the glyph's hit area.
    const bool onGlyph = c.CheckMode != kReportNoChecks && x > left + kGlyphFrom && x <= left + kGlyphTo &&
                         x <= left + c.Width && y >= glyphTop && y <= glyphTop + kGlyphHeight;
    return {onGlyph ? kReportHitCheckGlyph : kReportHitCell, static_cast<int>(row), column};
}

// ---- Mouse --------------------------------------------------------------------------------------

void ReportListModel::FireRegion(int x, int y, int code) {
    // Without a region handler nothing fires; RegionAt answers 0 for a point outside every region.
    if (!region_) return;
    if (const int region = RegionAt(x, y)) region_({region, code});
}

// Repaints the row that was hot and the new one, fading when RowFade is set, then reports both
// numbers; 0 on either side means no hot row.
void ReportListModel::SetHotRow(int row) {
    const int previous = hotRow_;
    hotRow_ = row;
    const bool fade = look_.RowFade != 0;
    if (previous > 0) RepaintRow(previous, fade);
    if (row > 0) RepaintRow(row, fade);
    hotRowChanged_({owner_.controlId, previous, row});
}

// The field is cleared before the repaint, so a second call does nothing.
void ReportListModel::ReleasePressedHeader() {
    if (mouse_.PressedHeaderColumn <= 0) return;
    const int column = mouse_.PressedHeaderColumn;
    mouse_.PressedHeaderColumn = 0;
    RepaintHeader(column);
}

void ReportListModel::OnMouseMove(int x, int y) {
    // Kept for the mouse-move event below and for later reads of the row and column under the
    // mouse.
    const ReportHit at = HitTest(x, y);
    mouse_.MouseRow = at.row;
    mouse_.MouseColumn = at.column;

    // Free-picture regions: "inside" at every move inside one, "left" once when none holds the
    // point any more.
    if (region_) {
        if (const int region = RegionAt(x, y)) {
            region_({region, kRegionMouseInside});
            mouse_.CurrentRegion = region;
        } else if (mouse_.CurrentRegion != 0) {
            const int left = mouse_.CurrentRegion;
            mouse_.CurrentRegion = 0;
            region_({left, kRegionMouseLeft});
        }
    }

    // Column edges: a press on a grip drags that column's edge from the first move on, wherever
    // the mouse goes.
    if (look_.ColumnResizing != 0) {
        // Once a drag has begun, or the button is down with a grip column armed, the hit is forced
        // to that column's grip, so the drag goes on however far the pointer leaves the edge.
        const bool dragging = mouse_.Resizing != 0 || (mouse_.ButtonDown != 0 && mouse_.ResizeColumn >= 1);
        const ReportHit edge = dragging ? ReportHit{kReportHitResizeGrip, 0, mouse_.ResizeColumn} : HitTest(x, y);
        ReportListView* view = owner_.view;
        if (edge.part == kReportHitResizeGrip) {
            if (view) view->ShowSizingCursor(true);
            mouse_.CursorRestored = 0;
            if (mouse_.ButtonDown != 0 && mouse_.ResizeColumn >= 1) {
                mouse_.Resizing = 1;
                const int column = mouse_.ResizeColumn;
                if (const ReportColumn* c = Column(column)) {
                    // The new width is the old one plus the distance moved since the last move:
                    // Width 60, ResizeLastX 100 and x 110 give 70. ColumnWidth raises a negative
                    // result to 0.
                    const int width = static_cast<int>(
                        std::clamp<long long>(static_cast<long long>(c->Width) + x - mouse_.ResizeLastX, INT_MIN, INT_MAX));
                    // The resize handler may refuse: the width is applied only when there is no
                    // handler or it answers 1.
                    if (!columnResized_ || columnResized_({owner_.controlId, column, width}) == 1) {
                        ColumnWidth(column, width, 1);
                    }
                }
            }
            // Updated even when the handler refused, so the next move is measured from here.
            mouse_.ResizeLastX = x;
        } else if (mouse_.CursorRestored == 0) {
            mouse_.CursorRestored = 1;
            if (view) view->ShowSizingCursor(false);
        }
    }

    // Hot tracking stops while a column edge is dragged.
    if (look_.HotTracking != 0 && mouse_.Resizing == 0) {
        const int row = HitTest(x, y).row;
        if (row != hotRow_) SetHotRow(row);
    }

    // A pressed header lets go as soon as the pointer leaves that header cell, so a later release
    // there fires no header click.
    if (mouse_.PressedHeaderColumn > 0) {
        const ReportHit now = HitTest(x, y);
        if (now.part != kReportHitHeader || now.column != mouse_.PressedHeaderColumn) ReleasePressedHeader();
    }

    mouseMove_({owner_.controlId, mouse_.MouseRow, mouse_.MouseColumn, x, y});
}

void ReportListModel::OnLeftButtonDown(int x, int y) {
    // Capture keeps the release coming to the list when the button is let go outside it.
    if (ReportListView* view = owner_.view) view->CaptureMouse();
    FireRegion(x, y, kRegionLeftDown);
    mouse_.ButtonDown = 1;
    const ReportHit at = HitTest(x, y);
    // With resizing off, a grip hit is neither branch, so a press on a grip does not press the
    // header either.
    if (look_.ColumnResizing != 0 && at.part == kReportHitResizeGrip) {
        mouse_.ResizeColumn = at.column;
    } else if (at.part == kReportHitHeader) {
        mouse_.PressedHeaderColumn = at.column;
        RepaintHeader(at.column);
    }
    // ButtonRow and ButtonColumn are what the release and the double-click compare with to tell a
    // click from a drag across rows.
    mouse_.ResizeLastX = x;
    mouse_.ButtonRow = at.row;
    mouse_.ButtonColumn = at.column;
}

void ReportListModel::OnLeftButtonUp(int x, int y) {
    if (ReportListView* view = owner_.view) view->ReleaseMouse();
    FireRegion(x, y, kRegionLeftUp);
    mouse_.ButtonDown = 0;
    // Releasing the button ends any edge drag.
    mouse_.Resizing = 0;
    mouse_.ResizeColumn = 0;

    const ReportHit at = HitTest(x, y);
    const bool pressedHere = at.row == mouse_.ButtonRow;
    switch (at.part) {
    case kReportHitCell:
        // A click: press and release on one row that is not the selected one.
        if (pressedHere && at.row != selectedRow_) {
            const int previous = selectedRow_;
            selectedRow_ = at.row;
            const bool fade = look_.RowFade != 0;
            if (previous > 0) RepaintRow(previous, fade);
            RepaintRow(at.row, fade);
            cellClick_({owner_.controlId, at.row, at.column});
        }
        break;
    case kReportHitCheckGlyph:
        // A check changes only when press and release fall on the same row and column.
        if (pressedHere && at.column == mouse_.ButtonColumn) CheckClicked(at.row, at.column);
        break;
    case kReportHitHeader:
        // PressedHeaderColumn is still set here; it is cleared by ReleasePressedHeader after the
        // switch.
        if (at.column == mouse_.PressedHeaderColumn) headerClick_({owner_.controlId, at.column});
        break;
    default:
        break;
    }
    ReleasePressedHeader();
}

// An option column checks the clicked row and unchecks every other; any other column toggles it.
void ReportListModel::CheckClicked(int row, int column) {
    // Row and column come from a hit test, so both are in range.
    ReportColumn& c = columns_[column - 1];
    ReportCell& cell = rows_[row - 1].Cells[column - 1];
    // Clicking a row that is already checked in an option column leaves it checked and still fires
    // the event with 1.
    if (c.CheckMode == kReportOptionChecks) {
        for (int r = 1; r <= GetRowCount(); ++r) {
            ReportCell& other = rows_[r - 1].Cells[column - 1];
            if (r != row && other.Check != 0) {
                other.Check = 0;
                RepaintRow(r, false);
            }
        }
        cell.Check = 1;
        c.CheckedRow = row;
    } else {
        cell.Check = cell.Check != 0 ? 0 : 1;
    }
    const int checked = cell.Check;
    RepaintRow(row, false);
    checkToggled_({owner_.controlId, row, column, checked});
}

void ReportListModel::OnLeftDoubleClick(int x, int y) {
    FireRegion(x, y, kRegionDoubleClick);
    const ReportHit at = HitTest(x, y);
    // A double-click counts only on the row of the last press.
    if (at.part == kReportHitCell && at.row == mouse_.ButtonRow) {
        cellDoubleClick_({owner_.controlId, at.row, at.column});
    }
}

void ReportListModel::OnRightButtonDown(int x, int y) { FireRegion(x, y, kRegionRightDown); }

void ReportListModel::OnRightButtonUp(int x, int y) {
    FireRegion(x, y, kRegionRightUp);
    const ReportHit at = HitTest(x, y);
    // A right click fires on release alone, with no check against where the button went down.
    if (at.part == kReportHitCell) cellRightClick_({owner_.controlId, at.row, at.column});
}

// Leaving drops any drag and releases the capture only if a drag was under way; the hot row is
// cleared without the hot-row event and repainted without a fade.
void ReportListModel::OnMouseLeave() {
    ReportListView* view = owner_.view;
    mouse_.ButtonDown = 0;
    if (mouse_.Resizing != 0 && view) view->ReleaseMouse();
    mouse_.Resizing = 0;
    mouse_.ResizeColumn = 0;
    const int previous = hotRow_;
    hotRow_ = 0;
    if (view) view->StopFades();
    if (previous > 0) RepaintRow(previous, false);
    ReleasePressedHeader();
}

void ReportListModel::OnMouseWheel(int delta) {
    // With no vertical bar the wheel does nothing.
    if (!vBar_.Shown) return;
    // The hot row is dropped with no repaint or event, since the rows move under the pointer.
    hotRow_ = 0;
    if (look_.RowFade != 0) {
        if (ReportListView* view = owner_.view) view->StopFades();
    }
    // Only the sign of delta counts: a positive one scrolls one step up (direction 0), any other
    // one step down.
    ScrollStep(delta > 0 ? 0 : 1);
}

// ---- Keys ---------------------------------------------------------------------------------------

void ReportListModel::OnKey(std::uintptr_t key) {
    const int count = GetRowCount();
    const int previous = selectedRow_;
    int next;
    // With no selection (0), up and down both pick row 1; up on row 1 and down on the last row
    // leave next equal to previous, so nothing happens. With no rows next is 0 and equals
    // previous.
    if (key == VK_UP) {
        next = std::min(std::max(previous - 1, 1), count);
    } else if (key == VK_DOWN) {
        next = std::min(previous + 1, count);
    } else {
        return;
    }
    if (next == previous) return;
    selectedRow_ = next;
    const bool fade = look_.RowFade != 0;
    if (previous > 0) RepaintRow(previous, fade);
    if (next >= 1) {
        EnsureRowVisible(next);
        RepaintRow(next, fade);
    }
}

// ---- In-place editing ---------------------------------------------------------------------------

int ReportListModel::BeginCellEdit(int column, int row, bool endOnScroll) {
    // Column 0 means the first column; row 0 takes GetMouseRow(0). The cell must be in view to be
    // edited.
    if (column == 0) column = 1;
    if (row == 0) row = GetMouseRow(0);
    if (!ValidRow(row) || !ValidColumn(column) || !GetCellRect(row, column)) return 0;
    // One edit at a time: the open one keeps what was typed into it.
    EndCellEdit();
    // Asked again after EndCellEdit; if there is no rectangle now, no edit opens.
    const std::optional<RECT> rect = GetCellRect(row, column);
    if (!rect) return 0;
    editRow_ = row;
    editColumn_ = column;
    endEditOnScroll_ = endOnScroll;
    // The original text lets EndCellEdit write back only what changed.
    editOriginalText_ = rows_[row - 1].Cells[column - 1].Text;
    if (ReportListView* view = owner_.view) {
        view->OpenEdit({row, column, static_cast<int>(rect->left), static_cast<int>(rect->top),
                        columns_[column - 1].Width, look_.RowHeight, editOriginalText_});
    }
    return 1;
}

int ReportListModel::EndCellEdit() {
    ReportListView* view = owner_.view;
    // endingEdit_ stops a second EndCellEdit from starting while this one runs, and keeps
    // FollowEdit from placing the edit meanwhile. Answers 0 when no edit is open.
    if (!view || endingEdit_ || !view->IsEditOpen()) return 0;
    endingEdit_ = true;
    const std::string text = view->EditText();
    // ShiftNumber sets editRow_ or editColumn_ to 0 when their row or column is deleted, and then
    // nothing is written.
    if (editRow_ != 0 && editColumn_ != 0 && text != editOriginalText_) SetCell(editRow_, editColumn_, text);
    view->CloseEdit();
    endingEdit_ = false;
    return 1;
}

}  // namespace toolkit
