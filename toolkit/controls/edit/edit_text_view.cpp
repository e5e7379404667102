// The model's view: row rectangles and character positions, the visible rows, and vertical and
// horizontal scrolling. Real values are truncated toward zero when they become integers.
#include <algorithm>
#include <climits>

#include "toolkit/controls/edit/edit_text_model.h"

// Turns the model's laid-out lines into screen geometry and keeps the scroll state in step with
// it. GetRowRect places a row by alignment, `scrollX_` and `scrollY_`, and the other geometry
// methods build on it. UpdateVisibleRows walks rows to find the first and last visible ones and
// records the widest row it meets in `textWidth_`. The horizontal scrollers clamp against that
// width, so they rely on a prior UpdateVisibleRows. The scroll methods keep `bar_`, `scrollY_` and
// the visible rows together, then place the caret and fire `redraw`. FireBarChanged fires
// `barChanged` only when the bar values differ from the snapshot taken before a change.
void EditTextModel::FireBarChanged(const EditBarValues& before) const {
    if (!(bar_ == before)) Fire(events_.barChanged);
}

// Clamps into [minimum, maximum]; with minimum 1 and maximum 50, a request of 70 stores 50. It
// does not move `scrollY_`, so callers that scroll set that themselves.
void EditTextModel::SetBarPosition(int position) {
    const EditBarValues before = bar_;
    if (position < bar_.minimum)
        position = bar_.minimum;
    else if (position > bar_.maximum)
        position = bar_.maximum;
    bar_.position = position;
    FireBarChanged(before);
}

// Reports the cached result of the last UpdateVisibleRows; all four are 0 when the text has no
// lines.
void EditTextModel::GetVisibleRows(int& firstLine, int& firstRow, int& lastLine, int& lastRow) const {
    firstLine = firstVisibleLine_;
    firstRow = firstVisibleRow_;
    lastLine = lastVisibleLine_;
    lastRow = lastVisibleRow_;
}

// Yields an empty rectangle when the line or row does not exist. Only a single-line box with a row
// narrower than the area is aligned, and such a row ignores `scrollX_`. With area left 10, right
// 110 and a 40-wide row, `textAlign_` 2 gives left 70 and `textAlign_` 1 gives trunc(10 + 60 / 2)
// = 40.
EditRect EditTextModel::GetRowRect(int line, int row) const {
    const EditRow* r = lines_.Row(line, row);
    if (!r) return {};
    const EditRect& area = TextArea();
    const int w = lines_.RowWidth(line, row);
    int left = 0;
    if (!multiLine_ && textAlign_ == 2 && w < area.Width())
        left = area.right - w;
    else if (!multiLine_ && textAlign_ == 1 && w < area.Width())
        left = TruncToInt(area.left + (area.Width() - static_cast<double>(w)) / 2.0);
    else
        left = area.left - scrollX_;
    // `scrollY_` is the bar position minus 1, so at bar position 1 a row with stored top 0 lands
    // at -1.
    const int top = r->top - scrollY_ - 1;
    return {left, top, AddTruncated(left, w), top + r->height};
}

// Returns 0 for a missing row or a column past the row's count; a negative column counts as 0.
// With `rightEdge` the prefix runs through `column`, otherwise through `column - 1`. The sum is
// added to the row's left from GetRowRect.
int EditTextModel::GetCharX(int line, int row, int column, bool rightEdge, int* width) const {
    const EditRow* r = lines_.Row(line, row);
    if (!r || column > r->count) return 0;
    column = std::max(column, 0);
    // Zeroed before any measuring, so the caller reads 0 when column is below 1.
    if (width) *width = 0;
    const EditRect rect = GetRowRect(line, row);
    const int sum = lines_.RowPrefix(line, row, rightEdge ? column : column - 1);
    if (width && column >= 1)
        *width = static_cast<int>(lines_.Line(line)->widths[static_cast<size_t>(r->start + column - 2)]);
    return AddTruncated(rect.left, sum);
}

