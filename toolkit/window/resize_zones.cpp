/*
 * Classifies a point of a frameless window's client area into one of eight resize zones, then maps
 * a zone to the system sizing command, the system cursor and a side number. The functions are
 * independent lookups keyed by the zone value that ResizeZoneAt returns. Callers find the zone
 * first and pass it to the others. kZoneNone yields 0 or null from each of them.
 */
#include "toolkit/window/resize_zones.h"

namespace toolkit {

// With width 200, height 100, edge 4 and corner 10: (2, 50) lies in the middle rows (10 < 50 < 90)
// and is at most 4 from the left, so kZoneLeft. (2, 5) is in neither middle band and falls to
// kZoneTopLeft. (150, 95) passes y >= 94, so kZoneBottom, a band six rows deep. A point with x =
// -3 also counts as left, since only one bound is tested.
int ResizeZoneAt(int width, int height, int x, int y, int edge, int corner) {
    const bool middleRows = corner < y && y < height - corner;
    const bool middleColumns = corner < x && x < width - corner;
    if (x <= edge && middleRows) return kZoneLeft;
    if (x >= width - edge && middleRows) return kZoneRight;
    if (middleColumns && y <= edge) return kZoneTop;
    if (middleColumns && y >= height - edge - 2) return kZoneBottom;
    if (x <= corner && y <= corner) return kZoneTopLeft;
    if (x >= width - corner && y <= corner) return kZoneTopRight;
    if (x <= corner && y >= height - corner) return kZoneBottomLeft;
    if (x >= width - corner && y >= height - corner) return kZoneBottomRight;
    return kZoneNone;
}

// The zone's WMSZ edge is added to SC_SIZE so that a WM_SYSCOMMAND starts the system's sizing loop
// on that edge. A 0 result tells the caller there is nothing to send.
WPARAM SizingCommandFor(int zone) {
    switch (zone) {
        case kZoneLeft: return SC_SIZE + WMSZ_LEFT;
        case kZoneRight: return SC_SIZE + WMSZ_RIGHT;
        case kZoneTop: return SC_SIZE + WMSZ_TOP;
        case kZoneBottom: return SC_SIZE + WMSZ_BOTTOM;
        case kZoneTopLeft: return SC_SIZE + WMSZ_TOPLEFT;
        case kZoneTopRight: return SC_SIZE + WMSZ_TOPRIGHT;
        case kZoneBottomLeft: return SC_SIZE + WMSZ_BOTTOMLEFT;
        case kZoneBottomRight: return SC_SIZE + WMSZ_BOTTOMRIGHT;
        default: return 0;
    }
}

LPCSTR SizingCursorFor(int zone) {
    switch (zone) {
        case kZoneLeft:
        case kZoneRight: return IDC_SIZEWE;
        case kZoneTop:
        case kZoneBottom: return IDC_SIZENS;
        case kZoneTopLeft:
        case kZoneBottomRight: return IDC_SIZENWSE;
        case kZoneTopRight:
        case kZoneBottomLeft: return IDC_SIZENESW;
        default: return nullptr;
    }
}

// Each corner reports a single side, chosen in the order right, bottom, left.
int CursorSideFor(int zone) {
    switch (zone) {
        case kZoneRight:
        case kZoneTopRight:
        case kZoneBottomRight: return 1;
        case kZoneBottom:
        case kZoneBottomLeft: return 2;
        case kZoneLeft:
        case kZoneTopLeft: return 3;
        case kZoneTop: return 4;
        default: return 0;
    }
}

}  // namespace toolkit
