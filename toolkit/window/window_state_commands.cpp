// Maximise, minimise and restore: the system command sent to the window, with the window's own
// flags; clipping a device context to the window's controls.
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/window_list.h"

namespace toolkit {

LRESULT LayeredWindow::Maximize() {
    const LRESULT result = SendMessageA(WindowHandle, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    Maximized = 1;
    return result;
}

LRESULT LayeredWindow::Minimize() {
    const LRESULT result = SendMessageA(WindowHandle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Minimized = 1;
    return result;
}

LRESULT LayeredWindow::Restore() {
    // A minimised window goes back to the state it was minimised from (the window procedure keeps
    // it in CaptionMaximized on SC_MINIMIZE, and on SC_RESTORE takes it back and shows the
    // title-bar button of that state); a maximised one becomes normal. The flag is read by the
    // command, so it is cleared only afterwards, and only when the window is not left maximised
    // (then the next caption double-click restores it).
    const int wasMinimized = Minimized;
    const int minimizedFrom = CaptionMaximized;
    const LRESULT result = SendMessageA(WindowHandle, WM_SYSCOMMAND, SC_RESTORE, 0);
    Maximized = wasMinimized ? minimizedFrom : 0;
    Minimized = 0;
    CaptionMaximized = Maximized;
    return result;
}

BOOL LayeredWindow::ShowMinimizedAsync(HWND window, int minimize) {
    return ShowWindowAsync(window, minimize == 1 ? SW_MINIMIZE : SW_RESTORE);
}

namespace {

// Calls clip with the rectangle of every entry lying directly on the window; with shownOnly, only
// of the entries that are shown and in use.
template <class Clip>
void ForEachTopLevelEntry(HWND window, bool shownOnly, Clip clip) {
    const LayeredWindowRecord* record = WindowRecordOf(window);
    if (!record) return;
    for (const ControlRecord& entry : record->ControlRecords) {
        if (entry.ContainerId != 0) continue;
        if (shownOnly && (entry.Free || !entry.Control || !entry.Shown)) continue;
        clip(entry.Rect);
    }
}

}  // namespace

void LayeredWindow::ExcludeControls(HDC dc) const {
    ForEachTopLevelEntry(WindowHandle, true,
                         [dc](const RECT& r) { ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom); });
}

void LayeredWindow::IntersectControls(HDC dc) const {
    // Every entry on the window counts, hidden and free ones too: the clip is what all of their
    // rectangles share.
    ForEachTopLevelEntry(WindowHandle, false,
                         [dc](const RECT& r) { IntersectClipRect(dc, r.left, r.top, r.right, r.bottom); });
}

}  // namespace toolkit
