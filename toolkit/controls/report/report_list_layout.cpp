// The report list's layout: the content rectangle, the scroll bars, the rows in view, the
// rectangles the painters and hit tests use, and scrolling.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "toolkit/controls/report/report_list_model.h"

namespace toolkit {

namespace {

int ClampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// Thumb length of a bar `length` long with arrows `arrow` long, for a view of `page` pixels of
// `total`: in proportion, at least 10.
int ThumbLength(int length, int arrow, int page, long long total) {
    if (total <= 0) return 10;
    return std::max(10, ClampToInt(static_cast<long long>(length - 2 * arrow) * page / total));
}

// Rectangles overlap, edges counted as inside.
bool Touches(const RECT& a, const RECT& b) {
    return a.left <= b.right && a.right >= b.left && a.top <= b.bottom && a.bottom >= b.top;
}

}  // namespace

void ReportListModel::OnSize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    vBar_.Placed = hBar_.Placed = false;
    Layout();
}

int ReportListModel::LayoutColumns() {
    long long left = contentRect_.left;
    for (ReportColumn& c : columns_) {
        c.Left = ClampToInt(left);
        left += c.Width;
    }
    return GetColumnCount();
}

// The bars: the horizontal one shows when the columns are wider than the control inside its
// border; then the vertical one when the rows are taller than the height they get, which also
// narrows the width the columns get (by the bar, as the default first column expects). The
// content rectangle is what is left inside the border, below the header and beside the bars.
void ReportListModel::Layout() {
    const int b = look_.BorderWidth;
    const int barW = look_.ScrollBarWidth;
    const int barSpace = barW + 2;
    const int rowHeight = look_.RowHeight;

    long long total = 0;
    for (const ReportColumn& c : columns_) total += c.Width;
    totalWidth_ = ClampToInt(total);
    const long long rowsHeight = static_cast<long long>(GetRowCount()) * std::max(0, rowHeight);

    // The rows get the content height: the inside of the border less the header and the margins.
    const int rowsSpace = height_ - 2 * b - look_.HeaderHeight - 4;
    bool hShown = totalWidth_ > width_ - 2 * b;
    bool vShown;
    if (!hShown) {
        vShown = rowsHeight > rowsSpace;
        if (vShown) hShown = totalWidth_ > width_ - 2 * b - barW - 1;
    } else {
        vShown = rowsHeight > rowsSpace - barSpace;
    }

    contentRect_ = {b + 2, b + look_.HeaderHeight + 2, width_ - b - 1, height_ - b - 2};
    if (vShown) contentRect_.right -= barSpace;
    if (hShown) contentRect_.bottom -= barSpace;
    const int contentW = ContentWidth();
    const int contentH = ContentHeight();

    if (!vShown) {
        vOffset_ = 0;
        vBar_.Position = 1;
        ApplyBar(ReportBar::Vertical, vBar_, false, {});
    } else {
        vBar_.Maximum = ClampToInt(rowsHeight - contentH + 2);
        vBar_.PageStep = contentH;
        vOffset_ = std::clamp(vOffset_, 0, std::max(0, vBar_.Maximum - 1));
        vBar_.Position = vOffset_ + 1;
        const int length = height_ - 2 * b - 3 - (hShown ? barW : 0);
        vBar_.ThumbLength = ThumbLength(length, look_.BarArrowSize, contentH, rowsHeight);
        ApplyBar(ReportBar::Vertical, vBar_, true, {width_ - b - barW - 2, b + 2, barW, length});
    }

    if (!hShown) {
        hOffset_ = 0;
        hBar_.Position = 1;
        ApplyBar(ReportBar::Horizontal, hBar_, false, {});
    } else {
        hBar_.Maximum = ClampToInt(total - contentW + 2);
        hBar_.PageStep = contentW;
        hOffset_ = std::clamp(hOffset_, 0, std::max(0, hBar_.Maximum - 1));
        hBar_.Position = hOffset_ + 1;
        const int length = width_ - 2 * b - 3 - (vShown ? barW : 0);
        hBar_.ThumbLength = ThumbLength(length, look_.BarArrowSize, contentW, total);
        ApplyBar(ReportBar::Horizontal, hBar_, true, {b + 2, height_ - b - barW - 2, length, barW});
    }

    // The rows in view: the one holding the first visible pixel line through the one holding the
    // last, a partly shown row included.
    const int count = GetRowCount();
    if (count == 0 || rowHeight <= 0) {
        firstVisible_ = lastVisible_ = 0;
    } else {
        firstVisible_ = std::min(vOffset_ / rowHeight + 1, count);
        const long long lastPixel = static_cast<long long>(vOffset_) + std::max(1, contentH) - 1;
        lastVisible_ = std::clamp(ClampToInt(lastPixel / rowHeight + 1), firstVisible_, count);
    }
    FollowEdit();
}

void ReportListModel::FollowEdit() {
    ReportListView* view = owner_.view;
    if (!view || endingEdit_ || !view->IsEditOpen()) return;
    view->PlaceEdit(ValidRow(editRow_) && ValidColumn(editColumn_) ? GetCellRect(editRow_, editColumn_) : std::nullopt);
}

