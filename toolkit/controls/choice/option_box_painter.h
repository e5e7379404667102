// The option box's glyph looks: the round glyph from the option glyph strip (PaintDrawnOption) or
// from eight glyph pictures (PaintImageOption), each followed by the title; and the state rule of
// the face looks (which of the four pictures a state shows).
#pragma once

#include <utility>
#include <vector>

#include "toolkit/controls/choice/choice_painting.h"
#include "toolkit/controls/choice/option_box_model.h"

namespace toolkit {

// The option glyph strip's cells for a state: the ring, then the dot when checked (0: none).
// Disabled 5 (+2), hot 4 (+3), normal and pressed 1 (+2).
std::pair<int, int> OptionGlyphCells(bool hot, bool checked, bool disabled);

// The glyph pictures PaintImageOption draws, in order, as indices into normal, hot, pressed,
// disabled of the checked (when checked) or unchecked set.
std::vector<int> OptionImageSequence(bool hot, bool checked, bool pressed, bool disabled);

// The strip look: ring and dot at (left, centred), the title 2 pixels after the glyph, and the
// dotted focus mark when focused with focusMark set.
void PaintDrawnOption(drawing::GraphicsOperations& g, const ChoiceLook& look, bool focused, int focusMark);
// The picture look (the title grey 0x606060 when disabled and plain; a plain title laid out by a
// plainly created format, so it starts after GDI+'s padding).
void PaintImageOption(drawing::GraphicsOperations& g, const ChoiceLook& look, const FourPictures& checked,
                      const FourPictures& unchecked);

}  // namespace toolkit
