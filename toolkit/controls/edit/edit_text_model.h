// EditTextModel: everything of the edit box that needs no window. The text (UTF-16 lines with a
// width per code unit, wrapped into rows), editing, the caret and its moves, the hit test, the
// selection, the view (text area, vertical and horizontal scrolling, the embedded bar's values,
// visible rows), the spin value, and the handling of typed characters, keys, mouse presses and
// pasted text.
//
// The edit box control owns one model and binds it to the toolkit:
// - It installs the code-page conversions (EditTextCodec, code page 936 unless a test gives
//   others) at construction and the width measurer of its font with SetFont
//   (MakeEditCharMeasurer).
// - It fills EditModelEvents. The model calls: `changed` where the text changed (the changed
//   routine, [control ID]); `selectionChanged` ([control ID, start line, start position, end line,
//   end position]); `scrolled` ([control ID, bar position as received, bar maximum, 1 down / 0 up]);
//   `spinChanged` ([control ID, step]); `redraw` for a redraw with reason 9; `showCaret` for the
//   caret tail of typing and keys (caret shown, DrawCaret at CaretPoint()); `barChanged` when the
//   embedded bar's values (Bar()) changed: the control writes them into its bar (maximum, small
//   step, thumb length, position without calling the bar's routine, enabled); `layoutUpdated`
//   after every layout, to place the spin button, the bar and an attached control
//   (SpinRect/BarRect/AttachedRect); `startFlushTimer`/`stopFlushTimer` for the 20 ms flush timer
//   whose ticks it hands to FlushTick; `acceptChar` is the application's character routine (false
//   drops the character); `setClipboardText`/`getClipboardText` reach the clipboard
//   (CF_UNICODETEXT); `isDisabled` answers the control's disabled flag.
// - It forwards: WM_SIZE -> OnResize (after SetLayout with the new size); WM_CHAR and WM_IME_CHAR
//   -> OnChar (a result returns directly; none: the message goes on); WM_KEYDOWN -> HandleKeyDown;
//   a left press -> MouseDown (true: capture the mouse and start the caret blink); mouse moves ->
//   MouseMove; release -> MouseUp; double click and leave -> EndMouseSelection; the embedded bar's
//   position routine -> ScrollToBarPosition; the spin's change routine -> StepSpinValue.
// - It keeps what needs a window: the caret's blink phase and timer, DrawCaret, painting (rows
//   from Lines(), GetRowRect, GetRowCharPositions, SelectedRange), focus, mouse capture, the
//   composition window (at CaretPoint()), property texts, hooks.
//
// Positions are 1-based lines and rows; a column counts a row's characters before a point, an
// offset (position) a line's characters before it; a character is one UTF-16 code unit. Counts
// are 32-bit throughout; GetRowLength keeps the 16-bit answer 0xFFFF for a bad line or row.
// Every operation checks the lines, rows and columns it is given and those it reads back from
// the caret and the selection: nothing reads outside the text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/controls/edit/edit_lines.h"
#include "toolkit/controls/edit/edit_text_rules.h"
#include "toolkit/controls/edit/edit_text_services.h"

struct EditPosition {
    int line = 0;
    int row = 0;
    int column = 0;
    bool operator==(const EditPosition&) const = default;
};

// The stored selection. The end is a caret position; the start names its first selected
// character: a caret column c > 0 is stored as c + 1, column 0 stays 0. A selection exists when
// both lines are at least 1.
struct EditSelection {
    EditPosition start;
    EditPosition end;
    bool Exists() const { return start.line >= 1 && end.line >= 1; }
    bool operator==(const EditSelection&) const = default;
};

// A selection as characters, inside the text: characters first.. of startLine through ..last of
// endLine, 1-based and inclusive (first may be one past its line's end, last 0: none on that line).
struct EditTextRange {
    int startLine = 0;
    int first = 0;
    int endLine = 0;
    int last = 0;
    bool operator==(const EditTextRange&) const = default;
};

// The embedded vertical bar's values as the model sets them (a bar never created keeps them too).
struct EditBarValues {
    int minimum = 1;
    int maximum = 100;
    int position = 1;
    int smallStep = 1;
    int pageStep = 10;
    int wheelStep = 1;
    int thumbLength = 30;
    bool enabled = false;
    bool operator==(const EditBarValues&) const = default;
};

