// The window procedure's paint routes, which the window painting fills in: until then a paint
// draws nothing and a changed window text leaves the picture as it was.
#include "toolkit/window/layered_window.h"

namespace toolkit {

void LayeredWindow::OnPaint(HWND) {}

void LayeredWindow::OnPaintFirst(HWND, HDC, int) {}

void LayeredWindow::RedrawCaptionText() {}

}  // namespace toolkit
