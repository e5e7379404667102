// ListBoxView: what the list box's data asks of the control that shows it.
//
// The item, column, element and cell operations of ListBoxModel change the data and then ask for
// the layout and repaint that the change needs through this interface; the generic list box
// control implements it over its window, surface, scroll bars and in-place editor. Every call is
// made on the user-interface thread, after the data has changed, and never while the model is in
// an inconsistent state, so an implementation may read the model freely.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "toolkit/window/toolkit_startup.h"

namespace toolkit {

class ListBoxView {
public:
    virtual ~ListBoxView() = default;

    // Lays the list out by its view mode (tiles, or rows with their cells), refreshes both scroll
    // bars, then paints the whole list and presents it.
    virtual void RefreshList() = 0;
    // Paints the whole list from the current layout and presents it (nothing while hidden, laying
    // out or already painting).
    virtual void RedrawList() = 0;
    // RedrawList, unless the host window has an update pending (its coming paint draws the list).
    virtual void RedrawListUnlessPending() = 0;
    // Repaints one item on its own (its tile, or its row) on the control's surface and presents
    // the control. item is within 1..count.
    virtual void RepaintItem(int item) = 0;
    // Repaints one header cell on its own (nothing outside the detail view). column is within
    // 1..count.
    virtual void RepaintHeader(int column) = 0;
    // Lays out around item (0: the current item, 1..count otherwise) and moves the vertical bar
    // so that an item wholly outside the view comes into it, then takes the bar's new position as
    // the bar would report it.
    virtual void ScrollItemIntoView(int item) = 0;
    // Puts the vertical bar back to position 1 (the list was emptied).
    virtual void ResetVerticalScroll() = 0;
    // Gives the control the background colour and alpha, then repositions and redraws it.
    virtual void ApplyListBackground(int colour, int alpha) = 0;

    // The control's font (face, size, style, text colour, glow), as new items take it.
    virtual FontRecord ListFont() const = 0;
    // The lock a caller handed the control; nullptr when none.
    virtual CRITICAL_SECTION* ListLock() const = 0;

    // The text of the in-place cell editor; nullopt when no editor is open.
    virtual std::optional<std::string> CellEditorText() const = 0;
    // Closes the in-place editor and renders the host window again.
    virtual void CloseCellEditor() = 0;
};

}  // namespace toolkit
