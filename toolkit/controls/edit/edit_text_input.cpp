// The model's input: typed and input-method characters (at once or through the flush buffer),
// keys, and the mouse's press, drag and release.
#include <windows.h>

#include <algorithm>

#include "toolkit/controls/edit/edit_text_model.h"

// Each call first drops the pending lead byte. A pending lead and a trail byte now give lead * 256
// + trail; a single-byte lead is held and nothing is returned; anything else comes back as it is,
// and a lead held before it is lost.
std::optional<unsigned> EditTextModel::JoinDoubleByte(unsigned code) {
    const unsigned lead = pendingLeadByte_;
    pendingLeadByte_ = 0;
    if (lead != 0 && IsGbkTrailByte(code)) return (lead << 8) | code;
    if (code <= 0xFF && IsGbkLeadByte(static_cast<unsigned char>(code))) {
        pendingLeadByte_ = code;
        return std::nullopt;
    }
    return code;
}

// With a limit, refuses (nullopt) once the half-characters of text and buffer, halved, reach it
// and no selection would be replaced: limit 3 with 6 halves refuses, with 5 (5 / 2 = 2) accepts.
std::optional<int> EditTextModel::OnChar(unsigned code, std::intptr_t lParam, unsigned modifiers) {
    if (maxLength_ != 0) {
        // Characters waiting for the flush are part of the text already.
        const long long halves = CountHalfChars(Text()) + CountHalfChars(typedText_);
        if (halves / 2 >= maxLength_ && GetSelectedTextW().empty()) return std::nullopt;
    }
    return HandleChar(code, lParam, modifiers);
}

// A disabled box reports 1 and does nothing. lParam 1 marks buffered input: it goes to typedText_,
// marks the buffer busy so the next tick waits, and starts the flush timer only for the first
// character of a batch. Any selection is deleted before either path.
int EditTextModel::HandleChar(unsigned code, std::intptr_t lParam, unsigned modifiers) {
    if (Disabled()) return 1;
    const bool buffered = lParam == 1;
    const TypedChar typed = FilterTypedChar(code, buffered, inputMode_, modifiers, multiLine_, events_.acceptChar);
    if (typed.text.empty()) return typed.result;
    DeleteSelection(false);
    if (buffered) {
        typedTextBusy_ = true;
        const bool wasEmpty = typedText_.empty();
        typedText_ += typed.text;
        if (wasEmpty) Fire(events_.startFlushTimer);
    } else {
        InsertTyped(typed.text);
    }
    return 1;
}

void EditTextModel::InsertTyped(const std::string& text) {
    InsertText(text);
    if (!ScrollToPosition(caret_.line, caret_.row, caret_.column)) Fire(events_.redraw);
    PlaceCaretAtCaret();
    Fire(events_.showCaret);
}

// A tick that finds the busy flag set only clears it, so the buffer is flushed one tick after
// characters stop arriving. The room is twice the limit plus one minus the text's halves: limit 4
// with 6 halves leaves 3 halves for the head kept; the rest is zeroed before it is cut.
void EditTextModel::FlushTick() {
    if (!typedTextBusy_) {
        if (!typedText_.empty()) {
            // Taken out first: characters that arrive while the routines run wait for the next
            // flush instead of being lost.
            std::string buffer;
            buffer.swap(typedText_);
            Fire(events_.stopFlushTimer);
            if (maxLength_ != 0) {
                const long long room = 2LL * maxLength_ + 1 - CountHalfChars(Text());
                const size_t keep = room > 0 ? HeadWithinHalves(buffer, room).size() : 0;
                SecureZeroMemory(buffer.data() + keep, buffer.size() - keep);
                buffer.resize(keep);
            }
            if (!buffer.empty()) {
                InsertTyped(buffer);
                // The flush tells the changed routine once more after the insertion's own call.
                Fire(events_.changed);
            }
            SecureZeroMemory(buffer.data(), buffer.size());
        } else {
            Fire(events_.stopFlushTimer);  // nothing waits: the timer is not needed
        }
    }
    typedTextBusy_ = false;
}

// When ScrollToPosition reports no scroll, the visible rows are recomputed and redrawn here.
void EditTextModel::EditTail() {
    if (!ScrollToPosition(caret_.line, caret_.row, caret_.column)) {
        UpdateVisibleRows();
        Fire(events_.redraw);
    }
    PlaceCaretAtCaret();
    Fire(events_.showCaret);
}

// Shift extends the selection to the new caret; otherwise any selection is dropped. Either way the
// view scrolls to the caret and the caret is placed again.
void EditTextModel::MoveTail(unsigned modifiers) {
    ClampCaret();
    if (modifiers & kEditShift) {
        ExtendSelection(caret_.line, caret_.row, caret_.column);
        if (!ScrollToPosition(caret_.line, caret_.row, caret_.column)) Fire(events_.redraw);
    } else {
        if (ClearSelection()) Fire(events_.redraw);
        ScrollToPosition(caret_.line, caret_.row, caret_.column);
    }
    PlaceCaretAtCaret();
    Fire(events_.showCaret);
}

