// The window's operations handed out as plain routine addresses, and its size limits.
#include "toolkit/window/layered_window.h"

namespace toolkit {
namespace {

constexpr int kPressTitleButtonOperation = 1;

}  // namespace

std::uintptr_t LayeredWindow::GetMethodThunk(int n, int argumentCount) {
    // Each operation takes its own number of arguments; a request for another count gets none.
    return CachedMethodThunk(ThunkCache, n, [&] {
        return n == kPressTitleButtonOperation
                   ? MakeMethodThunk(static_cast<std::size_t>(argumentCount), this, &LayeredWindow::PressTitleButton)
                   : MethodThunk();
    });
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
