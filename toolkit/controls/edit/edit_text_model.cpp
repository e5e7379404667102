// The model's life cycle, properties, layout, text and editing. The view, the caret, the
// selection and the input handling are in edit_text_view.cpp, edit_text_caret.cpp,
// edit_text_selection.cpp and edit_text_input.cpp.
#include "toolkit/controls/edit/edit_text_model.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

#include "toolkit/controls/edit/edit_hidden_text.h"
#include "toolkit/window/paint_numbers.h"

namespace {

using toolkit::kTolerance;

// The multi-line rule without line breaks: what one line may hold.
std::wstring CleanLineText(std::wstring_view units, bool multiLine) {
    std::wstring out = CleanInsertedText(units, multiLine);
    // CleanInsertedText can leave CR LF pairs in a multi-line box. Every CR and LF is erased
    // afterwards, so the result fits in the single line that SetLineText replaces.
    std::erase_if(out, [](wchar_t u) { return u == L'\r' || u == L'\n'; });
    return out;
}

// Splits at every CR LF; a text ending with CR LF ends with an empty segment.
std::vector<std::wstring_view> SplitAtLineBreaks(std::wstring_view units) {
    std::vector<std::wstring_view> segments;
    size_t from = 0;
    for (;;) {
        // Only the CR LF pair splits a text; a lone CR or LF stays inside its segment. Example:
        // "ab\r\ncd\r\n" gives "ab", "cd" and "". An empty text gives one empty segment, so the
        // result holds at least one segment.
        const size_t at = units.find(L"\r\n", from);
        if (at == std::wstring_view::npos) {
            segments.push_back(units.substr(from));
            return segments;
        }
        segments.push_back(units.substr(from, at - from));
        // Skips both units of the CR LF pair.
        from = at + 2;
    }
}

}  // namespace

EditTextModel::EditTextModel(EditTextCodec codec)
    : codec_(std::move(codec)), password_(std::make_unique<HiddenText>()) {
    // Leaves the model with no line, so IsCreated is false and the methods that check it do
    // nothing until Create.
    lines_.ResetEmpty();
}

EditTextModel::~EditTextModel() = default;

// ---- Life cycle and properties ----------------------------------------------------------------

void EditTextModel::Create(const EditBoxOptions& options) {
    // A second Create does nothing; Reset must come first.
    if (IsCreated()) return;
    multiLine_ = options.multiLine;
    maxLength_ = options.maxLength;
    // Kept as given: a mode outside 0..4 filters nothing, as mode 0 does.
    int mode = options.inputMode;
    if (mode == kEditPassword && multiLine_) mode = kEditNormal;
    // Tested on the requested mode rather than on mode. A multi-line box asked for password mode
    // therefore keeps a password character while its mode becomes normal.
    if (options.inputMode == kEditPassword)
        passwordChar_ = options.passwordChar.empty() ? std::string("*") : options.passwordChar;
    password_->Wipe();
    // A multi-line box always aligns left; only a single-line box keeps the requested alignment.
    textAlign_ = multiLine_ ? 0 : options.textAlign;

    EditLineGeometry& g = lines_.Geometry();
    g.multiLine = multiLine_;
    g.fontSize = options.fontSize;
    g.lineGap = options.lineGap.value_or(0);
    // The row gap is the low byte of the line gap. Example: lineGap 0x0103 gives lineGap 259 and
    // rowGap 3. lineGap 0x0100 gives a low byte of 0, which the next line turns into 1.
    g.rowGap = options.lineGap ? (*options.lineGap & 0xFF) : 1;
    if (g.rowGap == 0) g.rowGap = 1;
    lines_.SetMeasurer(options.measurer);

    layout_ = options.layout;
    layout_.scrollBarWanted = multiLine_ && options.scrollBarWanted;
    bar_ = EditBarValues{};
    // The wheel step is the font size truncated, e.g. 12.5 gives 12.
    bar_.wheelStep = static_cast<int>(g.fontSize);
    // Set before the initial text is inserted below, so password mode already hides that text.
    inputMode_ = mode;

    // From here the box holds one empty line, so IsCreated is true and UpdateLayout, which returns
    // early otherwise, stores the text area in the shared geometry before the tops and visible
    // rows are computed.
    lines_.Clear();
    caret_ = {1, 1, 0};
    UpdateLayout();
    lines_.UpdateLineTops(1);
    UpdateVisibleRows();
    if (!options.text.empty()) {
        InsertText(options.text);
        UpdateLayout();
    }
}

