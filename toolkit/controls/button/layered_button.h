// LayeredButton: the toolkit's push button. Its face is painted by FacePainter in one of three
// modes: an icon face (icon beside or above the caption, optional white frames; kind 18), a
// colour-skin face from a ButtonSkin (kind 16) or four state images (kind 17). It fades to its
// hot face while the mouse is over it and back when the mouse leaves, shows its pressed face at
// once on a press, fires the click event (4, [control ID]) through the window's click rule and
// on a released Space key, and can carry a tooltip.
//
// The object owns its tooltip window: it can be neither copied nor moved (as every control).
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "drawing/conversions.h"
#include "drawing/skin_image.h"
#include "toolkit/controls/base/button_skin.h"
#include "toolkit/controls/base/face_painter.h"
#include "toolkit/controls/base/layered_control.h"
#include "toolkit/controls/base/tooltip_helper.h"

namespace toolkit {

// Face modes, handed to FacePainter as its kind.
enum ButtonFaceMode : int { kButtonIconFace = 0, kButtonColourSkin = 1, kButtonStateImages = 2 };

// The arguments of LayeredButton::Create (colour skin) after the host window.
struct ButtonCreateOptions {
    int container = 0;
    int left = 0;
    int top = 0;
    std::optional<int> width{};   // 60
    std::optional<int> height{};  // 25
    std::string title{};
    const drawing::SkinImage* skin = nullptr;  // a four-state skin drawn instead of the colours
    std::string tooltip{};
    std::optional<ButtonSkin> buttonSkin{};  // the default skin when not given, or when its first
                                           // three values are 0
};

// The arguments of LayeredButton::CreateWithIcon after the host window.
struct IconButtonOptions {
    int container = 0;
    int left = 0;
    int top = 0;
    std::optional<int> width{};   // 60
    std::optional<int> height{};  // 25
    std::string title{};
    drawing::Bytes icon{};                  // encoded picture; also the disabled icon
    std::optional<int> highlightColor{};    // 0xFFFFFF
    std::optional<int> iconAbove{};         // 0
    std::optional<int> hoverFrame{};        // 1; always 1 with a plain frame
    const drawing::SkinImage* skin = nullptr;
    std::string tooltip{};
    int plainFrame = 0;  // the white frame of the normal face
};

// The arguments of LayeredButton::CreateWithStateImages after the host window.
struct StateImageButtonOptions {
    int container = 0;
    int left = 0;
    int top = 0;
    std::optional<int> width{};   // the normal image's width
    std::optional<int> height{};  // the normal image's height
    drawing::Bytes normal{};
    std::optional<drawing::Bytes> hot{};       // the normal image
    std::optional<drawing::Bytes> pressed{};   // the normal image
    std::optional<drawing::Bytes> disabled{};  // the normal image
    std::string tooltip{};
    std::string title{};  // drawn over the images when not empty
};

// The four images of a state-image button.
struct ButtonStateImages {
    drawing::Bytes normal{};
    drawing::Bytes hot{};
    drawing::Bytes pressed{};
    drawing::Bytes disabled{};
};

class LayeredButton : public LayeredControl {
public:
    // Each create answers the control ID, the ID when the button is created already (nothing
    // changes), 0 when the host is no toolkit window.
    int Create(HWND host, const ButtonCreateOptions& options = {});
    int CreateWithIcon(HWND host, const IconButtonOptions& options);
    int CreateWithStateImages(HWND host, const StateImageButtonOptions& options);

