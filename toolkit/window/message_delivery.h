// Message delivery and window services.
//
// Controls are not windows: a message reaches a control only because the toolkit calls the
// control's message handler itself. SendControlMessage and SendWindowMessage are that path: direct
// in-process calls, never through the Windows queue. They also carry the toolkit's private
// messages (control and window messages numbered 1150 and up), which never travel through Win32.
// The rest are small services of the window procedure and the control classes: attached windows
// and shadows kept in step with their owner, child windows excluded from a paint, embedded child
// windows repainted, the message queue emptied, mouse coordinates unpacked.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"
#include "toolkit/window/private_messages.h"

namespace toolkit {

// Calls the handler of control `controlId` of the toolkit window `window` with the message and
// answers its answer (0: the control consumed it). 0 for kTypeNameMessage, without delivering;
// -1, without delivering, when the window is no toolkit window or the ID names no control.
std::intptr_t SendControlMessage(int controlId, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window procedure of a toolkit window directly; -1 for any other window.
std::intptr_t SendWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The x and y packed in a mouse message's lParam, each a signed 16-bit value.
inline int PointX(LPARAM lParam) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lParam & 0xFFFF));
}
inline int PointY(LPARAM lParam) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((lParam >> 16) & 0xFFFF));
}

// IsWindowVisible as 0 or 1.
int WindowVisible(HWND window);
// Keeps the windows attached to a toolkit window with it: mode 0 moves each to the owner's
// position plus its offset; any other mode gives each the owner's coming visibility (called on
// WM_SHOWWINDOW, before Windows changes the owner's). Attached windows that are gone are skipped.
void MoveAttachedWindows(HWND owner, int mode);
// The window's shadow window, when it has one (checked to be a shadow owned by it); else null.
HWND ShadowWindowOf(HWND owner);
// Shows or hides (visibilityOnly) or places the window's shadow around it; nothing without one.
void MoveShadow(HWND owner, bool show, bool visibilityOnly);
// Excludes every visible direct child window of window from dc's clip (rectangles in the
// window's client coordinates, left and top at least 0). Without a dc, GetDC(window), which the
// caller releases. Answers the dc.
HDC ExcludeChildWindows(HWND window, HDC dc = nullptr);
// The child's window rectangle in its parent's client coordinates.
RECT GetChildRectInParent(HWND child);
// 1 when the window's extended style holds WS_EX_TRANSPARENT.
int HasTransparentStyle(HWND window);
// Asks every visible embedded child window of window, recursively, to repaint on its next paint.
void RequestRepaintEmbedded(HWND window);
// Re-activates and invalidates every visible child window, recursively; with skipEmbedded the
// embedded children of the first level are left alone.
void RefreshChildWindows(HWND window, bool skipEmbedded);
// The window record's captured control becomes 0.
void ReleaseCapturedControl(HWND window);
// Dispatches every queued message of the thread. A WM_QUIT ends it: the quit is posted again with
// its exit code for the message loop, and the result is true.
inline bool PumpMessages() {
    return ProcessEvents();
}
// A copy of the zero-terminated text at an address carried by an in-process message; empty for 0.
std::string TextFromAddress(std::intptr_t address);

// --- Input state shared by the windows and the controls ---
// The window record's captured control becomes controlId: the control holds the mouse (every move
// goes to it, its release is its click) until ReleaseCapturedControl. Nothing for a window that is
// no toolkit window.
void SetCapturedControl(HWND window, int controlId);
// The held modifier keys as event arguments carry them: 1 Ctrl, 2 Shift, 4 Alt (GetKeyState).
int ModifierBits();
// The control that last received WM_MOUSEHOVER (0 before any); dropped files name it.
int LastHoveredControl();
void SetLastHoveredControl(int controlId);
// 1 while a popup menu is shown: the next mouse activation of a toolkit window clears it and
// activates the window that was clicked.
int MenuShownFlag();
void SetMenuShownFlag(int value);

// --- Integer lists handed over in global memory (answers of in-process messages) ---
// A fixed global block holding the values as 32-bit integers, in order; the receiver frees it.
// Null for an empty list.
HGLOBAL IntArrayToGlobal(std::span<const int> values);
// out becomes the block's 32-bit integers, in order; true when the block held any. With release
// the block is freed afterwards (also when it was empty).
bool ReadIntArrayFromGlobal(HGLOBAL block, std::vector<int>& out, bool release = true);
// The block's size in bytes; 0 for a null or freed block.
std::size_t GlobalBlockSize(HGLOBAL block);
// A copy of the block's first bytes, at most length of them; empty for a block of size 0.
std::vector<std::uint8_t> CopyGlobalBlock(HGLOBAL block, std::size_t length);
// Frees the block; true when it was freed.
bool FreeGlobalBlock(HGLOBAL block);

}  // namespace toolkit
