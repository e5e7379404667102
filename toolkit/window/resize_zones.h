// Resize zones of a frameless window: where along its edges a press resizes it, which system
// sizing command and cursor go with each zone. Pure geometry on client coordinates.
#pragma once

#include <windows.h>

namespace toolkit {

enum ResizeZone : int {
    kZoneNone = 0,
    kZoneLeft = 1,
    kZoneTop = 2,
    kZoneRight = 3,
    kZoneBottom = 4,
    kZoneTopLeft = 5,
    kZoneTopRight = 6,
    kZoneBottomRight = 7,
    kZoneBottomLeft = 8,
};

// The corner squares of the zones a press records and a drag uses.
inline constexpr int kResizeCornerSize = 10;

// The zone of the point (x, y) of a width x height client area. The sides are bands `edge` wide
// (the bottom one two pixels deeper) between the corner squares, `corner` wide; points outside
// the area count for the band they lie beyond. The sides are tested before the corners.
int ResizeZoneAt(int width, int height, int x, int y, int edge, int corner);

// WM_SYSCOMMAND's SC_SIZE with the zone's edge (0 for kZoneNone or an unknown zone).
WPARAM SizingCommandFor(int zone);
// The system cursor of the zone (IDC_SIZEWE, IDC_SIZENS, IDC_SIZENWSE, IDC_SIZENESW); null for none.
LPCSTR SizingCursorFor(int zone);
// The side a cursor zone reports (CursorZoneActive): 1 right, 2 bottom, 3 left, 4 top; a corner
// counts for its right side, else its bottom one, else its left one. 0 for none.
int CursorSideFor(int zone);

}  // namespace toolkit
