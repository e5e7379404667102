// Window operations whose work belongs to the window painting, the caption, the title-bar buttons
// and the window region, which are not built yet. The window's creation and take-over already call
// them where they will run. Until then none of them changes anything, and Repaint answers that
// nothing was rendered.
#include "toolkit/window/layered_window.h"

namespace toolkit {

void LayeredWindow::SetFont(std::optional<std::string>, std::optional<int>, std::optional<int>, std::optional<int>,
                            std::optional<int>, std::optional<int>, std::optional<int>, int) {}

void LayeredWindow::PreparePictureSurface(const drawing::Bytes&) {}

void LayeredWindow::UpdateRegion() {}

void LayeredWindow::LayoutCaption() {}

void LayeredWindow::SetTitleButtons(int, int) {}

bool LayeredWindow::Repaint(std::optional<int>, std::optional<int>) {
    return false;
}

}  // namespace toolkit
