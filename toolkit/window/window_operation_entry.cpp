// Window operations that the window procedure calls and whose work belongs to the resizing and
// dragging, the close effects and the background cross-fade, which are not built yet. Until their code replaces them none of them changes anything: the window is neither moved
// nor resized by the mouse, a close plays no animation and a fade draws no frame.
#include "toolkit/window/layered_window.h"

namespace toolkit {

void LayeredWindow::UpdateResizeCursor(HWND, LPARAM) {}

void LayeredWindow::DragOrResize(HWND, LPARAM) {}

void LayeredWindow::PlayCloseAnimation() {}

void LayeredWindow::FadeStep(int) {}

}  // namespace toolkit