// What the text area is computed from.
struct EditLayout {
    int width = 100;
    int height = 80;
    int borderWidth = 2;
    int paddingX = 3;
    int paddingTop = 0;
    bool scrollBarWanted = false;
    int scrollBarWidth = 12;
    int barArrowSize = 15;
    int iconWidth = 0;                  // width of the icon image, 0 none
    std::optional<int> attachedWidth;  // width of the attached control, none when nothing is attached
};

// The creation arguments that reach the model.
struct EditBoxOptions {
    bool multiLine = false;
    int inputMode = kEditNormal;        // kept as given, but password (2) becomes 0 on a multi-line box
    std::optional<int> lineGap;         // LineGap = value; RowGap = its low byte (1 when none, 0 -> 1)
    int textAlign = 0;                  // single-line: 0 left, 1 centre, 2 right
    bool scrollBarWanted = true;        // multi-line only
    std::string passwordChar;           // password mode: empty gives "*"
    int maxLength = 0;                  // 0 no limit
    float fontSize = 12.0f;
    CharMeasurer measurer;              // none: the cell rule
    EditLayout layout;                  // its scrollBarWanted is set from the fields above
    std::string text;                   // initial text
};

struct EditModelEvents {
    std::function<void()> changed;
    std::function<void(int startLine, int startPosition, int endLine, int endPosition)> selectionChanged;
    std::function<void(int position, int maximum, int down)> scrolled;
    std::function<void(int step)> spinChanged;
    std::function<void()> redraw;
    std::function<void()> showCaret;
    std::function<void()> barChanged;
    std::function<void()> layoutUpdated;
    std::function<void()> startFlushTimer;
    std::function<void()> stopFlushTimer;
    std::function<bool(unsigned code)> acceptChar;
    std::function<void(const std::wstring&)> setClipboardText;
    std::function<std::optional<std::wstring>()> getClipboardText;
    std::function<bool()> isDisabled;
};

// A character point: where a glyph's origin goes.
struct EditCharPoint {
    float x = 0;
    float y = 0;
};

class EditTextModel {
public:
    explicit EditTextModel(EditTextCodec codec = {});
    ~EditTextModel();
    EditTextModel(const EditTextModel&) = delete;
    EditTextModel& operator=(const EditTextModel&) = delete;

    EditModelEvents& Events() { return events_; }

    // ---- Life cycle and properties -------------------------------------------------------------
    // One empty line, the caret at (1, 1, 0), layout and visible rows, then the initial text.
    void Create(const EditBoxOptions& options);
    bool IsCreated() const { return lines_.LineCount() > 0; }
    // The state after the control's window went away: no line, caret, selection, spin, scroll or
    // typed text; the password text wiped. Options such as the password character and maximum
    // length stay. Create makes the box again.
    void Reset();
    bool IsMultiLine() const { return multiLine_; }
    // Set when given (0..4, not 2 on a multi-line box); entering or leaving password mode sets the
    // text again so that it is hidden or shown. Returns the mode.
    int InputMode(std::optional<int> mode = std::nullopt);
    int MaxLength(std::optional<int> count = std::nullopt);
    // An empty stored character becomes "*" and the argument is not applied; otherwise a non-empty
    // argument replaces it. Only its first character is shown per hidden character.
    std::string PasswordChar(std::optional<std::string> text = std::nullopt);
    void SetShortcutsDisabled(bool disabled) { shortcutsDisabled_ = disabled; }
    int TextAlign() const { return textAlign_; }
    // A new font: its size and measurer; the text is measured again and laid out (OnResize).
    void SetFont(float size, CharMeasurer measurer);
    float FontSize() const { return lines_.Geometry().fontSize; }

    // ---- Layout ---------------------------------------------------------------------------------
    void SetLayout(const EditLayout& layout) { layout_ = layout; }
    const EditLayout& Layout() const { return layout_; }
    // Text area, the bar's range and thumb, ScrollY when the text fits; then layoutUpdated.
    void UpdateLayout();
    // After a size change: everything wrapped and laid out again, the bar position kept in range,
    // the caret before the same character.
    void OnResize();
    const EditRect& TextArea() const { return lines_.Geometry().area; }
    // Where the embedded controls go, in control coordinates.
    EditRect BarRect() const;
    EditRect SpinRect() const;
    // An attached control of width cw and height ch; top >= 1 places it there, else centred.
    EditRect AttachedRect(int cw, int ch, int top) const;
    int SpinWidth() const { return spinShown_ ? 16 : 0; }
    // Single-line only, when given: shown or not with the range (minimum 0, maximum 100 when not
    // given); the area follows. Returns whether the spin is shown.
    bool SpinShown(std::optional<bool> shown = std::nullopt, std::optional<int> minimum = std::nullopt,
                   std::optional<int> maximum = std::nullopt);
    int SpinValue() const { return spinValue_; }

