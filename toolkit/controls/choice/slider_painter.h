// The slider's picture: panel, groove, marked range, fill and thumb, in the colour look (shapes
// and gradients in the slider's four colours) or the image look (its four skins, hot pictures
// while hot). Drawn into any graphics context sized to the control.
#pragma once

#include "drawing/graphics_operations.h"
#include "toolkit/controls/choice/slider_model.h"

namespace toolkit {

// Draws the whole slider of width x height from its fields (the skins get their destination
// rectangles set). Every path, pen and brush lives for one drawing.
void PaintSlider(drawing::GraphicsOperations& graphics, int width, int height, SliderState& slider);

}  // namespace toolkit
