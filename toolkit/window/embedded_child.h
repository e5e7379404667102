// Styles of a window that becomes an embedded child of a toolkit window.
#pragma once

#include <windows.h>

namespace toolkit {

// Removes the frame from the window's styles: WS_CAPTION (when both of its bits are set), then
// WS_BORDER; from the extended style WS_EX_PALETTEWINDOW (when all of its bits are set),
// WS_EX_OVERLAPPEDWINDOW (likewise), then WS_EX_WINDOWEDGE, WS_EX_CLIENTEDGE and
// WS_EX_DLGMODALFRAME. Every other bit stays.
void StripFrameStyles(HWND window);

// Makes the window a child of parent: a popup window loses WS_POPUP and WS_CLIPCHILDREN, every
// window gets WS_CHILD, and parent becomes its parent.
void MakeChildWindowOf(HWND window, HWND parent);

}  // namespace toolkit
