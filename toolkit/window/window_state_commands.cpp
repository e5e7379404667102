// Maximise, minimise and restore: the system command sent to the window, with the window's own
// flags; and the resize zone under a point, which a left press records.
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"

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
    CaptionMaximized = 0;
    const LRESULT result = SendMessageA(WindowHandle, WM_SYSCOMMAND, SC_RESTORE, 0);
    if (Minimized == 0) Maximized = 0;
    Minimized = 0;
    return result;
}

int LayeredWindow::GetResizeZone(HWND window, LPARAM lParam) {
    if (HotControl > 0) return -1;
    RECT client{};
    GetClientRect(window, &client);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    const int x = PointX(lParam);
    const int y = PointY(lParam);
    // The edge is 5 pixels on a framed window that is not layered, else the border.
    const int e = !Layered && SkinMode() != 0 ? 5 : BorderWidth;
    constexpr int kCorner = 10;
    const bool middleRows = kCorner < y && y < h - kCorner;
    const bool middleColumns = kCorner < x && x < w - kCorner;
    if (x <= e && middleRows) return 1;
    if (x >= w - e && middleRows) return 3;
    if (middleColumns && y <= e) return 2;
    if (middleColumns && y >= h - e - 2) return 4;  // the bottom band is two pixels deeper
    if (x <= kCorner && y <= kCorner) return 5;
    if (x >= w - kCorner && y <= kCorner) return 6;
    if (x <= kCorner && y >= h - kCorner) return 8;
    if (x >= w - kCorner && y >= h - kCorner) return 7;
    return 0;
}

}  // namespace toolkit