    // ---- Text -----------------------------------------------------------------------------------
    const EditLines& Lines() const { return lines_; }
    std::wstring TextToUtf16(std::string_view text) const;
    std::string LineToText(std::wstring_view units) const;
    int GetLineCount() const { return lines_.LineCount(); }
    int CountLines() const { return lines_.LineCount(); }
    // Characters of a line, or of all lines (line breaks not counted); 0 for a bad line.
    int GetCharCount(std::optional<int> line = std::nullopt) const { return lines_.CharCount(line); }
    // "-1" for a bad line.
    std::string GetLineText(int line) const;
    // -1 for a bad line.
    int GetLineRowCount(int line) const { return lines_.RowCount(line); }
    // The row's character count; 0xFFFF for a bad line or row.
    int GetRowLength(int line, int row) const;
    int GetRowOfOffset(int line, int offset) const { return lines_.RowOfOffset(line, offset); }
    int RowColumnToOffset(int line, int row, int column) const;
    int OffsetToRowColumn(int line, int offset, int& row, int& column) const;
    // Text on line 1, the last two lines or line count / 2 (see EditLines::HasText).
    bool HasText() const { return lines_.HasText(); }
    // The whole text (the hidden text in password mode), lines joined by CR LF.
    std::string Text() const;
    std::wstring TextW() const;
    // The whole text replaced (clear, insert at the caret, caret placed); redraw unless told not,
    // and nothing else draws. The new text shows from its start, whatever the old one had
    // scrolled: a multi-line box from its first line, a single-line box from its first character
    // (the caret, at the text's end, may lie beyond the box until the box scrolls to it).
    void SetText(std::string_view text, bool redraw = true);
    void SetTextW(std::wstring_view units, bool redraw = true);
    // One line's text replaced (line breaks and, in a single-line box, all control characters
    // dropped; in password mode it becomes the hidden text); redraws.
    void SetLineText(int line, std::string_view text);
    // CountChars of the whole text in the program's code page.
    int CountTextChars() const;

    // ---- Editing --------------------------------------------------------------------------------
    // At the caret (no line given: the caret moves behind the text) or at (line, offset): 1 when
    // inserted, 0 when refused (bad line or offset, nothing left after cleaning). Line breaks are
    // CR LF; a multi-line box turns a lone CR or LF into one and drops other control characters
    // but Tab; a single-line box drops every control character. Fires `changed`.
    int InsertText(std::string_view text, std::optional<int> line = std::nullopt,
                   std::optional<int> offset = std::nullopt);
    int InsertTextW(std::wstring_view units, std::optional<int> line = std::nullopt,
                    std::optional<int> offset = std::nullopt);
    // InsertText at the end of a line (the last when none); 1 without effect for a bad line.
    int AppendText(std::string_view text, std::optional<int> line = std::nullopt);
    // Characters first..last of a line (see EditLines::DeleteInLine); with update the tops, layout
    // and visible rows follow. No event.
    void DeleteInLine(int line, int first, int last, bool update = true, bool includeFirst = true);
    // Whole lines (see EditLines::DeleteLines); with update the tops follow. Nothing on a
    // single-line box. No event.
    void DeleteLines(int first, std::optional<int> last = std::nullopt, bool update = true, bool join = false);
    // Everything between two positions, the start naming its first character as the selection
    // stores it; an end before the start is brought to the start. The selection is cleared first,
    // the caret goes where the text began, then `changed`.
    void DeleteRange(int startLine, int startRow, int startColumn, int endLine, int endRow, int endColumn);
    // One empty line, no selection, caret at the start; password text wiped. No event.
    void ClearText();
    // The hidden text of password mode (tests and the control's password checks).
    std::wstring PasswordTextW() const;

