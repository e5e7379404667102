// The in-place cell editor of the list controls. A list opens it over one of its cells with the
// cell's text, reads its text back when the edit ends and closes it; CellEditor is all a list asks
// of it, and EditBoxCellEditor answers that with a real LayeredEditBox.
//
// Both lists own an EditBoxCellEditor and use it unless SetCellEditor gives them another editor:
//
//     list.BeginCellEdit(...);   // the box opens over the cell with its text and the focus
//     list.CommitCellEdit();     // (the report list: EndCellEdit) a changed text into the cell
//
// The box never ends the edit by itself: Enter, Escape and a loss of the focus are the caller's to
// handle. The key-down and deactivated routines a caller hands to BeginCellEdit become the box's
// own ([box ID, key, modifiers] and [box ID]), and end the edit through the list, for instance:
//
//     list.BeginCellEdit({.keyDownRoutine = [&](EventArgsView a) {
//         if (a[1] == VK_RETURN) list.CommitCellEdit();
//         return 1;
//     }});
#pragma once

#include <windows.h>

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
        EventRoutine keyDownRoutine;      // the box's key-down routine; empty: none
        EventRoutine deactivatedRoutine;  // the box's deactivated routine; empty: none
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

    LayeredEditBox& Box() { return box_; }
    const LayeredEditBox& Box() const { return box_; }

private:
    LayeredEditBox box_;
    std::string original_;
    bool edited_ = false;   // the user changed the text since the edit opened
    bool closing_ = false;  // inside Close: a routine the closing runs cannot close it again
    RECT bounds_{};         // where the box is, in its placement's coordinates
    bool hidden_ = false;   // hidden while its cell is out of view
    bool hadFocus_ = false;  // it had the keyboard when it was hidden
};

}  // namespace toolkit
