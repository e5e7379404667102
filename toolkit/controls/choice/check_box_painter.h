// The check box's own looks: the glyph style with its tick animation (PaintAnimatedCheck), the
// drawn style with a drawn box and tinted tick or eight pictures (PaintDrawnCheck) and the on/off
// switch (PaintSwitchFace). The image and icon styles are the face painter's.
#pragma once

#include <optional>

#include "toolkit/controls/choice/check_box_model.h"
#include "toolkit/controls/choice/choice_painting.h"

namespace toolkit {

// Whether a redraw for reason fades its picture in (hover and leave of every look but the
// animated glyph style) rather than painting the control's surface directly.
bool CheckRedrawFades(int reason, const CheckBoxState& box);

// The glyph style. animating with frame: box frame 5 with tick frame 0 (none), 1, 3 or 4 (small:
// 0.6 of its size when checked, half when unchecked); otherwise box 6 disabled, 2 hot, else 5,
// with tick 3 when checked. The title from x = left + 18.
void PaintAnimatedCheck(drawing::GraphicsOperations& g, const ChoiceLook& look, bool animating, int frame,
                        bool focused, int focusMark, int formatFlags);

// The drawn style: with imageMode 0 a drawn box (a halo while hot) and the tick tinted in
// tickColour; with pictures the checked or unchecked set by state.
void PaintDrawnCheck(drawing::GraphicsOperations& g, const ChoiceLook& look, int imageMode,
                     const FourPictures& checked, const FourPictures& unchecked,
                     std::optional<COLORREF> tickColour, int formatFlags);

// The switch of width x height: its on or off picture when both are given, else the pill track
// in the state colour, the knob and the on or off text beside it.
// The switch text's box: right of the knob when checked, from the track's start when not.
drawing::RectF SwitchTextBox(const CheckBoxState& box, int width, bool checked);
void PaintSwitchFace(drawing::GraphicsOperations& g, const CheckBoxState& box, const ChoiceLook& look);

}  // namespace toolkit
