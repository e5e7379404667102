// The window list: one LayeredWindowRecord per toolkit window, numbered from 1. The record ties
// the window handle to its LayeredWindow object and holds the window's control table (one
// ControlRecord per control; the control ID is the entry's 1-based number), the windows attached
// to it and embedded in it, and the window routine (the procedure of the window). The window
// property "Fc_lbID" of a window handle names its record.
//
// The list grows one record at a time and never shrinks; a record is freed when its window is
// destroyed and taken again, emptied, by the next window that needs one. Record numbers therefore
// stay valid for the life of the process. User-interface thread only.
//
// Controls are reached through their entry's object: the window calls the control's virtual
// operations (HandleMessage, Redraw, GetEventHandler, Notify...) directly.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "toolkit/window/layered_output.h"
#include "toolkit/window/method_thunk.h"

namespace toolkit {

class LayeredObject;
class LayeredWindow;

// One entry of a window's control table.
struct ControlRecord {
    bool Free = false;                 // the entry belongs to no control and may be reused
    bool TabStop = false;              // the window's Tab order stops here
    int Kind = 0;                      // ControlKind code
    int ContainerId = 0;               // the containing control, 0 = the window itself
    int ControlId = 0;                 // the entry's own number; 0 after destruction
    DibSurface Surface;                // the control's cached picture
    bool HiddenBySelf = false;         // the control's own visible setting is off
    bool Shown = false;                // effectively shown: its own setting and every container shown
    bool Disabled = false;             // mirror of the control's disabled flag
    RECT Rect{};                       // in host-window client coordinates
    LayeredObject* Control = nullptr;  // the control; null once the entry is free
    int ClipInset = 0;                 // a container clips its children to Rect shrunk by this...
    int ClipCorner = 0;                // ...with rounded corners of this size (when above 0)
};

// A window that moves with this one, at an offset from its top-left corner.
struct AttachedWindowEntry {
    HWND Window = nullptr;
    bool Closed = false;  // the attached window was destroyed; the entry can be taken again
    int Dx = 0;
    int Dy = 0;
};

struct LayeredWindowRecord {
    HWND RecordWindow = nullptr;
    bool RecordModal = false;  // the window runs its modal loop
    LayeredWindow* WindowObject = nullptr;
    bool RecordFree = false;
    int CapturedControl = 0;  // holds the mouse while a button is down; 0 = none
    std::vector<AttachedWindowEntry> AttachedWindows;
    std::vector<ControlRecord> ControlRecords;
    std::vector<HWND> EmbeddedWindows;
    MethodThunk WindowRoutine;  // the window object's HandleMessage

    int ControlCount() const { return static_cast<int>(ControlRecords.size()); }
    // Entry id (1-based); null outside 1..ControlCount().
    ControlRecord* Control(int id);
    const ControlRecord* Control(int id) const;
    // Empties every list and releases the window routine; the flags and handles stay.
    void ClearLists();
};

// Number of records in the list.
int WindowRecordCount();
// Record number (1-based); null outside 1..WindowRecordCount().
LayeredWindowRecord* GetWindowRecord(int number);
// The first free record, 0 when none is free.
int FindFreeWindowRecord();
// Takes the first free record, else appends one; the record is emptied and marked in use.
// Returns its number.
int TakeWindowRecord();
// Frees a record for reuse: every control still entered is told that its window is gone, the
// lists are emptied, the window routine released; the record keeps no window or object.
void ReleaseWindowRecord(int number);

// The record number named by the window's "Fc_lbID", 0 when that is missing or outside the list.
int WindowRecordNumber(HWND window);
// The record in use that names this window; null for any other window (one whose "Fc_lbID"
// points at a record that is not its own included). Reads no window property.
LayeredWindowRecord* WindowRecordOf(HWND window);
// Control id of a toolkit window; null for another window or an id outside its table.
ControlRecord* ControlEntry(HWND window, int id);

}  // namespace toolkit