void EditTextModel::Reset() {
    lines_.ResetEmpty();
    password_->Wipe();
    // clear() keeps the string's buffer, so the typed bytes are zeroed first and don't stay in it.
    SecureZeroMemory(typedText_.data(), typedText_.size());
    typedText_.clear();
    typedTextBusy_ = false;
    // Drops a held lead byte, so the next WM_CHAR isn't joined with it.
    pendingLeadByte_ = 0;
    scrollY_ = scrollX_ = textWidth_ = 0;
    firstVisibleLine_ = firstVisibleRow_ = lastVisibleLine_ = lastVisibleRow_ = 0;
    caret_ = {};
    caretPoint_ = {};
    caretHeight_ = 0;
    selection_ = {};
    anchor_ = {};
    mouseSelecting_ = false;
    inputMode_ = kEditNormal;
    spinShown_ = false;
    spinMin_ = spinMax_ = spinValue_ = 0;
    EditLineGeometry& g = lines_.Geometry();
    g.rowGap = g.lineGap = 0;
    g.fontSize = 0.0f;
    g.area = {};
    layout_.borderWidth = 0;
    layout_.scrollBarWanted = false;
    layout_.scrollBarWidth = 0;
    layout_.iconWidth = 0;
    layout_.attachedWidth.reset();
}

int EditTextModel::InputMode(std::optional<int> mode) {
    // Any other value, or password mode on a multi-line box, is ignored, and the current mode is
    // returned unchanged.
    if (mode && *mode >= kEditNormal && *mode <= kEditLetters && !(*mode == kEditPassword && multiLine_)) {
        // Read under the old mode: in password mode TextW gives the hidden text, otherwise the
        // joined lines. SetTextW under the new mode then either hides that text as mask characters
        // or shows it in the lines.
        std::wstring text = TextW();
        const int old = inputMode_;
        inputMode_ = *mode;
        if (inputMode_ == kEditPassword && old != kEditPassword) {
            if (passwordChar_.empty()) passwordChar_ = "*";
            SetTextW(text);
        } else if (old == kEditPassword && inputMode_ != kEditPassword) {
            SetTextW(text);
        }
        // The copy may hold the password text, so all its bytes (size times sizeof(wchar_t)) are
        // zeroed.
        SecureZeroMemory(text.data(), text.size() * sizeof(wchar_t));
    }
    return inputMode_;
}

int EditTextModel::MaxLength(std::optional<int> count) {
    if (count) maxLength_ = *count;
    return maxLength_;
}

std::string EditTextModel::PasswordChar(std::optional<std::string> text) {
    if (passwordChar_.empty())
        passwordChar_ = "*";
    else if (text && !text->empty())
        passwordChar_ = *text;
    return passwordChar_;
}

void EditTextModel::SetFont(float size, CharMeasurer measurer) {
    EditLineGeometry& g = lines_.Geometry();
    // Computed before the move below. A non-empty measurer counts as a change even when it
    // measures as the old one did.
    const bool remeasure = std::fabs(static_cast<double>(size) - g.fontSize) > kTolerance || measurer;
    g.fontSize = size;
    lines_.SetMeasurer(std::move(measurer));
    // Before Create only the size and the measurer are stored.
    if (!IsCreated()) return;
    if (remeasure)
        for (int i = 1; i <= lines_.LineCount(); ++i) lines_.MeasureLineChars(i);
    OnResize();
}

// ---- Layout -------------------------------------------------------------------------------------

