// Window operations whose work belongs to the title-bar buttons and the window region, which are
// not built yet. The window's creation and take-over already call them where they will run. Until
// then none of them changes anything.
#include "toolkit/window/layered_window.h"

namespace toolkit {

void LayeredWindow::UpdateRegion() {}

void LayeredWindow::SetTitleButtons(int, int) {}

}  // namespace toolkit
