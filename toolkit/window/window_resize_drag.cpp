// Moving and resizing a frameless window with the mouse: the resize zone under a press, the
// sizing cursors, and handing the move or resize to the system's own loop (WM_NCLBUTTONDOWN with
// HTCAPTION, WM_SYSCOMMAND with SC_SIZE and an edge), which runs inside the SendMessage call.
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/resize_zones.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return SIZE{client.right - client.left, client.bottom - client.top};
}

}  // namespace

int LayeredWindow::ResizeEdgeWidth() const {
    return !Layered && SkinMode() != 0 ? 5 : BorderWidth;
}

int LayeredWindow::GetResizeZone(HWND window, LPARAM lParam) {
    if (HotControl > 0) return -1;
    const SIZE client = ClientSize(window);
    return ResizeZoneAt(client.cx, client.cy, PointX(lParam), PointY(lParam), ResizeEdgeWidth(), kResizeCornerSize);
}

bool LayeredWindow::StartCaptionMove(HWND window, bool refuseResizable) {
    if (!Draggable || Maximized) return false;
    if (HotControl > 0) {
        // A press on a control that takes the focus (a button, a box) never moves the window; one
        // on a label does.
        const ControlRecord* entry = ControlEntry(window, HotControl);
        if (!entry || entry->TabStop) return false;
    } else if (refuseResizable && Resizable) {
        return false;  // the band decides first whether this press resizes
    }
    SizingActive = 1;
    SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    // The press is used up by the system's loop (or by whoever refused it).
    LeftButtonOnFrame = 0;
    return true;
}

void LayeredWindow::RunSizingLoop(HWND window, int zone) {
    ::SetCursor(LoadCursorA(nullptr, SizingCursorFor(zone)));
    SendMessageA(window, WM_SYSCOMMAND, SizingCommandFor(zone), 0);
    LeftButtonOnFrame = 0;
}

void LayeredWindow::DragOrResize(HWND window, LPARAM lParam) {
    if (StartCaptionMove(window, true)) return;
    if (!Resizable || Maximized) return;
    // The bands of GetResizeZone, so that every side and corner can be reached from inside.
    if (const int zone = GetResizeZone(window, lParam); zone > 0) {
        RunSizingLoop(window, zone);
        return;
    }
    StartCaptionMove(window, false);
}

void LayeredWindow::StartSystemResize(HWND window, LPARAM lParam) {
    SizingActive = 0;
    if (StartCaptionMove(window, true)) return;
    if (!Resizable || Maximized) return;
    const SIZE client = ClientSize(window);
    const int zone = PressedResizeZone > 0 ? ResizeZoneAt(client.cx, client.cy, PointX(lParam), PointY(lParam),
                                                          ResizeEdgeWidth(), ResizeBand)
                                           : kZoneNone;
    if (zone > 0) {
        RunSizingLoop(window, zone);
        return;
    }
    StartCaptionMove(window, false);
}

void LayeredWindow::UpdateResizeCursor(HWND window, LPARAM lParam) {
    if (!Resizable || Maximized) return;
    CursorZoneActive = 0;
    const int zone = GetResizeZone(window, lParam);
    if (zone <= 0) return;  // no band here, or a control under the mouse keeps its own cursor
    CursorZoneActive = CursorSideFor(zone);
    ::SetCursor(LoadCursorA(nullptr, SizingCursorFor(zone)));
}

void LayeredWindow::UpdateResizeCursorClient(HWND window, LPARAM lParam) {
    if (!Resizable || Maximized) return;
    const SIZE client = ClientSize(window);
    const int zone = ResizeZoneAt(client.cx, client.cy, PointX(lParam), PointY(lParam), ResizeEdgeWidth(), ResizeBand);
    if (zone > 0) ::SetCursor(LoadCursorA(nullptr, SizingCursorFor(zone)));
}

}  // namespace toolkit