void EditTextModel::UpdateLayout() {
    if (!IsCreated()) return;
    // Kept so that FireBarChanged can compare the bar's values before and after.
    const EditBarValues before = bar_;
    // Safe to dereference: IsCreated guarantees at least one line.
    const EditLine& last = *lines_.Line(lines_.LineCount());
    const double textBottom = static_cast<double>(last.top) + last.height;
    const EditLayout& l = layout_;
    const int spinWidth = SpinWidth();

    EditRect area;
    // With the default layout (width 100, height 80, border 2, padding 3, no bar, spin or icon)
    // the area is left 6, top 3, bottom 77, right 95. A wanted bar of width 12 takes 11 off the
    // right; a shown spin takes 16 + 4.
    area.left = l.borderWidth + l.paddingX + 1;
    area.top = l.borderWidth + l.paddingTop + 1;
    area.bottom = l.height - l.borderWidth - 1;
    area.right = l.width - l.borderWidth - (l.scrollBarWanted ? l.scrollBarWidth - 1 : 0) - spinWidth -
                 (spinWidth > 0 ? 4 : 0) - l.paddingX;
    if (l.iconWidth > 0) {
        int w = l.iconWidth;
        // The icon's share is capped at the area's height. Example: an icon 90 wide in an area 74
        // high moves the left edge by 74 + 2.
        if (w - area.Height() > kTolerance) w = area.Height();
        area.left += w + 2;
    }
    if (l.attachedWidth) area.right -= *l.attachedWidth + 2;
    lines_.Geometry().area = area;

    const int areaHeight = area.Height();
    // The text is taller than the area, so the bar gets a range and the view can scroll.
    if (textBottom - areaHeight > kTolerance) {
        const int track = l.height - 2 * l.borderWidth - 2 - 2 * l.barArrowSize;
        // The thumb is track squared over the text's height, at least 10. Example: height 80,
        // border 2 and arrows 15 give a track of 44. A text 200 high gives 9.68, truncated to 9
        // and raised to 10; a text 100 high gives 19.
        const int thumb = textBottom > 0 ? TruncToInt(static_cast<double>(track) * track / textBottom) : 10;
        // The range is the overflow, e.g. a text 200 high in an area 74 high gives 126.
        bar_.maximum = TruncToInt(textBottom - areaHeight);
        bar_.smallStep = static_cast<int>(FontSize());
        bar_.thumbLength = std::max(thumb, 10);
        // This branch only enables the bar; it is disabled in the other branch.
        if (!bar_.enabled && l.scrollBarWanted) bar_.enabled = true;
    } else {
        // The text fits: the bar goes back to 1 and the view to its top.
        bar_.maximum = 1;
        bar_.position = 1;
        scrollY_ = 0;
        if (l.scrollBarWanted) bar_.enabled = false;
    }
    FireBarChanged(before);
    Fire(events_.layoutUpdated);
}

void EditTextModel::OnResize() {
    if (!IsCreated()) return;
    ClampCaret();
    // The caret's offset in its line is kept across the rewrap, which changes rows and columns,
    // and turned back into row and column further below. A negative result is taken as offset 0.
    const int p = std::max(lines_.RowColumnToOffset(caret_.line, caret_.row, caret_.column), 0);
    // The first layout gives WrapLines the new area. The second follows the text height that the
    // new wrap produced.
    UpdateLayout();
    lines_.WrapLines();
    lines_.UpdateLineTops();
    UpdateLayout();
    if (multiLine_) {
        int b = bar_.position;
        // Position p shows ScrollY p - 1. Example: if the maximum shrinks to 50 while the position
        // is 80, the position becomes 50 and ScrollY 49.
        if (b > bar_.maximum) {
            b = bar_.maximum;
            scrollY_ = bar_.maximum - 1;
        }
        SetBarPosition(b);
    }
    UpdateVisibleRows();
    lines_.OffsetToRowColumn(caret_.line, p, caret_.row, caret_.column);
    PlaceCaretAtCaret();
}

EditRect EditTextModel::BarRect() const {
    const EditLayout& l = layout_;
    // With the defaults the bar spans left 86, top 3, right 98, bottom 77, inside the border.
    const int left = l.width - l.borderWidth - l.scrollBarWidth;
    const int top = l.borderWidth + 1;
    return {left, top, left + l.scrollBarWidth, top + l.height - 2 * l.borderWidth - 2};
}

EditRect EditTextModel::SpinRect() const {
    const EditRect& area = TextArea();
    // Starts 3 right of the area, inside the spin width + 4 that UpdateLayout took off the area.
    return {area.right + 3, area.top, area.right + 3 + SpinWidth(), area.bottom};
}

EditRect EditTextModel::AttachedRect(int cw, int ch, int top) const {
    const EditRect& area = TextArea();
    const int left = layout_.width - layout_.borderWidth - cw - 2;
    // Centred on the text area. Example: an area with top 3 and height 74, with ch 20, gives y = 3
    // + 27 = 30.
    const int y = top >= 1 ? top : TruncToInt(area.top + (area.Height() - static_cast<double>(ch)) / 2.0);
    return {left, y, left + cw, y + ch};
}

