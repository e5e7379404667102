/*
 * Lays a Palette out as a native ColorPalette in 32-bit words, with room for at least one entry;
 * e.g. count 3 with 2 given entries fills words 2 and 3 and leaves word 4 at 0.
 */
#include "drawing/palette.h"

#include <algorithm>

namespace drawing {

NativePalette::NativePalette(const Palette& palette) : words_(2 + std::max<size_t>(palette.count, 1)) {
    words_[0] = palette.flags;
    words_[1] = palette.count;
    const size_t n = std::min<size_t>(palette.count, palette.entries.size());
    std::copy_n(palette.entries.begin(), n, words_.begin() + 2);
}

Palette NativePalette::ToPalette() const {
    Palette palette;
    palette.flags = words_[0];
    palette.count = words_[1];
    const size_t n = std::min<size_t>(palette.count, words_.size() - 2);
    palette.entries.assign(words_.begin() + 2, words_.begin() + 2 + static_cast<std::ptrdiff_t>(n));
    return palette;
}

}  // namespace drawing
