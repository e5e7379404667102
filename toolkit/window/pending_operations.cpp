// Window operations whose work belongs to the window setters and the window region, which are
// not built yet. The window's creation and take-over already call them where they will run.
// Until then none of them changes anything.
#include "toolkit/window/layered_window.h"

namespace toolkit {

void LayeredWindow::SetFont(std::optional<std::string>, std::optional<int>, std::optional<int>, std::optional<int>,
                            std::optional<int>, std::optional<int>, std::optional<int>, int) {}

void LayeredWindow::UpdateRegion() {}

}  // namespace toolkit
