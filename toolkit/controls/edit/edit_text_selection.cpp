// The model's selection, copy, cut and paste. Every read of the stored selection goes through
// SelectedRange or ClampPosition, so a selection the application set outside the text reads as
// the part of it that lies inside.
#include <algorithm>

#include "toolkit/controls/edit/edit_text_model.h"

namespace {

// Orders by line, then row, then column; equal positions give false.
bool IsAfter(const EditPosition& a, const EditPosition& b) {
    if (a.line != b.line) return a.line > b.line;
    if (a.row != b.row) return a.row > b.row;
    return a.column > b.column;
}

}  // namespace

EditPosition EditTextModel::StartFromCaret(EditPosition p) {
    // A caret column above 0 moves one on (caret column 3 starts the selection at column 4);
    // column 0 is kept.
    if (p.column > 0) ++p.column;
    return p;
}

void EditTextModel::SelectBetween(const EditPosition& fixed, const EditPosition& moving, bool fromKeys) {
    // Equal ends clear the selection and fire no selectionChanged event.
    if (moving == fixed) {
        selection_ = {};
        return;
    }
    // The earlier position becomes the start, passed through StartFromCaret; the later one is the
    // end as given.
    if (IsAfter(moving, fixed)) {
        selection_.start = StartFromCaret(fixed);
        selection_.end = moving;
    } else {
        selection_.start = StartFromCaret(moving);
        selection_.end = fixed;
    }
    EditPosition& s = selection_.start;
    // Returns before the row adjustment and before selectionChanged fires.
    if (fromKeys && s.line == 0 && s.row == 0) return;  // no anchor yet
    // A start past the end of its row moves to the start of the next row or line.
    if (const EditRow* r = lines_.Row(s.line, s.row); r && s.column > r->count) {
        // On the last row of the last line there is no next row, so the column only steps back by
        // one, not below 0.
        if (s.row < lines_.RowCount(s.line))
            s = {s.line, s.row + 1, 0};
        else if (s.line < lines_.LineCount())
            s = {s.line + 1, 1, 0};
        else
            s.column = std::max(s.column - 1, 0);
    }
    if (events_.selectionChanged)
        events_.selectionChanged(s.line, lines_.RowColumnToOffset(s.line, s.row, s.column), selection_.end.line,
                                 lines_.RowColumnToOffset(selection_.end.line, selection_.end.row,
                                                          selection_.end.column));
}

void EditTextModel::SelectByMouse(int line, int row, int column) {
    // The caret is clamped first because it is the fixed end of the new selection.
    ClampCaret();
    SelectBetween(caret_, {line, row, column}, false);
    // The caret moves to the mouse point only after the selection was computed from its old place.
    PlaceCaret(line, row, column);
    Fire(events_.redraw);
}

void EditTextModel::ExtendSelection(int line, int row, int column) {
    // An anchor left outside the text by later edits counts from inside it; none stays none.
    const EditPosition anchor = anchor_.line >= 1 ? ClampPosition(anchor_) : anchor_;
    SelectBetween(anchor, {line, row, column}, true);
}

void EditTextModel::DeleteSelection(bool redraw) {
    if (!HasSelection()) return;
    // The selection is copied and cleared before DeleteRange runs, so it is already empty during
    // the deletion.
    const EditSelection s = selection_;
    selection_ = {};
    DeleteRange(s.start.line, s.start.row, s.start.column, s.end.line, s.end.row, s.end.column);
    if (redraw) Fire(events_.redraw);
}

int EditTextModel::ClearSelection() {
    // 1 means a selection was cleared, 0 that there was none.
    if (!HasSelection()) return 0;
    selection_ = {};
    return 1;
}

void EditTextModel::SelectAll() {
    // A text of one empty line has nothing to select.
    if (Disabled() || !IsCreated() || (lines_.LineCount() == 1 && lines_.CharCount(1) == 0)) return;
    const int last = lines_.LineCount();
    const int rows = lines_.RowCount(last);
    // Runs from column 1 of the first row to the character count of the last row of the last line.
    selection_ = {{1, 1, 1}, {last, rows, lines_.Row(last, rows)->count}};
    Fire(events_.redraw);
}

void EditTextModel::SetSelection(int startLine, int startRow, int startColumn, int endLine, int endRow,
                                 int endColumn) {
    if (Disabled() || !IsCreated() || (lines_.LineCount() == 1 && lines_.CharCount(1) == 0)) return;
    ScrollToPosition(startLine, startRow, startColumn);
    SetCaretPosition(endLine, endRow, endColumn);
    // Stored unclamped; SelectedRange and IsPointInSelection clamp it when they read it.
    selection_ = {{startLine, startRow, startColumn}, {endLine, endRow, endColumn}};
    PlaceCaret(endLine, endRow, endColumn);
    Fire(events_.redraw);
}

std::optional<EditTextRange> EditTextModel::SelectedRange() const {
    if (!HasSelection() || !IsCreated()) return std::nullopt;
    const EditPosition s = ClampPosition(selection_.start);
    const EditPosition e = ClampPosition(selection_.end);
    const int sOffset = lines_.RowColumnToOffset(s.line, s.row, s.column);
    // A start at column 0 begins at the next offset, and the first offset is at least 1: sOffset 0
    // at column 0 gives first 1.
    const int first = std::max(s.column != 0 ? sOffset : sOffset + 1, 1);
    const int last = lines_.RowColumnToOffset(e.line, e.row, e.column);
    // A start after the end, as clamping can leave, gives no range.
    if (s.line > e.line || (s.line == e.line && last < first)) return std::nullopt;
    return EditTextRange{s.line, first, e.line, last};
}

