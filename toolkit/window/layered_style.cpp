/*
 * Reads and clears the WS_EX_LAYERED bit of the extended style through GetWindowLongA and
 * SetWindowLongA.
 */
#include "toolkit/window/layered_style.h"

namespace toolkit {

void ClearLayeredStyle(HWND window) {
    const LONG style = GetWindowLongA(window, GWL_EXSTYLE);
    if (style & WS_EX_LAYERED) SetWindowLongA(window, GWL_EXSTYLE, style & ~WS_EX_LAYERED);
}

bool HasLayeredStyle(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

}  // namespace toolkit
