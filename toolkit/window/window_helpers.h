// Small window routines of window creation and take-over.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace toolkit {

// Width and height of the work area (SPI_GETWORKAREA).
int WorkAreaWidth();
int WorkAreaHeight();
// Appends every top-level window of the current thread to out; how many it appended.
int ListThreadWindows(std::vector<HWND>& out);
// 1 when the window's style holds WS_DISABLED.
int IsWindowDisabled(HWND window);

// The window rectangle less the parent's (or owner's) window rectangle.
RECT GetRectInParent(HWND window);
// The window's text: GetWindowTextA, else WM_GETTEXT for windows that answer only that.
std::string GetWindowTextAny(HWND window);
// 1 when a font of that face is installed, else 0. The answer is kept until the fonts change.
int FontInstalled(const std::string& face);
// Forgets the kept answers of FontInstalled (the system's fonts changed: WM_FONTCHANGE).
void ForgetInstalledFonts();

// Window values by kind: 1 GWL_EXSTYLE, 2 GWLP_HINSTANCE, 3 GWLP_ID, 4 GWL_STYLE, 5 GWLP_WNDPROC,
// 6 GWLP_HWNDPARENT, 7 the index -26 (which Windows does not know: it reads 0); pointer-sized on
// both targets. Any other kind reads 0 and changes nothing.
LONG_PTR GetWindowLongByKind(HWND window, int kind);
LONG_PTR SetWindowLongByKind(HWND window, LONG_PTR value, int kind);

// DragAcceptFiles, with the shell's library loaded on first use (the program's start needs none of
// it); nothing happens when the library cannot be had.
void AcceptDroppedFiles(HWND window, bool accept);
// DragQueryFileA and DragFinish likewise: 0 and nothing when the library cannot be had.
UINT QueryDroppedFile(HDROP drop, UINT index, char* name, UINT size);
void FinishDrop(HDROP drop);

// Gives the window WS_EX_LAYERED; with transparent, also WS_EX_TRANSPARENT when it has neither.
void MakeLayeredStyle(HWND window, bool transparent);

}  // namespace toolkit
