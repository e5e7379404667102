// The scroll bar controls' window side.
#pragma once

#include <windows.h>

namespace toolkit {

// The container of control id in host: its control ID, 0 for a control placed on the window
// itself, -1 when host is no toolkit window, id names no entry of its table or a freed one.
int GetContainerControl(HWND host, int id);

}  // namespace toolkit
