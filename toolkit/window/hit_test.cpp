/*
 * Finds the topmost control under a point of the window picture. LayeredWindow::HitTest fetches
 * the window's control table and frame sizes and hands them to HitTestControls. That function
 * rejects the bottom resize corners and the frame, then walks entries from last to first and
 * answers the first usable one whose container chain also contains the point.
 */
#include "toolkit/window/hit_test.h"

#include "toolkit/window/layered_window.h"

namespace toolkit {
namespace {

bool Contains(const RECT& r, int x, int y) {
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

// Whether every container of the entry's chain contains the point and is enabled.
bool ContainersPass(std::span<const ControlRecord> table, const ControlRecord& entry, int x, int y) {
    int container = entry.ContainerId;
    for (std::size_t steps = 0; container >= 1; ++steps) {
        // Container IDs are 1-based indexes into the table. The step count is capped at the table
        // size, so a chain that loops fails instead of running forever.
        if (container > static_cast<int>(table.size()) || steps >= table.size()) return false;
        const ControlRecord& c = table[static_cast<std::size_t>(container) - 1];
        if (!Contains(c.Rect, x, y) || c.Disabled) return false;
        container = c.ContainerId;
    }
    return true;
}

}  // namespace

int HitTestControls(std::span<const ControlRecord> table, const HitTestFrame& frame, int x, int y) {
    const int w = frame.pictureWidth;
    const int h = frame.pictureHeight;
    const int b = frame.borderWidth;
    // Example: a 200 x 100 picture rejects points with y ≥ 94 and x either ≥ 194 or ≤ 6.
    if (frame.resizable && b > 0 && y >= h - 6 && (x >= w - 6 || x <= 6)) return 0;
    // Example: border 2 on 200 x 100 keeps only 3 < x < 197 and 3 < y < 97.
    if (!(b + 1 < x && x < w - b - 1 && b + 1 < y && y < h - b - 1)) return 0;
    for (std::size_t i = table.size(); i > 0; --i) {
        const ControlRecord& entry = table[i - 1];
        if (!entry.Shown || entry.Disabled || entry.Free) continue;
        if (!Contains(entry.Rect, x, y)) continue;
        if (ContainersPass(table, entry, x, y)) return entry.ControlId;
    }
    return 0;
}

int LayeredWindow::HitTest(int x, int y) {
    const LayeredWindowRecord* record = WindowRecordOf(WindowHandle);
    if (!record) return 0;
    return HitTestControls(record->ControlRecords,
                           HitTestFrame{Resizable != 0, BorderWidth, PictureWidth, PictureHeight}, x, y);
}

}  // namespace toolkit
