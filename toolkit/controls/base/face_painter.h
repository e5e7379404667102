// FacePainter: the face of every button-like control (button, graphic button group, option and
// check boxes, list cells), drawn into a graphics context the caller made on the control's
// surface. It knows nothing of controls or windows: everything comes in a FaceArguments record.
//
// Kinds: 0 plain (an optional icon with a caption, optional white frames), 1 colour skin (rounded
// rectangles filled and stroked from a ButtonSkin), 2 images (four state images, or the four
// states of a SkinImage). Any other kind paints as 0, except that its caption-only text takes
// TextColor and TextAlign as kind 1 does.
//
// Looks: pressed when (Pressed and not Disabled) or (Selected and SelectedPressed); hot when not
// pressed and (Hot or Selected) and not Disabled. Kind 1 paints its normal look only when not Hot.
//
// Three members are written back: an empty FontFace becomes "宋体", an absent ClipRect becomes
// {Left, Top, Left + Width + 1, Top + Height + 1} (unless NoClip is 1), an absent Skin becomes
// DefaultButtonSkin(). Pictures are decoded through the decoded-image cache; one that does not
// decode draws nothing and the rest of the face is painted. Fonts are the shared ones of
// SharedFont. User-interface thread only; no state is kept between calls but the kept skin-state
// pictures.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "drawing/graphics_operations.h"
#include "drawing/skin_image.h"
#include "drawing/text_objects.h"
#include "toolkit/controls/base/button_skin.h"

namespace toolkit {

// Face kinds.
enum FaceKind : int { kFacePlain = 0, kFaceColourSkin = 1, kFaceImages = 2 };

struct FaceArguments {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::string Text;                           // caption
    std::span<const std::uint8_t> Icon;         // encoded picture shown with the caption; empty = none
    std::span<const std::uint8_t> DisabledIcon; // shown instead of Icon when Disabled
    COLORREF HighlightColor = 0;                // selection ring, plain-frame and hover gradients
    COLORREF TextColor = 0;
    COLORREF DisabledTextColor = 0x808080;      // caption of a disabled face without an icon
    int PlainAlign = 0;                         // kind 0 caption only: 1 left, 2 right, other centre
    int HoverFrame = 0;                         // kind 0: hot and pressed frames, underline when hot
    int FaceKind = kFacePlain;
    // Kind 2: normal, hot, pressed, disabled pictures.
    std::span<const std::uint8_t> NormalImage;
    std::span<const std::uint8_t> HotImage;
    std::span<const std::uint8_t> PressedImage;
    std::span<const std::uint8_t> DisabledImage;
    int Hot = 0;
    int Pressed = 0;
    int Disabled = 0;
    int IconAbove = 0;                          // icon above the caption instead of left of it
    drawing::SkinImage* SkinImage = nullptr;    // not null: its four states replace images and colour skin
    std::string FontFace;                       // written back: empty becomes "宋体"
    int FontSize = 12;
    int FontStyle = 0;                          // GDI+ style bits (4 underline)
    int TextEffect = 0;                         // non-zero: caption drawn as effect text with a glow
    COLORREF EffectColor = 0xFFFFFF;
    std::optional<RECT> ClipRect;               // written back when absent (see above)
    int ShowText = 0;                           // kind 2 draws the caption only when set
    int EffectBlur = 4;
    int TextAlign = 1;                          // 0 left, 1 centre, 2 right, other left
    int PlainFrame = 0;                         // kind 0: white frame under an icon and caption
    int Selected = 0;                           // hot look and selection ring
    int SelectedPressed = 0;                    // with Selected: pressed look
    std::optional<COLORREF> AccentColor;        // extra stroke of kind 1 pressed and hot looks; absent:
                                                // the skin's value 0; 0xFFFFFF: none
    int NoClip = 0;                             // 1: no clipping
    std::optional<ButtonSkin> Skin;             // written back: absent becomes DefaultButtonSkin()
    // The clear (transparent) 32-bit surface, of the face's size, that graphics draws on
    // untransformed with no draw hook, or null. With it a face at (0, 0) that draws its skin
    // image first copies the state in from the kept pictures (kept_skin_states.h) instead.
    HDC ClearSurface = nullptr;
};

// Paints the face into graphics. Leaves the text rendering hint at anti-alias grid fit and the
// smoothing mode at anti-alias; kinds other than 2 also leave the pixel offset mode at default.
// The clip is reset at the end unless NoClip is 1.
void FacePainter(drawing::GraphicsOperations& graphics, FaceArguments& face);

// The text's size {width, height} measured in a (0, 0, maxWidth, maxHeight) layout rectangle with
// the font of face, size and style (format: null for none); each truncated to an integer. A face
// that is not installed measures in the font drawn instead (CreateToolkitFont); {0, 0} when no
// font can be made.
SIZE MeasureFaceText(const std::string& text, const std::string& face, int size, int style, int maxWidth,
                     int maxHeight, const drawing::StringFormat* format = nullptr);

}  // namespace toolkit
