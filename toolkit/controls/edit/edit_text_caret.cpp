// The model's caret: positions kept inside the text, moves with a stop of their own at every wrap
// point, the hit test and the point where the caret is drawn.
#include <algorithm>

#include "toolkit/controls/edit/edit_text_model.h"
#include "toolkit/window/paint_numbers.h"

namespace {

using toolkit::kTolerance;

}  // namespace

EditPosition EditTextModel::ClampPosition(EditPosition p) const {
    const int count = lines_.LineCount();
    if (count == 0) return {};
    if (p.line < 1) return {1, 1, 0};
    if (p.line > count) {
        const int rows = lines_.RowCount(count);
        return {count, rows, lines_.Row(count, rows)->count};
    }
    if (p.row < 1) return {p.line, 1, 0};
    const int rows = lines_.RowCount(p.line);
    if (p.row > rows) return {p.line, rows, lines_.Row(p.line, rows)->count};
    p.column = std::max(p.column, 0);
    return p;
}

// Caps the column at the row's count, which ClampPosition leaves alone, so moves may then read the
// caret's row without a null check.
void EditTextModel::ClampCaret() {
    if (!IsCreated()) return;
    caret_ = ClampPosition(caret_);
    if (const EditRow* r = lines_.Row(caret_.line, caret_.row)) caret_.column = std::min(caret_.column, r->count);
}

void EditTextModel::SetCaret(EditPosition position) {
    caret_ = position;
    ClampCaret();
}

bool EditTextModel::SplitsPairAt(const EditPosition& p) const {
    return lines_.SplitsPair(p.line, lines_.RowColumnToOffset(p.line, p.row, p.column));
}

// Returns 0 when the caret stayed in its row or was already at the text's start, 1 when it went to
// the end of the row above, 2 for the end of the previous line. With columnZeroIsNoStop, column 1
// leads straight to the end of the row above.
int EditTextModel::MoveCaretLeft(bool columnZeroIsNoStop) {
    ClampCaret();
    if (!IsCreated()) return 0;
    const int column = caret_.column - 1;
    if (column >= (columnZeroIsNoStop ? 1 : 0)) {
        caret_.column = column;
        if (column > 0 && SplitsPairAt(caret_)) --caret_.column;  // over both halves of a pair
        return 0;
    }
    if (caret_.row > 1) {
        --caret_.row;
        caret_.column = lines_.Row(caret_.line, caret_.row)->count;
        return 1;
    }
    if (caret_.line > 1) {
        --caret_.line;
        caret_.row = lines_.RowCount(caret_.line);
        caret_.column = lines_.Row(caret_.line, caret_.row)->count;
        return 2;
    }
    caret_ = {1, 1, 0};
    return 0;
}

// Results as in MoveCaretLeft. The sum is taken in long long so it cannot overflow, and a negative
// one stops at 0. Past the row's end the caret goes to column 0 of the next row or line whatever
// count was, or stays at the end of the last line.
int EditTextModel::MoveCaretRight(int count) {
    ClampCaret();
    if (!IsCreated()) return 0;
    const EditRow* row = lines_.Row(caret_.line, caret_.row);
    const long long column = static_cast<long long>(caret_.column) + count;
    if (column <= row->count) {
        caret_.column = static_cast<int>(std::max<long long>(column, 0));
        if (caret_.column < row->count && SplitsPairAt(caret_)) ++caret_.column;
        return 0;
    }
    if (caret_.row < lines_.RowCount(caret_.line)) {
        ++caret_.row;
        caret_.column = 0;
        return 1;
    }
    if (caret_.line < lines_.LineCount()) {
        caret_ = {caret_.line + 1, 1, 0};
        return 2;
    }
    caret_.column = row->count;
    return 0;
}

// Keeps the column number, not x: from column 7 onto a row of 4 characters the caret lands at 4,
// one less if that splits a pair. Returns 1 only when the line changed.
int EditTextModel::MoveCaretUp() {
    ClampCaret();
    if (!IsCreated()) return 0;
    int result = 0;
    if (caret_.row > 1) {
        --caret_.row;
    } else if (caret_.line > 1) {
        --caret_.line;
        caret_.row = lines_.RowCount(caret_.line);
        result = 1;
    }
    caret_.column = std::min(caret_.column, lines_.Row(caret_.line, caret_.row)->count);
    if (caret_.column > 0 && SplitsPairAt(caret_)) --caret_.column;
    return result;
}

int EditTextModel::MoveCaretDown() {
    ClampCaret();
    if (!IsCreated()) return 0;
    int result = 0;
    if (caret_.row < lines_.RowCount(caret_.line)) {
        ++caret_.row;
    } else if (caret_.line < lines_.LineCount()) {
        ++caret_.line;
        caret_.row = 1;
        result = 1;
    }
    caret_.column = std::min(caret_.column, lines_.Row(caret_.line, caret_.row)->count);
    if (caret_.column > 0 && SplitsPairAt(caret_)) --caret_.column;
    return result;
}