std::wstring EditTextModel::GetSelectedTextW() const {
    const std::optional<EditTextRange> range = SelectedRange();
    if (!range) return {};
    auto chars = [&](int line, int first, int last) {
        const std::wstring& text = lines_.Line(line)->text;
        first = std::max(first, 1);
        last = std::min(last, static_cast<int>(text.size()));
        // Offsets are 1-based and inclusive: first 2, last 4 on "abcde" give "bcd"; out-of-line
        // offsets are cut to the line.
        return first <= last ? text.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1))
                             : std::wstring();
    };
    if (range->startLine == range->endLine) return chars(range->startLine, range->first, range->last);
    // The first line is taken to its end, middle lines whole, each followed by CR LF.
    std::wstring out = chars(range->startLine, range->first, lines_.CharCount(range->startLine)) + L"\r\n";
    for (int line = range->startLine + 1; line < range->endLine; ++line) out += lines_.Line(line)->text + L"\r\n";
    out += chars(range->endLine, 1, range->last);
    return out;
}

std::string EditTextModel::GetSelectedText() const {
    const std::wstring units = GetSelectedTextW();
    // Converted only when there is selected text.
    return units.empty() ? std::string() : LineToText(units);
}

int EditTextModel::IsPointInSelection(int line, int position) const {
    if (!HasSelection() || !IsCreated()) return 0;
    const EditPosition s = ClampPosition(selection_.start);
    const EditPosition e = ClampPosition(selection_.end);
    if (line < s.line || line > e.line) return 0;
    const int sOffset = lines_.RowColumnToOffset(s.line, s.row, s.column);
    const int eOffset = lines_.RowColumnToOffset(e.line, e.row, e.column);
    // On a single selected line both ends are inside; in a middle line every position is.
    if (line == s.line && line == e.line) return position >= sOffset && position <= eOffset;
    if (line == s.line) return position >= sOffset && position <= lines_.CharCount(line);
    if (line == e.line) return position >= 0 && position <= eOffset;
    return 1;
}

void EditTextModel::CopySelection() {
    const std::wstring text = GetSelectedTextW();
    if (!text.empty() && events_.setClipboardText) events_.setClipboardText(text);
}

void EditTextModel::Cut() {
    // Read-only blocks cutting only; CopySelection still copies.
    if (inputMode_ == kEditReadOnly) return;
    const std::wstring text = GetSelectedTextW();
    if (text.empty()) return;
    if (events_.setClipboardText) events_.setClipboardText(text);
    // No redraw here, so only the redraw at the end fires.
    DeleteSelection(false);
    PlaceCaretAtCaret();
    Fire(events_.redraw);
}

void EditTextModel::Paste() {
    if (inputMode_ == kEditReadOnly || !events_.getClipboardText) return;
    const std::optional<std::wstring> text = events_.getClipboardText();
    if (text) PasteText(*text);
}

std::wstring EditTextModel::FilterPasted(std::wstring_view units) const {
    std::wstring cleaned = CleanInsertedText(units, multiLine_);
    // Other modes keep the cleaned text as it is.
    if (inputMode_ != kEditDigits && inputMode_ != kEditLetters) return cleaned;
    // As typed characters: the character routine first, then the mode's filter; a line break
    // is offered as the Enter key's 13.
    std::wstring out;
    for (size_t i = 0; i < cleaned.size();) {
        size_t length = 1;
        // A CR is followed by LF after cleaning, and a high surrogate with a following unit forms
        // one character, so both take two units.
        if (cleaned[i] == L'\r' || (IsHighSurrogateUnit(cleaned[i]) && i + 1 < cleaned.size())) length = 2;
        const std::wstring_view ch(cleaned.data() + i, length);
        unsigned code = 13;
        if (cleaned[i] != L'\r') {
            const std::string bytes = LineToText(ch);
            code = 0;
            // The code is built from the first two bytes, high byte first, as GbkBytesOfCode
            // splits it: bytes 0x81 0x40 give 0x8140, which modes 3 and 4 refuse.
            for (const char b : bytes.substr(0, 2)) code = (code << 8) | static_cast<unsigned char>(b);
        }
        // The character routine is asked before the mode filter, as for a typed key.
        if ((!events_.acceptChar || events_.acceptChar(code)) && ModeAcceptsCode(inputMode_, code)) out += ch;
        i += length;
    }
    return out;
}

void EditTextModel::PasteText(std::wstring_view units) {
    if (!IsCreated() || inputMode_ == kEditReadOnly || caret_.line < 1 || caret_.row < 1) return;
    // Whether a selection existed is taken before the deletion clears it.
    const bool deleted = HasSelection();
    DeleteSelection(false);
    // What does not fit under the maximum length is cut off by the insertion.
    const bool inserted = InsertTextW(FilterPasted(units)) != 0;
    // With nothing deleted or inserted the layout, visible rows and redraw are skipped.
    if (!deleted && !inserted) return;
    UpdateLayout();
    UpdateVisibleRows(0);
    PlaceCaretAtCaret();
    Fire(events_.redraw);
}
