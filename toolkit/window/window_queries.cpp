// Window operations that read or change plain window state: window longs, topmost, lookups across
// the window list, the mouse position, application-driven drags and forwarded messages.
#include "toolkit/window/window_queries.h"

#include <algorithm>

#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/toolkit_startup.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {

int ChangeWindowLong(HWND window, int index, LONG_PTR clear, LONG_PTR set, UINT flags) {
    const LONG_PTR old = GetWindowLongPtrA(window, index);
    // Clear is applied before set, so a bit in both ends up set: old 0x0F, clear 0x03, set 0x10
    // gives (0x0F & ~0x03) | 0x10 = 0x1C.
    const LONG_PTR value = (old & ~clear) | set;
    if (value == old) return 0;
    SetWindowLongPtrA(window, index, value);
    if (flags != 0) {
        SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    }
    return 1;
}

int CountModalWindows() {
    int count = 0;
    // Record numbers run from 1 to WindowRecordCount(); free records are skipped even when their
    // modal flag is still on.
    for (int number = 1; number <= WindowRecordCount(); ++number) {
        const LayeredWindowRecord* record = GetWindowRecord(number);
        if (!record->RecordFree && record->RecordModal) ++count;
    }
    return count > 0 ? count : -1;
}

int FindAttachedWindow(HWND window) {
    if (GetPropInt(window, kPropToolkitWindow) != 1) return 0;
    const LayeredWindowRecord* record = WindowRecordOf(window);
    if (!record) return 0;
    for (std::size_t i = 0; i < record->AttachedWindows.size(); ++i) {
        // The first entry not marked Closed wins; its 0-based index is returned plus one so that 0
        // can mean none.
        if (!record->AttachedWindows[i].Closed) return static_cast<int>(i) + 1;
    }
    return 0;
}

int ListAllControls(std::vector<int>& ids, std::vector<int>& containers, std::vector<RECT>& rectangles) {
    const int count = WindowRecordCount();
    for (int number = 1; number <= count; ++number) {
        for (const ControlRecord& entry : GetWindowRecord(number)->ControlRecords) {
            // Each control entry appends once to each list, so the three lists stay parallel;
            // earlier contents are kept, not cleared.
            ids.push_back(entry.ControlId);
            containers.push_back(entry.ContainerId);
            rectangles.push_back(entry.Rect);
        }
    }
    return count;
}

int LayeredWindow::SetTopmost(std::optional<int> on) {
    if (IsEmbeddedChild) return 0;
    // With no argument the current WS_EX_TOPMOST bit is only read; an embedded child always
    // answers 0 and is never moved between bands.
    if (!on) return (GetWindowLongPtrA(WindowHandle, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0;
    // Windows keeps WS_EX_TOPMOST to itself: only a change of the z-order band sets or clears it.
    SetWindowPos(WindowHandle, *on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    // The requested state, not whether SetWindowPos succeeded.
    return *on;
}

int LayeredWindow::GetMouseX() const {
    POINT cursor{};
    RECT window{};
    GetCursorPos(&cursor);
    GetWindowRect(WindowHandle, &window);
    // Measured from the outer window rectangle, frame included: cursor x 500 with window left 300
    // gives 200.
    return cursor.x - window.left;
}

int LayeredWindow::GetMouseY() const {
    POINT cursor{};
    RECT window{};
    GetCursorPos(&cursor);
    GetWindowRect(WindowHandle, &window);
    return cursor.y - window.top;
}

int LayeredWindow::BeginDrag() {
    if (Draggable) {
        // DragSavedDraggable tells EndDrag what to restore: 2 when Draggable was on (it is
        // switched off for the drag), 1 when it was off; 0 means no drag began.
        DragSavedDraggable = 2;
        Draggable = 0;
    } else {
        DragSavedDraggable = 1;
    }
    // The window's thread may be another: its input is joined to ours for the capture.
    const DWORD own = GetCurrentThreadId();
    const DWORD windowThread = GetWindowThreadProcessId(WindowHandle, nullptr);
    const bool joined = windowThread != 0 && windowThread != own && AttachThreadInput(own, windowThread, TRUE);
    ::SetCapture(WindowHandle);
    // 1 unless joined input could not be detached again; without a join it stays 1.
    int detached = 1;
    if (joined) detached = AttachThreadInput(own, windowThread, FALSE) ? 1 : 0;
    Dragging = 1;
    return detached;
}

void LayeredWindow::EndDrag() {
    if (DragSavedDraggable == 0) return;
    Draggable = DragSavedDraggable == 2 ? 1 : 0;
    ReleaseCapture();
    Dragging = 0;
}

void LayeredWindow::ForwardRegisteredMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LayeredWindowRecord* record = WindowRecordOf(window);
    if (!record) return;
    const std::vector<UINT>& forwarded = Toolkit().ForwardedMessageList;
    // Only messages in the toolkit's forwarded list reach a control.
    if (std::find(forwarded.begin(), forwarded.end(), message) == forwarded.end()) return;
    int target = 0;
    // The control holding the mouse capture comes first, then the focused control, then the one
    // under the mouse; with none of them at 1 or above nothing is sent.
    if (record->CapturedControl >= 1) {
        target = record->CapturedControl;
    } else if (FocusedControl >= 1) {
        target = FocusedControl;
    } else if (HotControl >= 1) {
        target = HotControl;
    }
    if (target >= 1) SendControlMessage(target, window, message, wParam, lParam);
}

}  // namespace toolkit
