/*
 * Shifts a band of rows of a 32-bit DIB section in place with one memmove, handling both top-down
 * and bottom-up row order.
 */
#include "toolkit/controls/base/surface_lines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace toolkit {

bool MoveSurfaceLines(HBITMAP bitmap, int top, int bottom, int dy) {
    DIBSECTION section{};
    // GetObject fills a whole DIBSECTION only for a DIB section, so any other bitmap is refused
    // here.
    if (GetObject(bitmap, sizeof section, &section) != sizeof section || section.dsBm.bmBits == nullptr ||
        section.dsBm.bmBitsPixel != 32) {
        return false;
    }
    const int height = section.dsBm.bmHeight;
    const std::ptrdiff_t stride = section.dsBm.bmWidthBytes;
    top = std::max(top, 0);
    bottom = std::min(bottom, height);
    // For top 10, bottom 50 and dy 5, to is 15 and end is 50, so rows 10..44 land on 15..49. For
    // dy -5, rows 15..49 land on 10..44.
    const int to = std::max(top, top + dy);
    const int end = std::min(bottom, bottom + dy);
    // When |dy| is at least the band height, nothing is moved and the answer is still true.
    if (end <= to) return true;
    const bool bottomUp = section.dsBmih.biHeight > 0;
    auto* bits = static_cast<std::uint8_t*>(section.dsBm.bmBits);
    const auto line = [&](int y) { return bits + (bottomUp ? height - 1 - y : y) * stride; };
    // Stored bottom-up, a block of lines starts in memory at its last line.
    std::uint8_t* target = bottomUp ? line(end - 1) : line(to);
    const std::uint8_t* source = bottomUp ? line(end - 1 - dy) : line(to - dy);
    // Pending GDI drawing must reach the bits before they are moved.
    GdiFlush();
    // memmove because source and target overlap; whole strides are moved, padding included.
    std::memmove(target, source, static_cast<std::size_t>(end - to) * static_cast<std::size_t>(stride));
    return true;
}

}  // namespace toolkit
