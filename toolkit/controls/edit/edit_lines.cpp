/*
 * Keeps the edit box's text as a list of lines. Each line holds its UTF-16 units, a measured width
 * per unit, its wrapped rows and, per unit, the running width from the start of that unit's row.
 * Widths come from the measurer when one is set, otherwise from the cell rule, and are clamped
 * before use. Rows come from greedy wrapping against the text area's width, and the row sums are
 * rebuilt from the rows and widths. InsertIntoLine and DeleteInLine rewrap only around the change
 * and reuse the other rows and sums, while the other edits rewrap the whole line. No edit here
 * sets vertical positions, so UpdateLineTops must run afterwards from the first changed line.
 */
#include "toolkit/controls/edit/edit_lines.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "toolkit/controls/edit/edit_text_rules.h"
#include "toolkit/window/paint_numbers.h"

namespace {

using toolkit::kTolerance;
// A measured width outside this range is not a width: it is clamped, so no sum can overflow.
constexpr float kWidestChar = 65535.0f;

// `!(w > 0)` also catches NaN, which fails every comparison: -3 gives 0 and 1e6 gives 65535.
float SaneWidth(float w) {
    if (!(w > 0.0f)) return 0.0f;  // NaN and negatives
    return std::min(w, kWidestChar);
}

}  // namespace

