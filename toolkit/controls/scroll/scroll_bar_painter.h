// The picture of a scroll bar: track, thumb and the two arrow buttons, each from its skin when
// one is loaded, else drawn from the bar's base colour in the rounded style (capsule or pill
// track and thumb, the small grey triangle on arrow buttons that show a background only while
// hot) or the square style (rectangles, the blue-grey chevron, arrow backgrounds always).
#pragma once

#include <windows.h>

#include <optional>

#include "drawing/graphics_operations.h"
#include "drawing/graphics_path.h"
#include "toolkit/controls/scroll/scroll_bar_model.h"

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
// The two halves of PaintScrollBar, in its order: the track, then what lies over it (the thumb
// and the arrow buttons). Each draws nothing when PaintScrollBar would draw nothing.
void PaintScrollBarTrack(drawing::GraphicsOperations& graphics, ScrollBarModel& bar);
void PaintScrollBarOverTrack(drawing::GraphicsOperations& graphics, ScrollBarModel& bar, bool disabled);
// What the track's picture depends on; none for a bar with a track skin (its track is painted
// every time) and for one that shows nothing.
struct ScrollBarTrackLook {
    int width = 0;  // the control's size
    int height = 0;
    drawing::RectF bar;
    int arrowSize = 0;
    int roundedStyle = 0;
    COLORREF baseColour = 0;
    bool operator==(const ScrollBarTrackLook& o) const {
        return width == o.width && height == o.height && bar.X == o.bar.X && bar.Y == o.bar.Y &&
               bar.Width == o.bar.Width && bar.Height == o.bar.Height && arrowSize == o.arrowSize &&
               roundedStyle == o.roundedStyle && baseColour == o.baseColour;
    }
};
std::optional<ScrollBarTrackLook> TrackLookOf(ScrollBarModel& bar, SIZE size);

}  // namespace toolkit
