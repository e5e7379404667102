// Which control of a toolkit window lies under a point of the window picture. The last entry of
// the control table is drawn on top, so the walk goes from the last entry to the first.
#pragma once

#include <span>

#include "toolkit/window/window_list.h"

namespace toolkit {

// What the hit test reads of the window.
struct HitTestFrame {
    bool resizable = false;
    int borderWidth = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
};

// The control ID under (x, y), or 0: in a bottom resize corner of a resizable framed window,
// outside the frame (BorderWidth + 1 < x < PictureWidth - BorderWidth - 1, likewise y, all
// strict), or over no candidate. A candidate is shown, enabled and in use, contains the point
// (edges included), and so does every container of its chain, each enabled; a container ID that
// names no entry (or a chain that loops) fails the candidate.
int HitTestControls(std::span<const ControlRecord> table, const HitTestFrame& frame, int x, int y);

}  // namespace toolkit
