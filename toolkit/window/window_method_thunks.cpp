// The window's operations handed out as plain routine addresses, and its size limits.
#include "toolkit/window/layered_window.h"

namespace toolkit {
namespace {

constexpr int kPressTitleButtonOperation = 1;

}  // namespace

std::uintptr_t LayeredWindow::GetMethodThunk(int n, int argumentCount) {
    for (const auto& [number, thunk] : ThunkCache) {
        if (number == n) return thunk.Address();
    }
    // Each operation takes its own number of arguments; a request for another count gets none.
    MethodThunk made;
    if (n == kPressTitleButtonOperation && argumentCount == 2) made = MethodThunk(this, &LayeredWindow::PressTitleButton);
    if (!made) return 0;
    ThunkCache.emplace_back(n, std::move(made));
    return ThunkCache.back().second.Address();
}

void LayeredWindow::SetSizeLimits(int minWidth, int minHeight, std::optional<int> maxWidth,
                                  std::optional<int> maxHeight) {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    SizeLimits.LimitsOn = 1;
    SizeLimits.MinTrackWidth = minWidth;
    SizeLimits.MinTrackHeight = minHeight;
    SizeLimits.MaxWidth = maxWidth.value_or(work.right - work.left);
    SizeLimits.MaxHeight = maxHeight.value_or(work.bottom - work.top);
}

}  // namespace toolkit