    // ---- View -----------------------------------------------------------------------------------
    const EditBarValues& Bar() const { return bar_; }
    int ScrollY() const { return scrollY_; }
    int ScrollX() const { return scrollX_; }
    int TextWidth() const { return textWidth_; }
    void GetVisibleRows(int& firstLine, int& firstRow, int& lastLine, int& lastRow) const;
    // {0, 0, 0, 0} for a bad line or row.
    EditRect GetRowRect(int line, int row) const;
    // x of the right edge of the column-th character (rightEdge) or of its left edge; 0 for bad
    // arguments. width receives the character's truncated width.
    int GetCharX(int line, int row, int column, bool rightEdge = true, int* width = nullptr) const;
    // Glyph origins of a row's characters (columns from..to - 1, default all); 0 for a bad row.
    int GetRowCharPositions(int line, int row, std::vector<EditCharPoint>& points, int from = 0,
                            std::optional<int> to = std::nullopt) const;
    // direction: 1 after ScrollY grew, 0 after it shrank; none counts as forward.
    void UpdateVisibleRows(std::optional<int> direction = std::nullopt);
    // The embedded bar moved (its position routine).
    void ScrollToBarPosition(int position);
    // The spin button stepped: -1 first part (counts up), +1 second part.
    void StepSpinValue(int step);
    // ScrollX = position - 1, kept within 0..TextWidth - area width; caret placed; redraw.
    void SetHorizontalOffset(int position);
    // Scrolls a position into view; 1 when anything scrolled.
    int ScrollToPosition(int line, int row, int column);
    // While the mouse selects outside the text area.
    void AutoScrollToPoint(int x, int y);
    // Moves only the bar (a non-zero position given); returns the bar's position.
    int ScrollPosition(std::optional<int> position = std::nullopt);
    int GetScrollInfo(int& maximum, int& position, int& smallStep, int& pageStep) const;

    // ---- Caret ----------------------------------------------------------------------------------
    const EditPosition& Caret() const { return caret_; }
    // The caret fields written directly, brought inside the text (row and column clamped).
    void SetCaret(EditPosition position);
    EditCharPoint CaretPoint() const { return caretPoint_; }
    int CaretHeight() const { return caretHeight_; }
    // Results: 0 within the row (or nowhere to go), 1 another row, 2 another line.
    int MoveCaretLeft(bool columnZeroIsNoStop = false);
    int MoveCaretRight(int count = 1);
    int MoveCaretUp();
    int MoveCaretDown();
    // 0 and the outputs written, or -1 (no visible row under the point; outputs untouched).
    int CaretFromPoint(int x, int y, int& line, int& row, int& column) const;
    // Computes CaretPoint and CaretHeight for a position (rows and columns clamped); returns the
    // height, 0 for a bad line.
    int PlaceCaret(int line, int row, int column);
    int PlaceCaretAtCaret() { return PlaceCaret(caret_.line, caret_.row, caret_.column); }
    // 1 with (line, position), 0 without a caret.
    int GetCaretPosition(int& line, int& position) const;
    // The caret to (line, position); 0 for a bad line. The control places it and starts the blink
    // when it has the focus.
    int SetCaretInLine(int line, int position);
    // The caret to (line, row, position): the row as given (within the line's rows), the column
    // from the position.
    int SetCaretPosition(int line, int row, int position);

    // ---- Selection and clipboard ----------------------------------------------------------------
    const EditSelection& Selection() const { return selection_; }
    bool HasSelection() const { return selection_.Exists(); }
    const EditPosition& Anchor() const { return anchor_; }
    // The Shift key went down: the anchor becomes the caret.
    void SetAnchor() { anchor_ = caret_; }
    // A mouse move with the button held (the caret is the press point).
    void SelectByMouse(int line, int row, int column);
    // A Shift move (the anchor is the fixed end).
    void ExtendSelection(int line, int row, int column);
    // The selection deleted (selection cleared before the changed event); redraw when asked.
    void DeleteSelection(bool redraw = false);
    // 1 when a selection was removed.
    int ClearSelection();
    void SelectAll();
    // For the application: stored as given; the caret goes to the end. The control takes the
    // focus and starts the blink.
    void SetSelection(int startLine, int startRow, int startColumn, int endLine, int endRow, int endColumn);
    // The selection as characters within the text; none without a selection.
    std::optional<EditTextRange> SelectedRange() const;
    std::wstring GetSelectedTextW() const;
    std::string GetSelectedText() const;
    // 1 when (line, position) lies in the selection.
    int IsPointInSelection(int line, int position) const;
    void CopySelection();
    // Nothing in read-only mode.
    void Cut();
    // The clipboard's text; nothing in read-only mode.
    void Paste();
    // A pasted text: cleaned as the box holds text; in modes 3 and 4 filtered and offered to the
    // character routine like typed characters; cut to the room under the maximum length.
    void PasteText(std::wstring_view units);

