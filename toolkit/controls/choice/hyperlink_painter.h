// The hyperlink's picture: its background (a rounded rectangle with a skin), the title in the
// hover, visited or normal colour, and the skin frame or the thin double border.
#pragma once

#include "drawing/skin_image.h"
#include "toolkit/controls/choice/choice_painting.h"
#include "toolkit/controls/choice/hyperlink_model.h"

namespace toolkit {

struct HyperlinkPicture {
    int width = 0;
    int height = 0;
    std::string title;
    FontRecord font;
    int backColor = 0;  // 0x00BBGGRR, drawn at backAlpha
    int backAlpha = 0;
    drawing::SkinImage* skin = nullptr;  // the control's skin; its state 0 frames the link when loaded
};

// The background and border rectangle: the control inset by the border width on every side.
drawing::RectF LinkBox(const HyperlinkState& link, int width, int height);

// Draws the link. A text hint of 0 becomes 3 (anti-aliased grid fit) and stays so.
void PaintHyperlink(drawing::GraphicsOperations& g, HyperlinkState& link, const HyperlinkPicture& picture);

}  // namespace toolkit