    // A new icon and the flags given; refreshed unless refresh is given as other than 1.
    void SetImage(const drawing::Bytes& icon, std::optional<int> iconAbove = std::nullopt,
                  std::optional<int> hoverFrame = std::nullopt, std::optional<int> plainFrame = std::nullopt,
                  std::optional<int> refresh = std::nullopt);
    // The hot (or normal) face painted into a new picture of the button's size, for a fade.
    DibSurface DrawTransition(int hot);
    // State-image buttons only (0 otherwise): the images given replace theirs, the button is
    // redrawn and told the mouse has left; 1.
    int SetStateImages(std::optional<drawing::Bytes> normal, std::optional<drawing::Bytes> hot = std::nullopt,
                       std::optional<drawing::Bytes> pressed = std::nullopt,
                       std::optional<drawing::Bytes> disabled = std::nullopt);
    ButtonStateImages GetStateImages() const;
    // The highlight colour and the accent colour (the highlight colour when not given); refreshed.
    void SetHighlightColors(int highlight, std::optional<int> accent = std::nullopt);
    int GetHighlightColor() const { return highlightColor_; }
    // Back to the state of a destroyed button (on WM_DESTROY): face mode, frames, colours,
    // pictures and tooltip cleared; the skins and hooks stay. An empty text.
    std::string Reset();
    // The colour skin back to DefaultButtonSkin.
    void ResetSkin() { skin_ = DefaultButtonSkin(); }
    ButtonSkin GetSkin() const { return skin_; }
    // The skin picture of every control (LayeredControl::SetSkin) beside the colour skin.
    using LayeredControl::GetSkin;
    using LayeredControl::SetSkin;
    // A copy of the skin picture given to the create.
    drawing::SkinImage GetSkinImage() const { return drawing::SkinImage(skinImage_); }
    std::string GetTooltip() const { return tooltipText_; }
    // A new tooltip text (the tooltip window is made for a first non-empty text); shown from the
    // next hover.
    void SetTooltip(const std::string& text);
    // The given skin replaces the colour skin (no redraw); a copy of the skin.
    ButtonSkin SetSkin(std::optional<ButtonSkin> skin = std::nullopt);
    // The draw hook handed to every graphics of the button (a routine address), with the control ID.
    void SetDrawHook(std::uintptr_t routine, int mode);

    // Reasons 1 hot, 3 pressed, others the normal face; every reason but 0 also shows it.
    void Redraw(int reason, std::optional<int> value1 = std::nullopt, std::optional<int> value2 = std::nullopt) override;
    std::optional<std::intptr_t> OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    int GetFaceMode() const { return faceMode_; }
    int GetPlainFrame() const { return plainFrame_; }
    int GetHoverFrame() const { return hoverFrame_; }
    int GetIconAbove() const { return iconAbove_; }
    int GetAccentColor() const { return accentColor_; }
    int GetShowText() const { return showText_; }
    int GetIsHot() const { return isHot_; }
    const ToolTipHelper& Tooltip() const { return tooltip_; }

private:
    // The face arguments every painting of the button shares.
    FaceArguments BaseFace(const FontRecord& font, drawing::SkinImage& skin, int skinMode) const;
    // Fades the surface to the hot or the normal face.
    void FadeTo(int hot);
    // The tooltip window for the host with one tool for the control, holding text.
    void MakeTooltip(const std::string& text);
    // The tool's rectangle becomes the control's place in the window (empty: none).
    void PlaceTool(bool shown);

    int faceMode_ = 0;
    int plainFrame_ = 0;
    int highlightColor_ = 0;
    int accentColor_ = 0;
    drawing::Bytes icon_;
    int iconAbove_ = 0;
    int hoverFrame_ = 0;
    drawing::Bytes normalImage_;
    drawing::Bytes hotImage_;
    drawing::Bytes pressedImage_;
    drawing::Bytes disabledImage_;
    int isHot_ = 0;
    ToolTipHelper tooltip_;
    std::string tooltipText_;
    HDC surface_ = nullptr;  // the entry's surface the last Redraw painted (the table owns it)
    ButtonSkin skin_ = DefaultButtonSkin();
    drawing::SkinImage skinImage_;
    std::uintptr_t drawHookRoutine_ = 0;
    int showText_ = 0;
    int drawHookMode_ = 0;
};

}  // namespace toolkit