void EditTextModel::Backspace() {
    ClampCaret();
    const int p = std::max(lines_.RowColumnToOffset(caret_.line, caret_.row, caret_.column), 0);
    if (p == 0 && caret_.line > 1) {
        // At the start of a line (not of a wrapped row): the line joins the one above and the
        // caret stays at the junction.
        const int line = caret_.line;
        const int junction = lines_.CharCount(line - 1);
        DeleteLines(line, line, true, true);
        caret_.line = line - 1;
        lines_.OffsetToRowColumn(caret_.line, junction, caret_.row, caret_.column);
        UpdateLayout();
    } else {
        // A surrogate pair goes whole.
        const int first = p > 1 && lines_.SplitsPair(caret_.line, p - 1) ? p - 1 : p;
        if (p > 0) DeleteInLine(caret_.line, first, p);
        lines_.OffsetToRowColumn(caret_.line, std::max(first - 1, 0), caret_.row, caret_.column);
    }
    Fire(events_.changed);
}

// At a line's end with a line below, the next line is joined onto this one; otherwise character p
// + 1 goes, together with p + 2 when the two form a pair. The caret stays at offset p in every
// case.
void EditTextModel::DeleteForward() {
    ClampCaret();
    const int p = std::max(lines_.RowColumnToOffset(caret_.line, caret_.row, caret_.column), 0);
    if (p + 1 > lines_.CharCount(caret_.line) && caret_.line < lines_.LineCount()) {
        DeleteLines(caret_.line + 1, caret_.line + 1, true, true);
        UpdateLayout();
    } else {
        DeleteInLine(caret_.line, p + 1, lines_.SplitsPair(caret_.line, p + 1) ? p + 2 : p + 1);
    }
    lines_.OffsetToRowColumn(caret_.line, p, caret_.row, caret_.column);
    Fire(events_.changed);
}

void EditTextModel::HandleKeyDown(unsigned virtualKey, unsigned modifiers) {
    if (Disabled() || !IsCreated()) return;
    const bool ctrl = (modifiers & kEditCtrl) != 0;
    switch (virtualKey) {
        case VK_BACK:
        case VK_DELETE:
            if (inputMode_ == kEditReadOnly) return;
            if (HasSelection())
                DeleteSelection(false);
            else if (virtualKey == VK_BACK)
                Backspace();
            else
                DeleteForward();
            EditTail();
            return;
        case VK_SHIFT:
            SetAnchor();
            return;
        case VK_LEFT:
            MoveCaretLeft();
            break;
        case VK_RIGHT:
            MoveCaretRight();
            break;
        case VK_UP:
            MoveCaretUp();
            break;
        case VK_DOWN:
            MoveCaretDown();
            break;
        case VK_HOME:
            ClampCaret();
            if (ctrl) caret_.line = caret_.row = 1;
            caret_.column = 0;
            break;
        case VK_END:
            ClampCaret();
            if (ctrl) {
                caret_.line = lines_.LineCount();
                caret_.row = lines_.RowCount(caret_.line);
            }
            caret_.column = lines_.Row(caret_.line, caret_.row)->count;
            break;
        case 'A':
        case 'C':
        case 'V':
        case 'X':
            if (!ctrl || shortcutsDisabled_) return;
            if (virtualKey == 'A') SelectAll();
            if (virtualKey == 'C') CopySelection();
            if (virtualKey == 'V') Paste();
            if (virtualKey == 'X') Cut();
            return;
        default:
            return;
    }
    MoveTail(modifiers);
}

// Returns false outside the text area, edges included. Starts a drag and drops any selection;
// CaretFromPoint writes into caret_ only when a row holds the point, so a miss leaves the caret
// where it was, yet the press still counts.
bool EditTextModel::MouseDown(int x, int y) {
    const EditRect& area = TextArea();
    if (!IsCreated() || x < area.left || x > area.right || y < area.top || y > area.bottom) return false;
    mouseSelecting_ = true;
    if (HasSelection()) {
        selection_ = {};
        Fire(events_.redraw);
    }
    if (CaretFromPoint(x, y, caret_.line, caret_.row, caret_.column) == 0) PlaceCaretAtCaret();
    return true;
}

void EditTextModel::MouseMove(int x, int y) {
    if (!mouseSelecting_) return;
    // Scrolls first, so the hit test uses the new scroll position.
    AutoScrollToPoint(x, y);
    int line = 0, row = 0, column = 0;
    if (CaretFromPoint(x, y, line, row, column) == 0) SelectByMouse(line, row, column);
}

void EditTextModel::MouseUp(int x, int y) {
    int line = 0, row = 0, column = 0;
    // The caret moves to the release point only when the drag made a selection; the drag ends
    // either way.
    if (CaretFromPoint(x, y, line, row, column) == 0 && HasSelection()) caret_ = {line, row, column};
    mouseSelecting_ = false;
}
