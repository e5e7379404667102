// The window operation whose work belongs to the title-bar buttons, which are not built yet. The
// window's creation and take-over already call it where it will run. Until then it changes nothing.
#include "toolkit/window/layered_window.h"

namespace toolkit {

void LayeredWindow::SetTitleButtons(int, int) {}

}  // namespace toolkit