// Shows or hides the bar; a shown bar is moved whenever it has not been placed since its place
// changed or the list was sized.
void ReportListModel::ApplyBar(ReportBar bar, ReportScrollBar& state, bool shown, const ReportBox& place) {
    state.Shown = shown;
    bool move = false;
    if (!shown) {
        state.Placed = false;
    } else if (!state.Placed || !(state.Place == place)) {
        state.Place = place;
        state.Placed = true;
        move = true;
    }
    if (ReportListView* view = owner_.view) view->ApplyScrollBar(bar, state, move);
}

int ReportListModel::RowTop(int row) const {
    return ClampToInt(contentRect_.top + static_cast<long long>(row - 1) * look_.RowHeight - vOffset_);
}

std::optional<RECT> ReportListModel::GetRowRect(int row) const {
    if (row < 1 || row < firstVisible_ || row > lastVisible_) return std::nullopt;
    const int left = contentRect_.left - hOffset_;
    const int top = RowTop(row);
    const RECT rect{left, top, ClampToInt(static_cast<long long>(left) + totalWidth_), top + look_.RowHeight};
    if (!Touches(rect, contentRect_)) return std::nullopt;
    return rect;
}

std::optional<RECT> ReportListModel::GetCellRect(int row, int column) const {
    if (column == 0) column = 1;
    const ReportColumn* c = Column(column);
    if (!c || row < 1 || row < firstVisible_ || row > lastVisible_) return std::nullopt;
    const int left = c->Left - hOffset_;
    const int top = RowTop(row);
    const RECT rect{left, top, left + c->Width, top + look_.RowHeight};
    if (rect.left > contentRect_.right || rect.right < contentRect_.left) return std::nullopt;
    return rect;
}

std::optional<RECT> ReportListModel::GetHeaderCellRect(int column) const {
    const ReportColumn* c = Column(column);
    if (!c || look_.HeaderHeight <= 0) return std::nullopt;
    const int left = c->Left - hOffset_;
    const int top = look_.BorderWidth + 2;
    const RECT rect{left, top, left + c->Width, top + look_.HeaderHeight};
    if (rect.right < contentRect_.left || rect.left > contentRect_.right) return std::nullopt;
    return rect;
}

POINT ReportListModel::CheckGlyphPosition(const RECT& cell, int checkMode) {
    const int height = cell.bottom - cell.top;
    if (checkMode == kReportCheckBoxes) {
        return {cell.left + 1, static_cast<LONG>(cell.top + (height - 16) / 2.0 - 1)};
    }
    // Option circles: centred, halves rounded away from zero.
    return {cell.left + 2, static_cast<LONG>(std::lround(cell.top + (height - 14) / 2.0))};
}

int ReportListModel::CellTextOffset(int column) const {
    const ReportColumn* c = Column(column);
    return c && c->CheckMode != kReportNoChecks ? 20 : 2;
}

int ReportListModel::EnsureRowVisible(int row) {
    if (!ValidRow(row)) return 0;
    if (firstVisible_ < row && row < lastVisible_) return 1;
    long long offset;
    if (row <= firstVisible_) {
        // The row at the top.
        offset = static_cast<long long>(row - 1) * look_.RowHeight;
    } else {
        // The row's bottom edge 2 pixels above the bottom of the content.
        offset = static_cast<long long>(row) * look_.RowHeight - ContentHeight() + 2;
        if (offset + 1 > vBar_.Maximum) offset = vBar_.Maximum - 1;
    }
    Notify(ClampToInt(offset + 1));
    return 1;
}

void ReportListModel::Notify(int position) { Scrolled(position, true); }

void ReportListModel::OnHScroll(int position) { Scrolled(position, false); }

void ReportListModel::Scrolled(int position, bool vertical) {
    ReportScrollBar& bar = vertical ? vBar_ : hBar_;
    position = bar.Shown ? std::clamp(position, 1, std::max(1, bar.Maximum)) : 1;
    bar.Position = position;
    (vertical ? vOffset_ : hOffset_) = position - 1;
    if (endEditOnScroll_ && owner_.view && owner_.view->IsEditOpen()) EndCellEdit();
    scrolled_({position - 1, position, vertical ? 1 : 0});
    Layout();
    Redraw();
}

void ReportListModel::ScrollStep(int direction) {
    if (!vBar_.Shown) return;
    const long long step = direction == 0 ? -static_cast<long long>(vBar_.SmallStep) : vBar_.SmallStep;
    const int position = ClampToInt(std::clamp<long long>(vBar_.Position + step, 1, std::max(1, vBar_.Maximum)));
    if (position != vBar_.Position) Notify(position);
}

void ReportListModel::Refresh() {
    Layout();
    if (ReportListView* view = owner_.view) {
        view->RefreshScrollBar(ReportBar::Vertical);
        view->RefreshScrollBar(ReportBar::Horizontal);
    }
    Redraw();
}

}  // namespace toolkit