// Appends one point for each column from `from` (at least 0) up to the smaller of `to` and the
// row's count, end excluded. Returns 0 only for a missing row, and 1 even when nothing was
// appended. The y of every point is one pixel above the row rectangle's bottom.
int EditTextModel::GetRowCharPositions(int line, int row, std::vector<EditCharPoint>& points, int from,
                                       std::optional<int> to) const {
    const EditRow* r = lines_.Row(line, row);
    if (!r) return 0;
    const EditRect rect = GetRowRect(line, row);
    const EditRect& area = TextArea();
    const int base = multiLine_ || area.left >= rect.left ? area.left : rect.left;
    const auto y = static_cast<float>(rect.bottom - 1);
    const int end = std::min(to.value_or(r->count), r->count);
    for (int i = std::max(from, 0); i < end; ++i) {
        // The sum is formed in 64 bits so that a large prefix cannot overflow int before the
        // conversion to float.
        const long long x = static_cast<long long>(base) + lines_.RowPrefix(line, row, i) - scrollX_;
        points.push_back({static_cast<float>(x), y});
    }
    return 1;
}

// An absent or nonzero `direction` walks forward from the previous first visible row; 0 walks
// backward. `textWidth_` ends as the widest row that `take` measured during this walk, not the
// widest row of the whole text.
void EditTextModel::UpdateVisibleRows(std::optional<int> direction) {
    textWidth_ = 0;
    const int count = lines_.LineCount();
    if (count == 0) {
        firstVisibleLine_ = firstVisibleRow_ = lastVisibleLine_ = lastVisibleRow_ = 0;
        return;
    }
    const EditRect& area = TextArea();
    int step = !direction || *direction != 0 ? 1 : -1;
    auto take = [&](int line, int row) {
        const EditRect r = GetRowRect(line, row);
        textWidth_ = std::max(textWidth_, r.Width());
        return r;
    };

    // A first line past the end, left by a deletion, moves to the last line's last row.
    if (firstVisibleLine_ > count) {
        firstVisibleLine_ = count;
        firstVisibleRow_ = lines_.RowCount(count);
    }
    if (firstVisibleRow_ < 1 || firstVisibleLine_ < 1) {
        firstVisibleLine_ = firstVisibleRow_ = 1;
        step = 1;
    }
    firstVisibleRow_ = std::min(firstVisibleRow_, lines_.RowCount(firstVisibleLine_));
    EditRect r = take(firstVisibleLine_, firstVisibleRow_);
    // Forward stops at the first row whose bottom reaches `area.top`; backward stops at the first
    // row whose top is at or above it. Forward from bottom 5 with `area.top` 10 steps on until a
    // row's bottom is 10 or more.
    while ((step > 0 && r.bottom < area.top) || (step < 0 && r.top > area.top)) {
        firstVisibleRow_ += step;
        // Crossing a line boundary moves to the neighbouring line's last row going back or its
        // first row going forward; the text's ends stop the walk.
        if (step < 0 && firstVisibleRow_ < 1) {
            if (--firstVisibleLine_ < 1) {
                firstVisibleLine_ = 1;
                firstVisibleRow_ = lines_.RowCount(1);
                break;
            }
            firstVisibleRow_ = lines_.RowCount(firstVisibleLine_);
        } else if (step > 0 && firstVisibleRow_ > lines_.RowCount(firstVisibleLine_)) {
            if (++firstVisibleLine_ > count) {
                firstVisibleLine_ = count;
                firstVisibleRow_ = 1;
                break;
            }
            firstVisibleRow_ = 1;
        }
        r = take(firstVisibleLine_, firstVisibleRow_);
    }
    firstVisibleLine_ = std::clamp(firstVisibleLine_, 1, count);
    firstVisibleRow_ = std::clamp(firstVisibleRow_, 1, lines_.RowCount(firstVisibleLine_));

    // The rows after the first, while they end inside the area. At the end of the text the last
    // line counts whole and the width test below is not made.
    lastVisibleLine_ = firstVisibleLine_;
    lastVisibleRow_ = firstVisibleRow_;
    // Moves to the next row, wrapping to row 1 of the next line. It returns false at the end of
    // the text after leaving the last line's last row as the last visible one.
    auto advance = [&] {
        if (++lastVisibleRow_ > lines_.RowCount(lastVisibleLine_)) {
            lastVisibleRow_ = 1;
            if (++lastVisibleLine_ > count) {
                lastVisibleLine_ = count;
                lastVisibleRow_ = lines_.RowCount(count);
                return false;
            }
        }
        return true;
    };
    if (!advance()) return;
    r = take(lastVisibleLine_, lastVisibleRow_);
    // Stops at the first row whose bottom passes the area; the last visible row then widens to the
    // last row of that row's line.
    while (r.bottom <= area.bottom) {
        if (!advance()) return;
        r = take(lastVisibleLine_, lastVisibleRow_);
    }
    lastVisibleLine_ = std::min(lastVisibleLine_, count);
    lastVisibleRow_ = lines_.RowCount(lastVisibleLine_);
    // The horizontal offset resets only when every row measured in this walk fits the area.
    if (textWidth_ <= area.Width()) scrollX_ = 0;
}