bool EditTextModel::SpinShown(std::optional<bool> shown, std::optional<int> minimum, std::optional<int> maximum) {
    // Ignored on a multi-line box. The spin value itself isn't changed here.
    if (shown && !multiLine_) {
        spinShown_ = *shown;
        spinMin_ = minimum.value_or(0);
        spinMax_ = maximum.value_or(100);
        UpdateLayout();
        Fire(events_.redraw);
    }
    return spinShown_;
}

// ---- Text ---------------------------------------------------------------------------------------

std::wstring EditTextModel::TextToUtf16(std::string_view text) const {
    // Without an installed conversion every text becomes empty, so InsertText inserts nothing.
    return codec_.toUtf16 ? codec_.toUtf16(text) : std::wstring();
}

std::string EditTextModel::LineToText(std::wstring_view units) const {
    return codec_.fromUtf16 ? codec_.fromUtf16(units) : std::string();
}

std::string EditTextModel::GetLineText(int line) const {
    const EditLine* l = lines_.Line(line);
    return l ? LineToText(l->text) : std::string("-1");
}

int EditTextModel::GetRowLength(int line, int row) const {
    const EditRow* r = lines_.Row(line, row);
    return r ? r->count : 0xFFFF;
}

int EditTextModel::RowColumnToOffset(int line, int row, int column) const {
    return lines_.RowColumnToOffset(line, row, column);
}

int EditTextModel::OffsetToRowColumn(int line, int offset, int& row, int& column) const {
    return lines_.OffsetToRowColumn(line, offset, row, column);
}

std::wstring EditTextModel::TextW() const {
    if (inputMode_ == kEditPassword) return std::wstring(password_->View());
    return lines_.JoinedText();
}

std::string EditTextModel::Text() const {
    const std::wstring units = TextW();
    // An empty text skips the conversion.
    return units.empty() ? std::string() : LineToText(units);
}

void EditTextModel::SetText(std::string_view text, bool redraw) {
    std::wstring units = TextToUtf16(text);
    SetTextW(units, redraw);
    // The mode tested is the one after the set. Only in password mode is the converted copy
    // zeroed.
    if (inputMode_ == kEditPassword) SecureZeroMemory(units.data(), units.size() * sizeof(wchar_t));
}

void EditTextModel::SetTextW(std::wstring_view units, bool redraw) {
    if (!IsCreated()) return;
    // ClearText wipes the hidden text and puts the caret at (1, 1, 0), so the insertion at the
    // caret starts the text and leaves the caret behind it.
    ClearText();
    InsertTextW(units);
    // From its first line, whatever the old text had scrolled. (A single-line box shows it from
    // its start: ClearText took the sideways scroll back to 0.)
    if (multiLine_ && scrollY_ != 0) {
        SetBarPosition(1);
        scrollY_ = 0;
        // Direction 0: ScrollY shrank.
        UpdateVisibleRows(0);
    }
    PlaceCaretAtCaret();
    if (redraw) Fire(events_.redraw);
}

void EditTextModel::SetLineText(int line, std::string_view text) {
    if (!lines_.Line(line)) return;
    std::wstring units = CleanLineText(TextToUtf16(text), multiLine_);
    // Password mode exists only on a single-line box, so this line holds the whole hidden text.
    // That text is replaced, and the line receives as many mask characters as the hidden text has
    // code units.
    if (inputMode_ == kEditPassword) {
        password_->Wipe();
        password_->Insert(0, units);
        SecureZeroMemory(units.data(), units.size() * sizeof(wchar_t));
        units = HiddenUnits(password_->View().size());
    }
    lines_.SetLineText(line, units);
    lines_.UpdateLineTops(line);
    ClampCaret();
    UpdateLayout();
    UpdateVisibleRows();
    Fire(events_.redraw);
}

int EditTextModel::CountTextChars() const { return CountChars(Text()); }

size_t EditTextModel::HeadWithinRoom(std::wstring_view units) const {
    // The text may hold 2 x MaxLength + 1 halves: the count truncates the last half.
    long long room = 2LL * maxLength_ + 1 - CountHalfChars(Text());
    size_t i = 0;
    while (i < units.size()) {
        size_t length = 1;
        // A CR LF pair or a surrogate pair is taken as one step, so neither is ever cut in two.
        if (i + 1 < units.size() && ((units[i] == L'\r' && units[i + 1] == L'\n') ||
                                     (IsHighSurrogateUnit(units[i]) && IsLowSurrogateUnit(units[i + 1]))))
            length = 2;
        const std::wstring_view ch = units.substr(i, length);
        // Each step is counted after conversion with the codec, so its cost depends on the code
        // page.
        room -= CountHalfChars(LineToText(ch));
        // The step that overflows is not taken. i is the number of units that fit; e.g. with room
        // 1, a step costing 2 stops the loop before it.
        if (room < 0) break;
        i += length;
    }
    return i;
}

