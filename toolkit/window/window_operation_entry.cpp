// Window operations that the window procedure calls and whose work belongs to the close effects
// and the background cross-fade, which are not built yet. Until their code replaces them neither
// changes anything: a close plays no animation and a fade draws no frame.
#include "toolkit/window/layered_window.h"

namespace toolkit {

void LayeredWindow::PlayCloseAnimation() {}

void LayeredWindow::FadeStep(int) {}

}  // namespace toolkit
