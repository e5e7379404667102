// The face-painter looks of the option and check boxes: the state face (four pictures or a skin,
// kind 2) and the icon face (kind 0). Both boxes hand FacePainter the same inputs from the same
// fields; a checked box looks hot, or pressed when CheckedLooksPressed is set.
#pragma once

#include <string>

#include "drawing/skin_image.h"
#include "toolkit/controls/choice/choice_painting.h"
#include "toolkit/controls/base/face_painter.h"
#include "toolkit/controls/base/kept_looks.h"

namespace toolkit {

// The face of a box in look from the box's face fields (FaceKind, Icon, HighlightColor,
// IconLayout, CheckedLooksPressed, BackgroundImages, ShowTitle). skin: the control's skin when it
// has one, else null. Paints nothing for a kind other than 0 and 2.
template <class Box>
void PaintChoiceFace(drawing::GraphicsOperations& graphics, const ChoiceLook& look, const Box& box,
                     drawing::SkinImage* skin) {
    if (box.FaceKind != kFacePlain && box.FaceKind != kFaceImages) return;
    FaceArguments face;
    face.Width = look.width;
    face.Height = look.height;
    face.Text = look.title;
    face.Icon = box.Icon;
    face.HighlightColor = box.HighlightColor;
    face.TextColor = static_cast<COLORREF>(look.font.TextColour);
    face.DisabledTextColor = 0x808080;
    face.HoverFrame = 1;  // the title underlined while hot or checked
    face.FaceKind = box.FaceKind;
    if (box.FaceKind == kFaceImages) {
        face.NormalImage = box.BackgroundImages[0];
        face.HotImage = box.BackgroundImages[1];
        face.PressedImage = box.BackgroundImages[2];
        face.DisabledImage = box.BackgroundImages[3];
        face.ShowText = box.ShowTitle;
    } else {
        face.IconAbove = box.IconLayout != 0 ? 1 : 0;
    }
    face.Hot = look.hot ? 1 : 0;
    face.Pressed = look.pressed ? 1 : 0;
    face.Disabled = look.disabled ? 1 : 0;
    face.SkinImage = skin;
    face.FontFace = look.font.FaceName;
    face.FontSize = look.font.Size;
    face.FontStyle = look.font.Style;
    face.TextEffect = look.font.GlowOn;
    face.EffectColor = static_cast<COLORREF>(look.font.GlowColour);
    face.EffectBlur = look.font.GlowBlur;
    face.Selected = look.checked ? 1 : 0;
    face.SelectedPressed = box.CheckedLooksPressed;
    face.ClearSurface = look.clearSurface;
    FacePainter(graphics, face);
}

// The look key of PaintChoiceFace with the same arguments: every value above that the face is
// painted from.
template <class Box>
std::string ChoiceFaceKey(const ChoiceLook& look, const Box& box, const drawing::SkinImage* skin) {
    LookKey key;
    key.Add(look.left).Add(look.top).Add(look.width).Add(look.height).Add(look.title);
    key.Add(look.hot).Add(look.checked).Add(look.pressed).Add(look.disabled).Add(look.font);
    key.Add(box.FaceKind).Add(box.Icon).Add(box.HighlightColor).Add(box.IconLayout).Add(box.CheckedLooksPressed);
    for (const auto& picture : box.BackgroundImages) key.Add(picture);
    key.Add(box.ShowTitle).Add(skin != nullptr);
    if (skin) key.Add(*skin);
    return key.Take();
}

}  // namespace toolkit