std::wstring EditTextModel::HiddenUnits(size_t count) const {
    // Only the first UTF-16 unit of the password character is shown; '*' is used when it converts
    // to nothing.
    const std::wstring shown = TextToUtf16(passwordChar_.empty() ? std::string("*") : passwordChar_);
    return std::wstring(count, shown.empty() ? L'*' : shown.front());
}

std::wstring EditTextModel::PasswordTextW() const { return std::wstring(password_->View()); }

// ---- Editing ------------------------------------------------------------------------------------

int EditTextModel::InsertText(std::string_view text, std::optional<int> line, std::optional<int> offset) {
    std::wstring units = TextToUtf16(text);
    const int result = InsertTextW(units, line, offset);
    if (inputMode_ == kEditPassword) SecureZeroMemory(units.data(), units.size() * sizeof(wchar_t));
    return result;
}

int EditTextModel::InsertTextW(std::wstring_view text, std::optional<int> line, std::optional<int> offset) {
    if (!IsCreated()) return 0;
    // With no line given, offset is ignored and the text goes in at the caret.
    const bool atCaret = !line;
    if (atCaret) ClampCaret();
    const int target = line ? *line : caret_.line;
    const EditLine* l = lines_.Line(target);
    if (!l) return 0;
    int at = 0;
    if (atCaret)
        at = std::max(lines_.RowColumnToOffset(caret_.line, caret_.row, caret_.column), 0);
    else
        at = offset.value_or(0);
    // An offset one past the line's end is accepted and brought to the end. Example: on a line of
    // 5 characters, 6 becomes 5, while 7 or -1 is refused with 0.
    if (at < 0 || at > l->CharCount() + 1) return 0;
    at = std::min(at, l->CharCount());

    std::wstring units = CleanInsertedText(text, multiLine_);
    // maxLength 0 means no limit. Otherwise only the head that fits is kept, and nothing fitting
    // refuses the insertion.
    if (maxLength_ != 0) units.resize(HeadWithinRoom(units));
    if (units.empty()) return 0;
    std::vector<std::wstring_view> segments;
    std::wstring shown;
    if (!multiLine_) {
        if (inputMode_ == kEditPassword) {
            // The real units go into the hidden text at the same offset and are then zeroed. The
            // line receives a mask of equal length, so offsets in the line and in the hidden text
            // match.
            password_->Insert(static_cast<size_t>(at), units);
            SecureZeroMemory(units.data(), units.size() * sizeof(wchar_t));
            shown = HiddenUnits(units.size());
            segments.push_back(shown);
        } else {
            segments.push_back(units);
        }
    } else {
        segments = SplitAtLineBreaks(units);
    }

    std::pair<std::wstring, std::vector<float>> rest;
    // With line breaks, the part of the target line after at is split off first, text and widths,
    // and appended to the last new line further below.
    if (segments.size() > 1) rest = lines_.SplitLine(target, at);
    lines_.InsertIntoLine(target, at, segments.front());
    at += static_cast<int>(segments.front().size());
    const int lastLine = target + static_cast<int>(segments.size()) - 1;
    for (size_t k = 1; k < segments.size(); ++k)
        lines_.InsertLine(segments[k], target + static_cast<int>(k));
    if (segments.size() > 1) {
        // The caret ends before the split-off rest. Example: inserting "1\r\n22" at offset 2 of
        // "abXY" gives "ab1" and "22XY", with the caret at offset 2 of the second line.
        at = static_cast<int>(segments.back().size());
        lines_.AppendToLine(lastLine, rest.first, &rest.second);
    }
    lines_.UpdateLineTops(target);

    if (atCaret) {
        // After a line break the caret moves to the last inserted line, and its row and column
        // come from the offset.
        if (segments.size() > 1) caret_ = {lastLine, 1, 0};
        lines_.OffsetToRowColumn(caret_.line, at, caret_.row, caret_.column);
    }
    UpdateLayout();
    UpdateVisibleRows();
    Fire(events_.changed);
    return 1;
}

