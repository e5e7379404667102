// Window operations that the window procedure calls and whose work belongs to the resizing and
// dragging, which is not built yet. Until its code replaces them neither changes anything: the
// window is neither moved nor resized by the mouse.
#include "toolkit/window/layered_window.h"

namespace toolkit {

void LayeredWindow::UpdateResizeCursor(HWND, LPARAM) {}

void LayeredWindow::DragOrResize(HWND, LPARAM) {}

}  // namespace toolkit
