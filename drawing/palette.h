// Colour palettes as GDI+ exchanges them (ColorPalette: flags, count, then count ARGB entries).
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <vector>

#include "drawing/conversions.h"

namespace drawing {

struct Palette {
    UINT flags = 0;
    UINT count = 0;
    std::vector<Argb> entries;
};

// A native ColorPalette in 32-bit words; it always holds count entries (missing ones are 0).
class NativePalette {
public:
    explicit NativePalette(const Palette& palette);
    explicit NativePalette(size_t bytes) : words_((bytes + sizeof(UINT) - 1) / sizeof(UINT) + 2) {}
    Gdiplus::ColorPalette* get() { return reinterpret_cast<Gdiplus::ColorPalette*>(words_.data()); }
    UINT size_bytes() const { return static_cast<UINT>(words_.size() * sizeof(UINT)); }
    // flags, count and as many entries as count says (and the buffer holds).
    Palette ToPalette() const;

private:
    std::vector<UINT> words_;
};

}  // namespace drawing