int EditTextModel::AppendText(std::string_view text, std::optional<int> line) {
    // A bad line gives 1 with nothing inserted, unlike InsertText's 0.
    if (line && !lines_.Line(*line)) return 1;
    const int target = line.value_or(lines_.LineCount());
    return InsertText(text, target, lines_.CharCount(target));
}

void EditTextModel::DeleteInLine(int line, int first, int last, bool update, bool includeFirst) {
    const EditLine* l = lines_.Line(line);
    if (!l || first > l->CharCount() || last > l->CharCount()) return;
    if (inputMode_ == kEditPassword) {
        // 1-based inclusive characters become a 0-based erase. Example: first 2 and last 4 erase
        // from index 1, count 3. Without includeFirst they erase from index 2, count 2. first 0 is
        // raised to 1.
        const int a = std::max(includeFirst ? first : first + 1, 1);
        if (a <= last) password_->Erase(static_cast<size_t>(a - 1), static_cast<size_t>(last - a + 1));
    }
    lines_.DeleteInLine(line, first, last, includeFirst);
    if (update) {
        lines_.UpdateLineTops(line);
        UpdateLayout();
        UpdateVisibleRows();
    }
    // Runs even without update, so the caret stays inside the shortened line.
    ClampCaret();
}

void EditTextModel::DeleteLines(int first, std::optional<int> last, bool update, bool join) {
    // Nothing happens on a single-line box or when EditLines refuses the deletion; the tops are
    // then not updated.
    if (!multiLine_ || !lines_.DeleteLines(first, last, join)) return;
    if (update) lines_.UpdateLineTops(join && first > 1 ? first - 1 : first);
    ClampCaret();
}

void EditTextModel::DeleteRange(int startLine, int startRow, int startColumn, int endLine, int endRow,
                                int endColumn) {
    if (Disabled() || startLine < 1 || startRow < 1 || startLine > lines_.LineCount()) return;
    // An end before the start is brought to it, line first, then row, then column.
    if (endLine < startLine) endLine = startLine;
    if (endLine == startLine && endRow < startRow) endRow = startRow;
    if (endLine == startLine && endRow == startRow && endColumn < startColumn) endColumn = startColumn;
    const EditPosition s = ClampPosition({startLine, startRow, startColumn});
    const EditPosition e = ClampPosition({endLine, endRow, endColumn});
    const int p1 = lines_.RowColumnToOffset(s.line, s.row, s.column);
    const int p2 = lines_.RowColumnToOffset(e.line, e.row, e.column);
    // A stored start column c > 0 names the first deleted character, included. Column 0 means the
    // offset before the row, so deletion begins one character later. Example: start column 3 and
    // p1 3 delete from character 3 and put the caret at offset 2.
    const bool fromP1 = s.column != 0;
    selection_ = {};

    if (s.line == e.line) {
        DeleteInLine(s.line, p1, p2, false, fromP1);
    } else {
        // The start line loses everything from p1 to its end.
        if (lines_.CharCount(s.line) > 0) DeleteInLine(s.line, p1, lines_.CharCount(s.line), false, fromP1);
        std::pair<std::wstring, std::vector<float>> remainder;
        if (lines_.CharCount(e.line) > 0) {
            // The end line loses characters 1..p2, and what remains of it is split off whole to be
            // kept.
            DeleteInLine(e.line, 1, p2, false);
            remainder = lines_.SplitLine(e.line, 0);
        }
        // Removes the lines after the start line through the end line.
        DeleteLines(s.line + 1, e.line, false, false);
        if (!remainder.first.empty()) lines_.AppendToLine(s.line, remainder.first);  // measured again
        lines_.UpdateLineTops(s.line);
    }
    // Kept within the lines that remain after the deletion.
    caret_.line = std::min(s.line, lines_.LineCount());
    lines_.OffsetToRowColumn(caret_.line, fromP1 ? p1 - 1 : p1, caret_.row, caret_.column);
    UpdateLayout();
    UpdateVisibleRows();
    Fire(events_.changed);
}

void EditTextModel::ClearText() {
    if (!IsCreated()) return;
    // Clears the selection before the lines, so that it never refers to lines that are gone.
    ClearSelection();
    password_->Wipe();
    caret_ = {1, 1, 0};
    scrollX_ = 0;  // nothing left to scroll to
    lines_.Clear();
    lines_.UpdateLineTops(1);
    UpdateLayout();
    UpdateVisibleRows();
}
