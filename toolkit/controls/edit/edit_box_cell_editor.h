// The in-place cell editor of the list controls. A list opens it over one of its cells with the
// cell's text, reads its text back when the edit ends and closes it; CellEditor is all a list asks
// of it, and EditBoxCellEditor answers that with a real LayeredEditBox.
//
// Both lists own an EditBoxCellEditor and use it unless SetCellEditor gives them another editor:
//
//     list.BeginCellEdit(...);   // the box opens over the cell with its text and the focus
//     // Enter: the typed text goes into the cell; Escape: the cell stays as it was; the box losing
//     // the focus (a click on another control, Tab, the window deactivated) commits as Enter does.
//
// The key-down and deactivated routines a caller hands to BeginCellEdit see the box's own events
// first ([box ID, key, modifiers] and [box ID]); a key-down routine that answers 0 consumes the
// key, so Enter and Escape do nothing more. A routine that ends or moves the edit itself (the
// list's CommitCellEdit, another BeginCellEdit) is left alone.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "toolkit/controls/edit/layered_edit_box.h"
#include "toolkit/window/event_routine.h"

namespace toolkit {

class CellEditor {
public:
    // Where and how the editor opens.
    struct Placement {
        HWND host = nullptr;
        int container = 0;  // the containing control (the list), 0: the window itself
        int left = 0;       // relative to the container
        int top = 0;
        int width = 0;
        int height = 0;
        std::string text;
        std::optional<int> backColour{};  // not given: the edit box's defaults
        std::optional<int> backAlpha{};
        std::optional<int> border{};  // 1: a 2-pixel border; 0: none
        EventRoutine keyDownRoutine;      // empty: none
        EventRoutine deactivatedRoutine;  // empty: none
        int owner = 0;  // the list's control ID: it takes the keyboard back after Enter or Escape
        // Ends the edit the list's way: a changed text into the cell, the editor closed. Empty:
        // the editor only closes.
        std::function<void()> commit;
    };

    virtual ~CellEditor() = default;
    // Creates the editor, gives it the focus and shows it. An editor that is open already stays
    // where it is (its text and routines unchanged). False when it could not be created.
    virtual bool Open(const Placement& placement) = 0;
    virtual bool IsOpen() const = 0;
    // The whole text (lines joined by CR LF); the text it was opened with until the user changes
    // it. Empty when closed.
    virtual std::string Text() const = 0;
    // Destroys the editor without storing anything; nothing when it is not open.
    virtual void Close() = 0;
    // The cell moved (rows inserted or deleted above it, the list scrolled): the editor goes to
    // bounds {left, top, right, bottom}, in the coordinates of its placement, and shows; without
    // bounds (the cell is out of view) it hides until its cell comes back. Nothing when closed.
    virtual void Follow(std::optional<RECT> bounds) = 0;
};

// The names the two lists give their editor.
using ListCellEditor = CellEditor;
using ReportCellEditor = CellEditor;

class EditBoxCellEditor final : public CellEditor {
public:
    EditBoxCellEditor() = default;
    ~EditBoxCellEditor() override;
    EditBoxCellEditor(const EditBoxCellEditor&) = delete;
    EditBoxCellEditor& operator=(const EditBoxCellEditor&) = delete;

    // A plain single-line box at the placement (kind 11, with its member spin button).
    bool Open(const Placement& placement) override;
    bool IsOpen() const override { return box_.GetControlId() > 0; }
    std::string Text() const override;
    void Close() override;
    void Follow(std::optional<RECT> bounds) override;

    // What Enter and Escape do: the edit ends through the list's commit with the typed text
    // (Commit) or with the text it began with (Cancel), and the list takes the keyboard back.
    // Nothing when no edit is open.
    void Commit() { Finish(true, true); }
    void Cancel() { Finish(false, true); }

    LayeredEditBox& Box() { return box_; }
    const LayeredEditBox& Box() const { return box_; }

private:
    std::intptr_t OnKeyDown(EventArgsView args);
    std::intptr_t OnDeactivated(EventArgsView args);
    void Finish(bool keepText, bool returnFocus);

    LayeredEditBox box_;
    std::string original_;
    bool edited_ = false;   // the user changed the text since the edit opened
    bool closing_ = false;  // inside Close: the box's last events end nothing
    unsigned edit_ = 0;     // counts the edits opened, so a routine that opened another is seen
    RECT bounds_{};         // where the box is, in its placement's coordinates
    bool hidden_ = false;   // hidden while its cell is out of view
    bool hadFocus_ = false;  // it had the keyboard when it was hidden
    HWND host_ = nullptr;
    int owner_ = 0;
    EventRoutine keyDownRoutine_;
    EventRoutine deactivatedRoutine_;
    std::function<void()> commit_;
};

}  // namespace toolkit
