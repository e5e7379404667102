// Lookups across the toolkit's windows and small window-long helpers.
#pragma once

#include <windows.h>

#include <vector>

namespace toolkit {

// Clears the bits of clear and sets those of set in the window value at index (GetWindowLongPtrA);
// when the value changes it is written back and, with flags other than 0, the frame is refreshed
// by SetWindowPos with SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags. 1 when the
// value changed, else 0.
int ChangeWindowLong(HWND window, int index, LONG_PTR clear, LONG_PTR set, UINT flags = 0);

// Number of window records in use that run a modal loop; -1 when there is none.
int CountModalWindows();

// 1-based index of the first entry of the window's attached-window list that is in use; 0 when
// there is none or the window is no toolkit window ("CK_Fcck" other than 1).
int FindAttachedWindow(HWND window);

// For every window record in order and every entry of its control table in order (free entries
// included): the control ID, the container ID and the rectangle, appended to the three lists.
// Returns the number of window records.
int ListAllControls(std::vector<int>& ids, std::vector<int>& containers, std::vector<RECT>& rectangles);

}  // namespace toolkit
