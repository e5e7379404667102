// The edit box's text storage: lines of UTF-16 code units, a width for every unit, and the visual
// rows each line wraps into.
//
// Positions: lines and rows count from 1. A character is one UTF-16 code unit. An offset is the
// number of a line's characters before a point (0..n); a column is the number of a row's
// characters before a point (0 = row start, the row's count = its end).
//
// Invariants after every operation:
// - there is at least one line, unless ResetEmpty made none (a box that is not created);
// - a line's text holds no line break; widths has one entry per code unit;
// - the rows of a line cover its characters in order without gap; an empty line has exactly one
//   row {start 0, end 0, count 0}; a single-line box has one line with one row;
// - rowSums[k] is the width of the row holding character k + 1 from its start up to and including
//   that character, summed into an integer that is truncated after each addition; so a row's
//   pixel width and the x of every column are read in constant time.
//
// Wrapping (multi-line only) breaks at any character where the integer sum of the row's widths
// would pass the text-area width; a character wider than the area forms a row by itself. A row
// never ends between the halves of a surrogate pair.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Writes the pixel width of each code unit of `units` into widths[0 .. units.size() - 1].
using CharMeasurer = std::function<void(std::wstring_view units, float* widths)>;

// A rectangle in control coordinates, edges as integers.
struct EditRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const EditRect&) const = default;
};

struct EditRow {
    int top = 0;     // y before scrolling, control coordinates
    int height = 0;  // the font size, truncated
    int start = 0;   // 1-based index in the line of the first character; 0 in an empty line
    int end = 0;     // 1-based index of the last character; 0 in an empty line
    int count = 0;   // end - start + 1, or 0
    bool operator==(const EditRow&) const = default;
};

struct EditLine {
    int top = 0;     // y of the first row before scrolling
    int height = 0;  // rows plus the row gaps between them
    std::wstring text;
    std::vector<float> widths;
    std::vector<EditRow> rows;
    std::vector<int> rowSums;
    int CharCount() const { return static_cast<int>(text.size()); }
    int RowCount() const { return static_cast<int>(rows.size()); }
};

// Everything wrapping and placing rows depends on.
struct EditLineGeometry {
    bool multiLine = false;
    float fontSize = 12.0f;
    int rowGap = 1;   // pixels between the rows of one line
    int lineGap = 0;  // pixels between lines
    EditRect area;    // the text area
    int RowHeight() const { return static_cast<int>(fontSize); }
};

// A real value truncated toward zero, kept within int.
int TruncToInt(double v);
// trunc(sum + width), kept within int.
inline int AddTruncated(int sum, double width) { return TruncToInt(static_cast<double>(sum) + width); }

// The cell rule of faces that are not measured: a code unit below 0x0100 is half as wide as the
// font size, every other unit as wide as the font size.
void MeasureByCellRule(float fontSize, std::wstring_view units, float* widths);

class EditLines {
public:
    EditLines();

    // Geometry changes take effect at the next wrap or top update.
    EditLineGeometry& Geometry() { return geometry_; }
    const EditLineGeometry& Geometry() const { return geometry_; }
    // No measurer: the half-width/full-width rule at the geometry's font size.
    void SetMeasurer(CharMeasurer measurer) { measurer_ = std::move(measurer); }

    int LineCount() const { return static_cast<int>(lines_.size()); }
    // Null outside 1..count.
    const EditLine* Line(int line) const;
    const EditRow* Row(int line, int row) const;
    // -1 for a line outside 1..count.
    int RowCount(int line) const;
    // 0 for a line outside 1..count; no line: every line, line breaks not counted.
    int CharCount(std::optional<int> line = std::nullopt) const;
    // Width of the first k characters of a row (0 <= k <= count); 0 for bad arguments.
    int RowPrefix(int line, int row, int k) const;
    int RowWidth(int line, int row) const;

    // -1 for a line or row out of range; otherwise start + column (- 1 when start > 0), at most
    // the line's count; a negative column counts as 0.
    int RowColumnToOffset(int line, int row, int column) const;
    // 1 when a row holds the offset; 0 with (1, 0) when none does (offset 0 on a line with text);
    // 0 with the outputs untouched for a bad line. An offset past the end counts as the end; the
    // position between two rows belongs to the end of the earlier one.
    int OffsetToRowColumn(int line, int offset, int& row, int& column) const;
    // The row OffsetToRowColumn gives; 0 for a bad line.
    int RowOfOffset(int line, int offset) const;
    // True when the offset lies between the two halves of a surrogate pair, which are one
    // character: no caret stops there, no edit or row break divides them.
    bool SplitsPair(int line, int offset) const;

    // Widths of characters first..last (1-based) of a line, or all of them; false for a bad line or
    // a line without characters.
    bool MeasureLineChars(int line, std::optional<int> first = std::nullopt, std::optional<int> last = std::nullopt);
    // Rows of one line, or of every line for 0 or none.
    void WrapLines(int line = 0);
    // Tops of lines first..count (every line when none is given; below 1 counts as 1).
    void UpdateLineTops(std::optional<int> first = std::nullopt);

    // The units enter the line after `offset` characters (<= 0: in front; >= count: appended),
    // are measured, and the line is wrapped.
    void InsertIntoLine(int line, int offset, std::wstring_view units);
    // A new line at `at` (1..count; greater or none appends; <= 0 inserts first), measured and
    // wrapped. Returns its number.
    int InsertLine(std::wstring_view units, std::optional<int> at = std::nullopt);
    // Characters first..last leave the line (first 0 counts as 1; includeFirst false starts after
    // first). False and nothing changed for a bad line or a first or last past the end; when
    // nothing lies between them the line is only wrapped again (true).
    bool DeleteInLine(int line, int first, int last, bool includeFirst = true);
    // Lines first..last go (last none or below first: first; past the end: the last line). With
    // join and first > 1 the text of line `last` is first appended to line first - 1. Nothing for
    // a bad first line or a box of one line. When no line is left one empty line is made.
    bool DeleteLines(int first, std::optional<int> last = std::nullopt, bool join = false);
    // Cuts a line at an offset: the characters after it and their widths are returned and leave
    // the line, which is wrapped again.
    std::pair<std::wstring, std::vector<float>> SplitLine(int line, int offset);
    // Appends units with widths already measured (none: measured here), then wraps.
    void AppendToLine(int line, std::wstring_view units, const std::vector<float>* widths = nullptr);
    // Replaces a line's text (measured and wrapped).
    void SetLineText(int line, std::wstring_view units);

    // One empty line.
    void Clear();
    // No line at all (a box that is not created).
    void ResetEmpty() { lines_.clear(); }

    // The lines joined with CR LF.
    std::wstring JoinedText() const;
    // A quick look for text that does not walk a long text: true when line 1 holds text, or, with
    // three lines or more, the last line, the one before it or line count / 2. Text on any other
    // line is not seen.
    bool HasText() const;

private:
    // Units entered a line before offset `at` (delta > 0) or units from `at` on left it
    // (delta < 0).
    struct LineChange {
        int at = 0;
        int delta = 0;
    };

    EditLine* MutableLine(int line);
    void WrapLine(EditLine& line) const;
    // The rows and sums after a change: those the change cannot reach are kept, so that typing
    // into a long line costs the rows around the change, not the line.
    void RewrapLine(EditLine& line, std::optional<LineChange> change) const;
    void ComputeRowSums(EditLine& line) const;
    void Measure(EditLine& line, int first, int last) const;
    EditLine MakeLine(std::wstring_view units) const;

    EditLineGeometry geometry_;
    CharMeasurer measurer_;
    std::vector<EditLine> lines_;
};