// Clamps into [1, `bar_.maximum`] rather than the bar's minimum, and maps position p to `scrollY_`
// = p - 1. Visible rows, caret and redraw are updated only when the scroll changes. `scrolled` is
// always fired, with the unclamped request, the maximum before the call, and `down` 1 only for a
// change downward.
void EditTextModel::ScrollToBarPosition(int position) {
    const int received = position;
    const int maximum = bar_.maximum;
    int down = 0;
    if (position < 1) position = 1;
    if (position > bar_.maximum) position = bar_.maximum;
    bar_.position = position;  // the bar already holds it
    if (position - 1 != scrollY_) {
        down = position - 1 > scrollY_ ? 1 : 0;
        scrollY_ = position - 1;
        UpdateVisibleRows(down);
        PlaceCaretAtCaret();
        Fire(events_.redraw);
    }
    if (events_.scrolled) events_.scrolled(received, maximum, down);
}

// The step is subtracted, so a value of 5 stepped by 1 becomes 4, kept within [`spinMin_`,
// `spinMax_`]. `spinChanged` fires even while the spin is hidden.
void EditTextModel::StepSpinValue(int step) {
    if (spinShown_) {
        spinValue_ -= step;
        if (spinValue_ < spinMin_)
            spinValue_ = spinMin_;
        else if (spinValue_ > spinMax_)
            spinValue_ = spinMax_;
        SetText(std::to_string(spinValue_));
    }
    if (events_.spinChanged) events_.spinChanged(step);
}

// Takes a 1-based position, so `scrollX_` becomes position - 1 clamped to [0, `textWidth_` - area
// width]. With `textWidth_` 300, an area 100 wide and position 250, `scrollX_` becomes 200. The
// bound is formed in 64 bits.
void EditTextModel::SetHorizontalOffset(int position) {
    long long x = static_cast<long long>(position) - 1;
    const long long limit = static_cast<long long>(textWidth_) - TextArea().Width();
    if (x > limit) x = limit;
    if (x < 0) x = 0;
    scrollX_ = static_cast<int>(std::min<long long>(x, INT_MAX));
    PlaceCaretAtCaret();
    Fire(events_.redraw);
}

