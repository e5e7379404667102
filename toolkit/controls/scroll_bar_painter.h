// The picture of a scroll bar: track, thumb and the two arrow buttons, each from its skin when
// one is loaded, else drawn from the bar's base colour in the rounded style (capsule or pill
// track and thumb, the small grey triangle on arrow buttons that show a background only while
// hot) or the square style (rectangles, the blue-grey chevron, arrow backgrounds always).
#pragma once

#include "drawing/graphics_operations.h"
#include "drawing/graphics_path.h"
#include "toolkit/controls/scroll_bar_model.h"

namespace toolkit {

// Adds to path one closed vertical capsule over (x, y, width, height): the lower half circle in
// the square of side d at the bottom, the upper one at the top, joined along the sides; d is the
// width truncated toward zero. Nothing is added, and the result is false, when d is below 1 or a
// value is not finite.
bool AddCapsulePath(drawing::GraphicsPath& path, float x, float y, float width, float height);

// Draws the whole bar into graphics in control coordinates (the caller has cleared the area).
// Nothing is drawn while the bar's Maximum is 1 or less, or while a hover-only bar has no hot
// part. A disabled bar shows no thumb. The graphics context is left with anti-aliased smoothing
// and high-quality bilinear interpolation.
void PaintScrollBar(drawing::GraphicsOperations& graphics, ScrollBarModel& bar, bool disabled);

}  // namespace toolkit