// Searches only the visible lines; returns 0 with the position in the first row whose rectangle
// holds y, or -1 with the outputs untouched.
int EditTextModel::CaretFromPoint(int x, int y, int& outLine, int& outRow, int& outColumn) const {
    const int from = std::max(firstVisibleLine_, 1);
    const int to = std::min(lastVisibleLine_, lines_.LineCount());
    for (int line = from; line <= to; ++line) {
        const EditLine& l = *lines_.Line(line);
        // Row rectangles lie one below the other: the first whose bottom reaches y is the only
        // candidate in this line.
        const auto it = std::lower_bound(l.rows.begin(), l.rows.end(), y, [&](const EditRow& r, int value) {
            return static_cast<long long>(r.top) - scrollY_ - 1 + r.height < value;
        });
        if (it == l.rows.end()) continue;
        const int row = static_cast<int>(it - l.rows.begin()) + 1;
        const EditRect rect = GetRowRect(line, row);
        // A y in the gap above this row belongs to no row of this line.
        if (y < rect.top || y > rect.bottom) continue;

        // The first column whose right edge is at or past x; the prefix sums only grow.
        int lo = 1, hi = it->count + 1;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (static_cast<long long>(rect.left) + lines_.RowPrefix(line, row, mid) >= x)
                hi = mid;
            else
                lo = mid + 1;
        }
        // No edge at or past x means the point lies right of the row and the caret goes to its
        // end. Otherwise x lies in character lo and the caret goes before it when x is in its left
        // half: left 10, a first character 8 wide, x 13 gives 18 - 13 - 4 = 1, above -kTolerance,
        // so column 0; the middle itself, within kTolerance, also counts as left.
        int column = it->count;
        if (lo <= it->count) {
            const long long xk = static_cast<long long>(rect.left) + lines_.RowPrefix(line, row, lo);
            column = lo;
            if (xk > x) {
                const int n = lines_.RowColumnToOffset(line, row, lo);
                const int w = n >= 1 ? static_cast<int>(l.widths[static_cast<size_t>(n - 1)]) : 0;
                if (n < 1 || static_cast<double>(xk - x) - w / 2.0 > -kTolerance) column = lo - 1;
            }
        }
        if (column > 0 && column < it->count && SplitsPairAt({line, row, column})) {
            // Between the halves of a pair: the nearer side of the whole character.
            const long long before = static_cast<long long>(rect.left) + lines_.RowPrefix(line, row, column - 1);
            const long long after = static_cast<long long>(rect.left) + lines_.RowPrefix(line, row, column + 1);
            column += x - before < after - x ? -1 : 1;
        }
        outLine = line;
        outRow = row;
        outColumn = column;
        return 0;
    }
    return -1;
}

// Returns 0 for a bad line, else the caret height. At offset 0 of the line x is the row's left
// edge, but not left of the text area. The caret's top is the row's bottom less the font size, so
// both bottoms line up.
int EditTextModel::PlaceCaret(int line, int row, int column) {
    if (!lines_.Line(line)) return 0;
    const int rows = lines_.RowCount(line);
    if (row > rows) {
        row = rows;
        column = lines_.Row(line, row)->count;
    } else if (row < 1) {
        row = 1;
        column = 0;
    }
    column = std::clamp(column, 0, lines_.Row(line, row)->count);
    const EditRect r = GetRowRect(line, row);
    int x = 0;
    if (lines_.RowColumnToOffset(line, row, column) != 0)
        x = GetCharX(line, row, column, true);
    else
        x = std::max(r.left, TextArea().left);
    caretHeight_ = static_cast<int>(FontSize());
    caretPoint_ = {static_cast<float>(x), static_cast<float>(r.bottom - static_cast<double>(FontSize()))};
    return caretHeight_;
}

int EditTextModel::GetCaretPosition(int& line, int& position) const {
    if (caret_.line < 1 || caret_.row < 1 || !IsCreated()) return 0;
    const EditPosition c = ClampPosition(caret_);
    line = c.line;
    position = lines_.RowColumnToOffset(c.line, c.row, c.column);
    return 1;
}

// An offset where two rows meet puts the caret at the end of the earlier row.
int EditTextModel::SetCaretInLine(int line, int position) {
    const EditLine* l = lines_.Line(line);
    if (!l) return 0;
    position = std::clamp(position, 0, l->CharCount());
    caret_.line = line;
    lines_.OffsetToRowColumn(line, position, caret_.row, caret_.column);
    return 1;
}

// The column comes from the row holding the offset, but the row kept is the caller's, clamped into
// 1..rows; ClampCaret then caps the column at that row's count.
int EditTextModel::SetCaretPosition(int line, int row, int position) {
    const EditLine* l = lines_.Line(line);
    if (!l) return 0;
    position = std::clamp(position, 0, l->CharCount());
    int foundRow = 1, column = 0;
    lines_.OffsetToRowColumn(line, position, foundRow, column);
    caret_ = {line, std::clamp(row, 1, l->RowCount()), column};
    ClampCaret();
    return 1;
}