// Returns 0 for a disabled box or a missing row, otherwise 1 when anything scrolled. A row above
// the area moves the bar up by the amount its top lies above the area, down to 1. A row below
// makes p its bottom in text coordinates minus the area's height. A row at top 200, height 20 and
// an area 100 high gives p = 120 and `scrollY_` = 119.
int EditTextModel::ScrollToPosition(int line, int row, int column) {
    const EditRow* target = lines_.Row(line, row);
    if (Disabled() || !target) return 0;
    const EditRect& area = TextArea();
    int result = 0;

    EditRect r = GetRowRect(line, row);
    if (r.bottom > area.bottom || r.top < area.top) {
        int p = 0;
        if (r.top < area.top)
            p = std::max(bar_.position - (area.top - r.top), 1);
        else
            p = target->top + target->height - area.Height();
        // SetBarPosition stores the clamped value and fires `barChanged`, while `scrollY_` below
        // follows p itself.
        SetBarPosition(p);
        if (p - 1 != scrollY_) {
            const int forward = p - 1 > scrollY_ ? 1 : 0;
            scrollY_ = p - 1;
            UpdateVisibleRows(forward);
        }
        result = 1;
    }

    // Pull the text down when its end lies well above the area's bottom.
    const int lastLine = lines_.LineCount();
    r = GetRowRect(lastLine, lines_.RowCount(lastLine));
    // With `area.bottom` 300 and the last row's bottom at 250, the gap is 48. The bar then moves
    // up by 48, down to 1, but only when the text is scrolled at all.
    const int gap = area.bottom - r.bottom - 2;
    if (gap >= 2 && scrollY_ >= 1) {
        result = 1;
        const int p = std::max(bar_.position - gap, 1);
        scrollY_ = p - 1;
        SetBarPosition(p);
        UpdateVisibleRows(0);
    }

    // ScrollSidewaysTo already changed `scrollX_`; passing it back through SetHorizontalOffset
    // clamps it again, places the caret and redraws.
    if (ScrollSidewaysTo(line, row, column)) {
        SetHorizontalOffset(scrollX_ + 1);
        result = 1;
    }
    if (result) Fire(events_.redraw);
    return result;
}

// `x1` is the column's right edge and `x2` its left edge, both from GetCharX. With `area.right`
// 200, `x1` 230 and `scrollX_` 10, `scrollX_` becomes 41, capped at `textWidth_` minus the area
// width. A left edge before `area.left` scrolls back by the shortfall, down to 0. Returns true
// only in these two cases; otherwise text narrower than the area resets `scrollX_` to 0.
bool EditTextModel::ScrollSidewaysTo(int line, int row, int column) {
    const EditRect& area = TextArea();
    const int x1 = GetCharX(line, row, column, true);
    const int x2 = GetCharX(line, row, column, false);
    const int limit = textWidth_ - area.Width();
    if (x1 > area.right) {
        int x = AddTruncated(scrollX_, static_cast<double>(x1) - area.right + 1);
        if (x > limit) x = limit;
        scrollX_ = std::max(x, 0);
        return true;
    }
    if (x2 < area.left) {
        scrollX_ = std::max(AddTruncated(scrollX_, -(static_cast<double>(area.left) - x2)), 0);
        return true;
    }
    if (textWidth_ < area.Width()) scrollX_ = 0;
    return false;
}

// A multi-line box scrolls only vertically, by how far the point lies beyond the area. With y 15
// above `area.top` and bar position 40, both the bar and the view go to 25. A result of 0 or less,
// or past the maximum, is skipped rather than clamped. A single-line box scrolls only
// horizontally, and only when x lies outside the area.
void EditTextModel::AutoScrollToPoint(int x, int y) {
    const EditRect& area = TextArea();
    if (multiLine_) {
        if (y < area.top) {
            const int p = bar_.position - (area.top - y);
            if (p > 0) {
                SetBarPosition(p);
                ScrollToBarPosition(p);
            }
        } else if (y > area.bottom) {
            const int p = y + bar_.position - area.bottom;
            if (p <= bar_.maximum) {
                SetBarPosition(p);
                ScrollToBarPosition(p);
            }
        }
        return;
    }
    int offset = 0;
    if (x < area.left) {
        offset = scrollX_ - (area.left - x);
    } else if (x > area.right) {
        offset = x + scrollX_ - area.right;
        offset = std::min(offset, textWidth_ - area.Width());
    } else {
        return;
    }
    if (offset < 0)
        scrollX_ = 0;  // no redraw
    else
        SetHorizontalOffset(offset + 1);
}

// An absent or 0 position only reads; any other value is clamped by SetBarPosition.
int EditTextModel::ScrollPosition(std::optional<int> position) {
    if (position && *position != 0) SetBarPosition(*position);
    return bar_.position;
}

// Fills all four values and also returns the page step.
int EditTextModel::GetScrollInfo(int& maximum, int& position, int& smallStep, int& pageStep) const {
    maximum = bar_.maximum;
    position = bar_.position;
    smallStep = bar_.smallStep;
    pageStep = bar_.pageStep;
    return pageStep;
}
