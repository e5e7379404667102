// The WS_EX_LAYERED bit of a window's extended style.
#pragma once

#include <windows.h>

namespace toolkit {

// Removes WS_EX_LAYERED from the window's extended style (nothing is written when it is not set).
void ClearLayeredStyle(HWND window);

// Whether the window's extended style has WS_EX_LAYERED (false for no window).
bool HasLayeredStyle(HWND window);

}  // namespace toolkit
