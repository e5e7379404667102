// Free routines of the paint handling (the window's own operations are LayeredWindow's: the paint
// routes, picture layers, the picture surface, snapshots, pixel queries and the layered style).
#pragma once

#include <windows.h>

#include "platform/unique_handle.h"

namespace toolkit {

// The GDI+ image-format identifiers of the two snapshot formats the toolkit uses.
inline constexpr char kBmpFormat[] = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr char kPngFormat[] = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";

// A new 32-bit DIB section of width x height holding the source's (0, 0, width, height); none when
// it cannot be made. The source stays the caller's.
UniqueGdi<HBITMAP> CaptureToBitmap(HDC source, int width, int height);

// The window DC (GetWindowDC) of the window with every visible child window's rectangle excluded
// from its clip; the caller releases it with ReleaseDC.
HDC GetWindowDCWithoutChildren(HWND window);

}  // namespace toolkit
