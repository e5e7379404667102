// The states of four-state skins as drawn at one size, kept and shared: a face that draws its skin
// first onto a clear surface copies the kept picture in instead of drawing the nine-grid again
// (the board's 54 slots share a few pictures). A picture is made once per state record (picture
// bytes, cells, draw mode, margins), size and pixel-offset mode, drawn exactly as the face painter
// draws it onto a clear surface, so the copy has the same pixels. A few are kept, the least
// recently used going first. User-interface thread only.
#pragma once

#include <windows.h>

#include <cstddef>

#include "drawing/skin_image.h"

namespace toolkit {

// Copies the picture of skin's state drawn at (0, 0, size) onto a clear 32-bit surface into
// target at (0, 0). halfPixelOffset: drawn in the high-quality pixel-offset mode (the faces of
// kinds 0 and 1). False (target untouched) for a state the skin does not have or a picture that
// cannot be made: the caller draws the skin itself.
bool CopyKeptSkinState(drawing::SkinImage& skin, int state, SIZE size, bool halfPixelOffset, HDC target);

// How many pictures are kept now (tests).
std::size_t KeptSkinStateCount();

// Whether the picture of skin's state at size is kept now (tests).
bool SkinStateKept(const drawing::SkinImage& skin, int state, SIZE size, bool halfPixelOffset);

}  // namespace toolkit
