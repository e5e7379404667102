// Reading and writing the pixels of a 32-bit DIB section selected into a memory device context,
// as stored (0xAARRGGBB, colours premultiplied by alpha), with y counted from the top.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "drawing/conversions.h"

namespace dcpixels {

// The section's bits, rows from the top; null without a 32-bit section.
struct Section {
    std::uint32_t* bits = nullptr;
    int width = 0, height = 0;
    bool bottomUp = true;
    std::uint32_t* At(int x, int y) const {
        if (!bits || x < 0 || y < 0 || x >= width || y >= height) return nullptr;
        return bits + static_cast<std::ptrdiff_t>(bottomUp ? height - 1 - y : y) * width + x;
    }
};

inline Section SectionOf(HDC dc) {
    GdiFlush();
    DIBSECTION ds{};
    const HGDIOBJ bitmap = dc ? GetCurrentObject(dc, OBJ_BITMAP) : nullptr;
    if (!bitmap || GetObject(bitmap, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBitsPixel != 32) return {};
    return {static_cast<std::uint32_t*>(ds.dsBm.bmBits), ds.dsBm.bmWidth, ds.dsBm.bmHeight,
            ds.dsBmih.biHeight > 0};
}

}  // namespace dcpixels

// The stored pixel; 0xDEADBEEF when there is none there.
inline drawing::Argb DcPixel(HDC dc, int x, int y) {
    const std::uint32_t* p = dcpixels::SectionOf(dc).At(x, y);
    return p ? *p : 0xDEADBEEF;
}

// Stores a pixel as it is (the caller premultiplies); false when there is none there.
inline bool SetDcPixel(HDC dc, int x, int y, drawing::Argb value) {
    std::uint32_t* p = dcpixels::SectionOf(dc).At(x, y);
    if (!p) return false;
    *p = value;
    return true;
}