// NaN, the only value unequal to itself, gives 0; out-of-range values saturate and the rest
// truncate toward zero, so 3e9 gives INT_MAX and -2.7 gives -2.
int TruncToInt(double v) {
    if (v != v) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// At font size 12, 'A' gets 6 and a unit at or above 0x100 gets 12, each surrogate half included;
// widths must hold units.size() entries.
void MeasureByCellRule(float fontSize, std::wstring_view units, float* widths) {
    for (size_t i = 0; i < units.size(); ++i)
        widths[i] = static_cast<unsigned>(units[i]) < 0x100 ? fontSize / 2.0f : fontSize;
}

// Starts with the single empty, wrapped line that Clear leaves.
EditLines::EditLines() { Clear(); }

// Lines count from 1; anything outside 1..LineCount() gives null.
const EditLine* EditLines::Line(int line) const {
    if (line < 1 || line > LineCount()) return nullptr;
    return &lines_[static_cast<size_t>(line - 1)];
}

EditLine* EditLines::MutableLine(int line) { return const_cast<EditLine*>(Line(line)); }

// Null for a missing line or for a row outside 1..RowCount of that line.
const EditRow* EditLines::Row(int line, int row) const {
    const EditLine* l = Line(line);
    if (!l || row < 1 || row > l->RowCount()) return nullptr;
    return &l->rows[static_cast<size_t>(row - 1)];
}

// -1 marks a missing line, since every line wrapped here has at least one row.
int EditLines::RowCount(int line) const {
    const EditLine* l = Line(line);
    return l ? l->RowCount() : -1;
}

// With no line given, all lines are summed in long long and capped at INT_MAX, with line breaks
// not counted; a missing line counts 0.
int EditLines::CharCount(std::optional<int> line) const {
    if (line) {
        const EditLine* l = Line(*line);
        return l ? l->CharCount() : 0;
    }
    long long total = 0;
    for (const EditLine& l : lines_) total += l.CharCount();
    return static_cast<int>(std::min<long long>(total, INT_MAX));
}

// Sums restart at each row's start, so the entry of the row's k-th unit is the width of its first
// k units: a row starting at unit 6 with k = 2 reads rowSums[6], the widths of units 6 and 7. k is
// capped at the count, and k < 1 or the empty row (start 0) give 0.
int EditLines::RowPrefix(int line, int row, int k) const {
    const EditRow* r = Row(line, row);
    if (!r || k < 1 || r->start < 1) return 0;
    k = std::min(k, r->count);
    return Line(line)->rowSums[static_cast<size_t>(r->start - 1 + k - 1)];
}

int EditLines::RowWidth(int line, int row) const {
    const EditRow* r = Row(line, row);
    return r ? RowPrefix(line, row, r->count) : 0;
}

// Gives the offset after `column` units of the row: start 6, column 3 gives 8, and column 0 gives
// 5. On the empty row the column is the offset, capped at 0. A missing row gives -1.
int EditLines::RowColumnToOffset(int line, int row, int column) const {
    const EditRow* r = Row(line, row);
    if (!r) return -1;
    column = std::max(column, 0);
    const long long offset = static_cast<long long>(r->start) + column - (r->start > 0 ? 1 : 0);
    return static_cast<int>(std::min<long long>(offset, Line(line)->CharCount()));
}

// Returns 1 with row and column set, else 0 with row 1, column 0. An offset at a row's end belongs
// to that row: with rows 1..5 and 6..10, offset 5 gives row 1, column 5, and offset 7 gives row 2,
// column 2. Offset 0 on a non-empty line, or a negative one, finds no row. A missing line leaves
// row and column untouched.
int EditLines::OffsetToRowColumn(int line, int offset, int& row, int& column) const {
    const EditLine* l = Line(line);
    if (!l) return 0;
    offset = std::min(offset, l->CharCount());
    // Rows are in order: the first whose end is not before the offset is the only candidate.
    const auto it = std::lower_bound(l->rows.begin(), l->rows.end(), offset,
                                     [](const EditRow& r, int value) { return r.end < value; });
    if (it != l->rows.end() && it->start <= offset && offset <= it->end) {
        row = static_cast<int>(it - l->rows.begin()) + 1;
        column = offset - it->start + (it->start > 0 ? 1 : 0);
        return 1;
    }
    row = 1;
    column = 0;
    return 0;
}

// A missing line gives 0, and an offset that no row holds gives row 1.
int EditLines::RowOfOffset(int line, int offset) const {
    int row = 0, column = 0;
    if (!Line(line)) return 0;
    OffsetToRowColumn(line, offset, row, column);
    return row;
}

// True when a high half sits just before the offset and its low half just after it; the line's two
// ends never split a pair.
bool EditLines::SplitsPair(int line, int offset) const {
    const EditLine* l = Line(line);
    if (!l || offset < 1 || offset >= l->CharCount()) return false;
    const auto at = static_cast<size_t>(offset);
    return IsHighSurrogateUnit(l->text[at - 1]) && IsLowSurrogateUnit(l->text[at]);
}

// first and last are 1-based and inclusive, and line.widths must already have one entry per unit.
// An empty range, as from an empty insert, measures nothing.
void EditLines::Measure(EditLine& line, int first, int last) const {
    if (first > last) return;
    const std::wstring_view units(line.text.data() + first - 1, static_cast<size_t>(last - first + 1));
    float* widths = line.widths.data() + first - 1;
    if (measurer_)
        measurer_(units, widths);
    else
        MeasureByCellRule(geometry_.fontSize, units, widths);
    for (int k = 0; k < last - first + 1; ++k) widths[k] = SaneWidth(widths[k]);
}

// Given bounds are clamped into 1..n, and with neither bound the whole line is measured. Only a
// missing or empty line returns false; bounds that cross after clamping measure nothing yet return
// true.
bool EditLines::MeasureLineChars(int line, std::optional<int> first, std::optional<int> last) {
    EditLine* l = MutableLine(line);
    if (!l || l->text.empty()) return false;
    const int n = l->CharCount();
    int a = 1, b = n;
    if (first || last) {
        a = std::max(first.value_or(1), 1);
        b = std::min(last.value_or(n), n);
    }
    Measure(*l, a, b);
    return true;
}

// The sum restarts at each row's start. The empty row (start 0) writes nothing, and its array
// stays empty.
void EditLines::ComputeRowSums(EditLine& line) const {
    line.rowSums.assign(line.text.size(), 0);
    for (const EditRow& r : line.rows) {
        int sum = 0;
        for (int k = r.start; k >= 1 && k <= r.end; ++k) {
            sum = AddTruncated(sum, line.widths[static_cast<size_t>(k - 1)]);
            line.rowSums[static_cast<size_t>(k - 1)] = sum;
        }
    }
}

void EditLines::WrapLine(EditLine& line) const { RewrapLine(line, std::nullopt); }

// change names the edit that made the current text: at is its 0-based offset and delta the units
// added (positive) or removed (negative). Without a change, or with one that does not fit, the
// line is wrapped from scratch.
void EditLines::RewrapLine(EditLine& line, std::optional<LineChange> change) const {
    const int h = geometry_.RowHeight();
    const int n = line.CharCount();
    std::vector<EditRow> old = std::move(line.rows);
    std::vector<int> oldSums = std::move(line.rowSums);
    line.rows.clear();
    // The old rows and sums count only when they describe the text before this change.
    if (change && (old.empty() || static_cast<long long>(oldSums.size()) + change->delta != n)) change.reset();
    int firstRedone = 1;       // the first character whose row was wrapped again
    int takenOver = n + 1;     // the first character of the old rows taken over unchanged
    // Single-line mode and the empty line give one row holding every unit; the empty line's row is
    // start 0, end 0, count 0.
    if (!geometry_.multiLine || n == 0) {
        line.rows.push_back(EditRow{0, h, n > 0 ? 1 : 0, n, n});
        if (change) firstRedone = std::max(change->at, 0) + 1;  // one row: sums before the change hold
    } else {
        const int areaWidth = geometry_.area.Width();
        auto width = [&](int k) { return line.widths[static_cast<size_t>(k - 1)]; };
        int e = 0;  // last character of the rows closed so far
        if (change) {
            // Rows wholly before the row holding the change keep their breaks; the row before it
            // is wrapped again too, since the change may let it take more characters.
            size_t i = 0;
            while (i < old.size() && old[i].end < change->at + 1) ++i;
            const size_t keep = i > 0 ? i - 1 : 0;
            line.rows.assign(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(keep));
            e = keep > 0 ? line.rows.back().end : 0;
            firstRedone = e + 1;
        }
        // This is the last unit the change wrote: inserting 3 at offset 25 gives 28, and a removal
        // gives at itself.
        const int changedUpTo = change ? change->at + std::max(change->delta, 0) : 0;
        int acc = 0;  // integer width of the open row
        int k = e + 1;
        while (k <= n) {
            acc = AddTruncated(acc, width(k));
            if (acc - areaWidth > kTolerance) {
                // Take characters back from the end until the row fits; a row keeps at least one.
                int last = k;
                while (last > e && acc - areaWidth > kTolerance) {
                    acc -= static_cast<int>(width(last));
                    --last;
                }
                if (last <= e) last = e + 1;
                // A pair stays whole: its first half goes to the next row, or, as the row's only
                // character, takes its second half along.
                if (last < n && IsHighSurrogateUnit(line.text[static_cast<size_t>(last - 1)]) &&
                    IsLowSurrogateUnit(line.text[static_cast<size_t>(last)])) {
                    last = last - 1 > e ? last - 1 : last + 1;
                }
                line.rows.push_back(EditRow{0, h, e + 1, last, last - e});
                e = last;
                acc = 0;
                k = e + 1;
                // Past the change, a row starting where an old row started (moved by the change)
                // wraps as it did: the old rows from there on are taken over, moved.
                if (change && e >= changedUpTo) {
                    // Old rows 1..10, 11..20, 21..30 with 3 units inserted at offset 15 give
                    // changedUpTo 18. A new row ending at 23 gives oldStart 24 - 3 = 21, so old
                    // row 21..30 is taken over as 24..33.
                    const int oldStart = e + 1 - change->delta;
                    const auto same = std::lower_bound(old.begin(), old.end(), oldStart,
                                                       [](const EditRow& r, int value) { return r.start < value; });
                    if (same != old.end() && same->start == oldStart) {
                        takenOver = e + 1;
                        for (auto r = same; r != old.end(); ++r) {
                            EditRow moved = *r;
                            moved.start += change->delta;
                            moved.end += change->delta;
                            line.rows.push_back(moved);
                        }
                        e = n;
                        break;
                    }
                }
                continue;
            }
            ++k;
        }
        // Whatever is left forms the last row.
        if (e < n) line.rows.push_back(EditRow{0, h, e + 1, n, n - e});
    }
    // Three rows of height 16 with rowGap 2 give a line height of 52.
    line.height = line.rows.front().height;
    for (size_t r = 1; r < line.rows.size(); ++r) line.height += line.rows[r].height + geometry_.rowGap;

    if (!change) {
        ComputeRowSums(line);
        return;
    }
    // A row's sums count from its own start: those before the redone rows stay, those of the
    // rows taken over move with their characters, the rest are summed again.
    line.rowSums.assign(static_cast<size_t>(n), 0);
    // Units before firstRedone keep their places and sums. From takenOver on, new index takenOver
    // - 1 comes from old index takenOver - 1 - delta: takenOver 24 with delta 3 reads old index
    // 20.
    std::copy(oldSums.begin(), oldSums.begin() + (firstRedone - 1), line.rowSums.begin());
    if (takenOver <= n) {
        std::copy(oldSums.begin() + (takenOver - 1 - change->delta), oldSums.end(),
                  line.rowSums.begin() + (takenOver - 1));
    }
    for (const EditRow& r : line.rows) {
        if (r.end < firstRedone || r.start >= takenOver || r.start < 1) continue;
        // A row starting before firstRedone, which happens only in the one-row case, continues
        // from the sum of the unit before firstRedone instead of from 0.
        int sum = r.start < firstRedone ? line.rowSums[static_cast<size_t>(firstRedone - 2)] : 0;
        for (int k = std::max(r.start, firstRedone); k <= r.end; ++k) {
            sum = AddTruncated(sum, line.widths[static_cast<size_t>(k - 1)]);
            line.rowSums[static_cast<size_t>(k - 1)] = sum;
        }
    }
}

// A line above the count does nothing, and single-line mode wraps only the first line. A line of 1
// or more wraps that line alone; 0 or less wraps every line. Each wrap starts from scratch.
void EditLines::WrapLines(int line) {
    if (line > LineCount()) return;
    if (!geometry_.multiLine) {
        if (!lines_.empty()) WrapLine(lines_.front());
        return;
    }
    if (line >= 1) {
        WrapLine(lines_[static_cast<size_t>(line - 1)]);
        return;
    }
    for (EditLine& l : lines_) WrapLine(l);
}

// Single-line mode centres the first line: area top 0, height 30 and font 12 give top 9 for the
// line and all its rows. Otherwise each line from `first` sits lineGap below the one before it, so
// earlier lines must already hold correct tops.
void EditLines::UpdateLineTops(std::optional<int> first) {
    if (lines_.empty()) return;
    const EditRect& area = geometry_.area;
    if (!geometry_.multiLine) {
        EditLine& l = lines_.front();
        const double top = area.top + (static_cast<double>(area.Height()) - geometry_.fontSize) / 2.0;
        l.top = TruncToInt(top);
        for (EditRow& r : l.rows) r.top = l.top;
        return;
    }
    int from = first ? std::max(*first, 1) : 1;
    if (from > LineCount()) return;
    for (int i = from; i <= LineCount(); ++i) {
        EditLine& l = lines_[static_cast<size_t>(i - 1)];
        if (i == 1) {
            l.top = area.top;
        } else {
            const EditLine& prev = lines_[static_cast<size_t>(i - 2)];
            l.top = prev.top + prev.height + geometry_.lineGap;
        }
        for (size_t r = 0; r < l.rows.size(); ++r)
            l.rows[r].top = r == 0 ? l.top : l.rows[r - 1].top + l.rows[r - 1].height + geometry_.rowGap;
    }
}

// Inserting "ab" at offset 4 zeroes two widths, measures units 5 and 6, and rewraps with at 4 and
// delta 2; offsets outside 0..n are clamped.
void EditLines::InsertIntoLine(int line, int offset, std::wstring_view units) {
    EditLine* l = MutableLine(line);
    if (!l) return;
    const int n = l->CharCount();
    const int at = std::clamp(offset, 0, n);
    l->text.insert(static_cast<size_t>(at), units);
    l->widths.insert(l->widths.begin() + at, units.size(), 0.0f);
    Measure(*l, at + 1, at + static_cast<int>(units.size()));
    RewrapLine(*l, LineChange{at, static_cast<int>(units.size())});
}

// Gives a measured and wrapped line whose top is left for UpdateLineTops.
EditLine EditLines::MakeLine(std::wstring_view units) const {
    EditLine l;
    l.text.assign(units);
    l.widths.assign(units.size(), 0.0f);
    Measure(l, 1, l.CharCount());
    WrapLine(l);
    return l;
}

// No position appends. A position below 1 inserts first, and one past the count appends. The
// returned value is the new line's number.
int EditLines::InsertLine(std::wstring_view units, std::optional<int> at) {
    int number = LineCount() + 1;
    if (at) number = *at < 1 ? 1 : std::min(*at, LineCount() + 1);
    lines_.insert(lines_.begin() + (number - 1), MakeLine(units));
    return number;
}

// With includeFirst false, first 3 and last 5 remove units 4 and 5 and rewrap with at 3 and delta
// -2. A bound past the count fails; an empty range rewraps the whole line and still returns true.
bool EditLines::DeleteInLine(int line, int first, int last, bool includeFirst) {
    EditLine* l = MutableLine(line);
    if (!l) return false;
    const int n = l->CharCount();
    if (first > n || last > n) return false;
    if (!includeFirst) ++first;
    first = std::max(first, 1);
    if (first <= last) {
        l->text.erase(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
        l->widths.erase(l->widths.begin() + (first - 1), l->widths.begin() + last);
        RewrapLine(*l, LineChange{first - 1, -(last - first + 1)});
    } else {
        WrapLine(*l);
    }
    return true;
}

// Refuses a first outside the list and refuses to delete the only line. Without a valid last, only
// line `first` goes. With join, only the last deleted line's text is appended to the line above,
// measured again. Erasing every line of several leaves Clear's empty line.
bool EditLines::DeleteLines(int first, std::optional<int> last, bool join) {
    if (first < 1 || first > LineCount() || LineCount() == 1) return false;
    int to = last && *last >= first ? std::min(*last, LineCount()) : first;
    if (join && first > 1) {
        const EditLine& source = lines_[static_cast<size_t>(to - 1)];
        const std::wstring text = source.text;
        AppendToLine(first - 1, text);  // measured again
    }
    lines_.erase(lines_.begin() + (first - 1), lines_.begin() + to);
    if (lines_.empty()) Clear();
    return true;
}

// The line keeps the units before the clamped offset and is rewrapped. The tail comes back with
// its widths so AppendToLine can reuse them; a missing line yields an empty pair.
std::pair<std::wstring, std::vector<float>> EditLines::SplitLine(int line, int offset) {
    EditLine* l = MutableLine(line);
    if (!l) return {};
    const int at = std::clamp(offset, 0, l->CharCount());
    std::pair<std::wstring, std::vector<float>> rest{l->text.substr(static_cast<size_t>(at)),
                                                     std::vector<float>(l->widths.begin() + at, l->widths.end())};
    l->text.resize(static_cast<size_t>(at));
    l->widths.resize(static_cast<size_t>(at));
    WrapLine(*l);
    return rest;
}

// Given widths are used only when they match the new units one for one; otherwise only the
// appended units are measured, then the whole line is rewrapped.
void EditLines::AppendToLine(int line, std::wstring_view units, const std::vector<float>* widths) {
    EditLine* l = MutableLine(line);
    if (!l) return;
    const int n = l->CharCount();
    l->text.append(units);
    if (widths && widths->size() == units.size()) {
        l->widths.insert(l->widths.end(), widths->begin(), widths->end());
    } else {
        l->widths.resize(l->text.size(), 0.0f);
        Measure(*l, n + 1, l->CharCount());
    }
    WrapLine(*l);
}

// Replaces every unit of the line, measures all of them again and rewraps from scratch.
void EditLines::SetLineText(int line, std::wstring_view units) {
    EditLine* l = MutableLine(line);
    if (!l) return;
    l->text.assign(units);
    l->widths.assign(units.size(), 0.0f);
    Measure(*l, 1, l->CharCount());
    WrapLine(*l);
}

// The list ends up holding exactly one empty, wrapped line, never zero.
void EditLines::Clear() {
    lines_.clear();
    EditLine l;
    WrapLine(l);
    lines_.push_back(std::move(l));
}

// Lines are joined by CRLF with none after the last; the reserve allows 2 units for each line.
std::wstring EditLines::JoinedText() const {
    size_t size = 0;
    for (const EditLine& l : lines_) size += l.text.size() + 2;
    std::wstring out;
    out.reserve(size);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) out += L"\r\n";
        out += lines_[i].text;
    }
    return out;
}

bool EditLines::HasText() const {
    const auto holdsText = [this](int line) {
        const EditLine* l = Line(line);
        return l && !l->text.empty();
    };
    if (holdsText(1)) return true;
    const int count = LineCount();
    if (count <= 2) return false;
    return holdsText(count) || holdsText(count - 1) || holdsText(count / 2);
}