    // ---- Input ----------------------------------------------------------------------------------
    // A WM_CHAR of an ANSI window brings a two-byte character as two messages, lead byte first:
    // a lead byte is held (none is answered) and joined with the trail byte that follows into one
    // code, high byte first. A held lead byte followed by anything else is dropped.
    std::optional<unsigned> JoinDoubleByte(unsigned code);
    void DropHeldLeadByte() { pendingLeadByte_ = 0; }
    // WM_CHAR / WM_IME_CHAR: none when the maximum length refuses the character (the message goes
    // on), else HandleChar's result. Characters waiting for the flush are counted.
    std::optional<int> OnChar(unsigned code, std::intptr_t lParam, unsigned modifiers);
    // 1 taken, 0 refused. lParam exactly 1 buffers the character for the flush.
    int HandleChar(unsigned code, std::intptr_t lParam, unsigned modifiers);
    // A tick of the flush timer: after a quiet tick the waiting characters are inserted at once,
    // and `changed` fires twice: once from the insertion, once more from the flush.
    void FlushTick();
    const std::string& TypedText() const { return typedText_; }
    void HandleKeyDown(unsigned virtualKey, unsigned modifiers);
    // A left press: true when it lay in the text area (the selection cleared, the caret put at
    // the point).
    bool MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);
    // Double click or the pointer leaving: no more selecting.
    void EndMouseSelection() { mouseSelecting_ = false; }
    bool MouseSelecting() const { return mouseSelecting_; }

private:
    class HiddenText;

    bool Disabled() const { return events_.isDisabled && events_.isDisabled(); }
    void Fire(const std::function<void()>& event) const {
        if (event) event();
    }
    void FireBarChanged(const EditBarValues& before) const;
    // Bar position set as the bar's own Position does: clamped to its range.
    void SetBarPosition(int position);
    // ScrollX moved so that the column's character shows; true when it moved. Neither places the
    // caret nor redraws.
    bool ScrollSidewaysTo(int line, int row, int column);
    // A position brought inside the text: line and row within range (a row or line past the end
    // gives the last row with its count as column), the column at least 0.
    EditPosition ClampPosition(EditPosition p) const;
    void ClampCaret();
    // The position lies between the halves of a surrogate pair.
    bool SplitsPairAt(const EditPosition& p) const;
    // Stores a selection start or end from a caret position.
    static EditPosition StartFromCaret(EditPosition p);
    void SelectBetween(const EditPosition& fixed, const EditPosition& moving, bool fromKeys);
    std::wstring HiddenUnits(size_t count) const;
    void MoveTail(unsigned modifiers);
    void EditTail();
    void Backspace();
    void DeleteForward();
    std::wstring FilterPasted(std::wstring_view units) const;
    // How many leading code units of a text to insert fit under the maximum length beside the text
    // the box holds (never half a character, a surrogate pair or a line break).
    size_t HeadWithinRoom(std::wstring_view units) const;
    void InsertTyped(const std::string& text);

    EditTextCodec codec_;
    EditModelEvents events_;
    EditLines lines_;
    EditLayout layout_;
    EditBarValues bar_;

    bool multiLine_ = false;
    int inputMode_ = kEditNormal;
    int textAlign_ = 0;
    int maxLength_ = 0;
    bool shortcutsDisabled_ = false;
    std::string passwordChar_;
    std::unique_ptr<HiddenText> password_;

    int scrollY_ = 0;
    int scrollX_ = 0;
    int textWidth_ = 0;
    int firstVisibleLine_ = 0;
    int firstVisibleRow_ = 0;
    int lastVisibleLine_ = 0;
    int lastVisibleRow_ = 0;

    EditPosition caret_;
    EditCharPoint caretPoint_;
    int caretHeight_ = 0;
    EditSelection selection_;
    EditPosition anchor_;
    bool mouseSelecting_ = false;

    std::string typedText_;
    bool typedTextBusy_ = false;
    unsigned pendingLeadByte_ = 0;

    bool spinShown_ = false;
    int spinMin_ = 0;
    int spinMax_ = 0;
    int spinValue_ = 0;
};
