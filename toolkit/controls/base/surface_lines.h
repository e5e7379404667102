// Moving lines of a control's surface, for the lists that scroll by moving their picture.
#pragma once

#include <windows.h>

namespace toolkit {

// Moves the lines [top, bottom) of a 32-bit DIB section by dy (down when positive); the lines
// that dy moves out of the range are dropped, those it leaves keep their old pixels. False when
// the bitmap is no 32-bit section.
bool MoveSurfaceLines(HBITMAP bitmap, int top, int bottom, int dy);

}  // namespace toolkit
