// The window region of windows painted by BitBlt: rounded like their frame. A layered window needs
// none, its picture's alpha gives its outline.
#include "toolkit/window/window_region.h"

#include <algorithm>

#include "toolkit/window/layered_window.h"

namespace toolkit {
namespace {

// Hands the window a region rounded by an ellipse of that size over its client area; the window
// owns the region from then on.
void SetRoundedClientRegion(HWND window, int ellipse) {
    RECT client{};
    if (!GetClientRect(window, &client)) return;
    HRGN region = CreateRoundRectRgn(0, 0, client.right + 1, client.bottom + 1, ellipse, ellipse);
    if (region && !SetWindowRgn(window, region, TRUE)) DeleteObject(region);
}

constexpr int kBorderedCorner = 5;

}  // namespace

void LayeredWindow::UpdateRegion() {
    if (Layered != 0 || !IsWindow(WindowHandle)) return;
    if (Skin().IsLoaded()) {
        SetRoundedClientRegion(WindowHandle, Skin().GetCornerSize() - 1);
    } else if (Bordered && RoundCorners) {
        SetRoundedClientRegion(WindowHandle, kBorderedCorner);
    }
}

void LayeredWindow::SetRoundRegion(HWND target, int corner) {
    if (Layered != 0) return;
    const HWND window = target ? target : WindowHandle;
    if (!IsWindow(window)) return;
    SetRoundedClientRegion(window, corner - 1);
}

RECT LayeredWindow::GetInnerRect() const {
    RECT client{};
    GetClientRect(WindowHandle, &client);
    return RECT{BorderWidth, BorderWidth, client.right - BorderWidth, client.bottom - BorderWidth};
}

int AddRoundRectArcs(drawing::GraphicsPath& path, float x, float y, float width, float height, int percent) {
    percent = std::clamp(percent, 1, 100);
    const float rx = static_cast<float>(static_cast<int>(width * static_cast<float>(percent) / 100.0f));
    const float ry = static_cast<float>(static_cast<int>(height * static_cast<float>(percent) / 100.0f));
    path.AddArc(x + width - rx, y, rx, ry, 270, 90);
    path.AddArc(x + width - rx, y + height - ry, rx, ry, 0, 90);
    path.AddArc(x, y + height - ry, rx, ry, 90, 90);
    path.AddArc(x, y, rx, ry, 180, 90);
    return path.CloseFigure() ? 1 : 0;
}

}  // namespace toolkit
