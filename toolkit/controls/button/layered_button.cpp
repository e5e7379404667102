/*
 * Implements the toolkit's push button in its three face modes. Each create sets the mode's
 * fields, registers the control through LayeredControl::Create and then makes the tooltip, because
 * the tool is keyed by the new control ID. Every painting starts from BaseFace. Redraw paints the
 * control's own surface for a given reason, while DrawTransition paints a separate picture that
 * FadeTo hands to StartFade. OnMessage turns hover and leave into fades, a press into an immediate
 * pressed redraw and a released Space into the click event, and it keeps the tool's rectangle in
 * step with moves and show changes.
 */
#include "toolkit/controls/button/layered_button.h"

#include "drawing/graphics.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

// The type name each of the three creates registers.
constexpr char kButtonTypeName[] = "分层_按钮";
// The size used when width or height is not given: Create with neither gives a 60 by 25 button.
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 25;
// The fade radius, set only for colour-skin buttons; the other modes keep FadeOptions' own value.
constexpr int kColourSkinFadeRadius = 5;

}  // namespace

// A second call returns the existing ID before any field is touched. A host without a window
// record returns 0, also before any change.
int LayeredButton::Create(HWND host, const ButtonCreateOptions& o) {
    if (GetControlId() > 0) return GetControlId();
    if (!WindowRecordOf(host)) return 0;
    // Kept only so GetSkinImage can return a copy; it is an empty SkinImage when no skin is given.
    skinImage_ = o.skin ? drawing::SkinImage(*o.skin) : drawing::SkinImage();
    faceMode_ = kButtonColourSkin;
    plainFrame_ = 1;
    tooltipText_ = o.tooltip;
    // A given skin counts only when one of its first three values is non-zero: a skin starting 0,
    // 0, 0 falls back to DefaultButtonSkin.
    const bool usable = o.buttonSkin && ((*o.buttonSkin)[0] != 0 || (*o.buttonSkin)[1] != 0 || (*o.buttonSkin)[2] != 0);
    skin_ = usable ? *o.buttonSkin : DefaultButtonSkin();
    const int id = LayeredControl::Create({.host = host,
                                           .container = o.container,
                                           .left = o.left,
                                           .top = o.top,
                                           .width = o.width.value_or(kButtonWidth),
                                           .height = o.height.value_or(kButtonHeight),
                                           .title = o.title,
                                           .backColor = 0xFFFFFF,
                                           .backAlpha = 255,
                                           .tabStop = 1,
                                           .visible = 1,
                                           .skin = o.skin,
                                           .kind = kKindButton,
                                           .typeName = kButtonTypeName});
    // On failure the fields set above stay set, but no tooltip is made.
    if (id == 0) return 0;
    // Made after registering, since MakeTooltip uses the control ID as the tool's ID.
    if (!tooltipText_.empty()) MakeTooltip(tooltipText_);
    return id;
}

int LayeredButton::CreateWithIcon(HWND host, const IconButtonOptions& o) {
    if (GetControlId() > 0) return GetControlId();
    if (!WindowRecordOf(host)) return 0;
    SetHostWindow(host);
    faceMode_ = kButtonIconFace;
    icon_ = o.icon;
    iconAbove_ = o.iconAbove.value_or(0);
    highlightColor_ = o.highlightColor.value_or(0xFFFFFF);
    hoverFrame_ = o.hoverFrame.value_or(1);
    tooltipText_ = o.tooltip;
    // A plain frame forces the hover frame on: plainFrame 1 with hoverFrame 0 still gives a hover
    // frame of 1.
    plainFrame_ = o.plainFrame;
    if (plainFrame_ != 0) hoverFrame_ = 1;
    // The background colour is the highlight colour, not the fixed white of the colour-skin
    // create.
    const int id = LayeredControl::Create({.host = host,
                                           .container = o.container,
                                           .left = o.left,
                                           .top = o.top,
                                           .width = o.width.value_or(kButtonWidth),
                                           .height = o.height.value_or(kButtonHeight),
                                           .title = o.title,
                                           .backColor = highlightColor_,
                                           .tabStop = 1,
                                           .visible = 1,
                                           .skin = o.skin,
                                           .kind = kKindIconButton,
                                           .typeName = kButtonTypeName});
    if (id == 0) return 0;
    if (!tooltipText_.empty()) MakeTooltip(tooltipText_);
    return id;
}

int LayeredButton::CreateWithStateImages(HWND host, const StateImageButtonOptions& o) {
    if (GetControlId() > 0) return GetControlId();
    if (!WindowRecordOf(host)) return 0;
    SetHostWindow(host);
    normalImage_ = o.normal;
    int width = 0;
    int height = 0;
    // The normal image is decoded only to learn its size when one side is missing. A side that was
    // given still wins through value_or below.
    if (!o.width || !o.height) {
        const DibSurface decoded = CreateMemoryDC(0, 0, normalImage_);
        width = decoded.GetWidth();
        height = decoded.GetHeight();
    }
    tooltipText_ = o.tooltip;
    // The title is drawn over the images only when it is non-empty.
    showText_ = o.title.empty() ? 0 : 1;
    // A state image that is not given reuses the normal image, so all four faces exist.
    hotImage_ = o.hot.value_or(normalImage_);
    pressedImage_ = o.pressed.value_or(normalImage_);
    disabledImage_ = o.disabled.value_or(normalImage_);
    faceMode_ = kButtonStateImages;
    const int id = LayeredControl::Create({.host = host,
                                           .container = o.container,
                                           .left = o.left,
                                           .top = o.top,
                                           .width = o.width.value_or(width),
                                           .height = o.height.value_or(height),
                                           .title = o.title,
                                           .tabStop = 1,
                                           .visible = 1,
                                           .kind = kKindStateImageButton,
                                           .typeName = kButtonTypeName});
    if (id == 0) return 0;
    if (!tooltipText_.empty()) MakeTooltip(tooltipText_);
    return id;
}

void LayeredButton::MakeTooltip(const std::string& text) {
    tooltip_.Create(GetHostWindow());
    // The tool starts with an empty rectangle. PlaceTool gives it the control's real place on
    // hover, move or show.
    tooltip_.AddTool(RECT{0, 0, 0, 0}, text, static_cast<UINT_PTR>(GetControlId()));
}

void LayeredButton::PlaceTool(bool shown) {
    // Hiding sets an empty rectangle, so a hidden button's tool covers no area.
    tooltip_.SetToolRect(static_cast<UINT_PTR>(GetControlId()), shown ? GetAbsoluteBounds() : RECT{0, 0, 0, 0});
}

// Only the flags given change. The icon is always replaced, and a missing refresh counts as 1.
void LayeredButton::SetImage(const drawing::Bytes& icon, std::optional<int> iconAbove, std::optional<int> hoverFrame,
                             std::optional<int> plainFrame, std::optional<int> refresh) {
    icon_ = icon;
    if (iconAbove) iconAbove_ = *iconAbove;
    if (hoverFrame) hoverFrame_ = *hoverFrame;
    if (plainFrame) plainFrame_ = *plainFrame;
    if (refresh.value_or(1) == 1) Refresh();
}

int LayeredButton::SetStateImages(std::optional<drawing::Bytes> normal, std::optional<drawing::Bytes> hot,
                                  std::optional<drawing::Bytes> pressed, std::optional<drawing::Bytes> disabled) {
    // Other face modes return 0 with their images untouched.
    if (faceMode_ != kButtonStateImages) return 0;
    if (normal) normalImage_ = std::move(*normal);
    if (hot) hotImage_ = std::move(*hot);
    if (pressed) pressedImage_ = std::move(*pressed);
    if (disabled) disabledImage_ = std::move(*disabled);
    // Any reason other than 1 or 3 paints the normal face, and a non-zero reason also shows it.
    // The WM_MOUSELEAVE that follows clears isHot_ and fades to the new normal face.
    Redraw(9);
    SendControlMessage(GetControlId(), GetHostWindow(), WM_MOUSELEAVE, 0, 0);
    return 1;
}

ButtonStateImages LayeredButton::GetStateImages() const {
    return ButtonStateImages{normalImage_, hotImage_, pressedImage_, disabledImage_};
}

void LayeredButton::SetHighlightColors(int highlight, std::optional<int> accent) {
    highlightColor_ = highlight;
    accentColor_ = accent.value_or(highlight);
    Refresh();
}

std::string LayeredButton::Reset() {
    // Zeroes every listed field. skin_, skinImage_, showText_ and the draw hook keep their values.
    faceMode_ = plainFrame_ = highlightColor_ = accentColor_ = iconAbove_ = hoverFrame_ = isHot_ = 0;
    icon_.clear();
    normalImage_.clear();
    hotImage_.clear();
    pressedImage_.clear();
    disabledImage_.clear();
    tooltip_.DestroyWindow();
    tooltipText_.clear();
    // Only the handle is forgotten; the surface itself is not released here.
    surface_ = nullptr;
    return std::string();
}

void LayeredButton::SetTooltip(const std::string& text) {
    if (!text.empty() && !tooltip_.GetWindow() && GetControlId() > 0) MakeTooltip(tooltipText_);
    tooltipText_ = text;
}

ButtonSkin LayeredButton::SetSkin(std::optional<ButtonSkin> skin) {
    if (skin) skin_ = *skin;
    return skin_;
}

void LayeredButton::SetDrawHook(std::uintptr_t routine, int mode) {
    drawHookRoutine_ = routine;
    drawHookMode_ = mode;
}

// Size comes from the bounds and the text style from the font record. The skin pointer is set only
// when skinMode is non-zero and points at the caller's local, so the face must be painted while
// that local lives.
FaceArguments LayeredButton::BaseFace(const FontRecord& font, drawing::SkinImage& skin, int skinMode) const {
    FaceArguments face;
    const RECT bounds = GetBounds();
    face.Width = bounds.right - bounds.left;
    face.Height = bounds.bottom - bounds.top;
    face.Text = GetTitle();
    face.Icon = icon_;
    face.DisabledIcon = icon_;
    face.HighlightColor = static_cast<COLORREF>(highlightColor_);
    face.TextColor = static_cast<COLORREF>(font.TextColour);
    face.DisabledTextColor = 0x808080;
    face.PlainAlign = 0;
    face.HoverFrame = hoverFrame_;
    face.FaceKind = faceMode_;
    face.NormalImage = normalImage_;
    face.HotImage = hotImage_;
    face.PressedImage = pressedImage_;
    face.DisabledImage = disabledImage_;
    face.Disabled = GetDisabledFlag();
    face.IconAbove = iconAbove_;
    face.SkinImage = skinMode != 0 ? &skin : nullptr;
    face.FontFace = font.FaceName;
    face.FontSize = font.Size;
    face.FontStyle = font.Style;
    face.TextEffect = font.GlowOn;
    face.EffectColor = static_cast<COLORREF>(font.GlowColour);
    face.EffectBlur = font.GlowBlur;
    face.ShowText = showText_;
    face.Selected = 0;
    face.AccentColor = static_cast<COLORREF>(accentColor_);
    face.NoClip = 0;
    face.Skin = skin_;
    return face;
}

void LayeredButton::Redraw(int reason, std::optional<int>, std::optional<int>) {
    // surface_ is updated even when PrepareSurface gives null, and then nothing is painted or
    // shown.
    const HDC surface = PrepareSurface(reason);
    surface_ = surface;
    if (!surface) return;
    drawing::Graphics graphics;
    const int id = GetControlId();
    if (graphics.CreateFromHDC(surface, std::nullopt, drawHookRoutine_, id, drawHookMode_)) {
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        const FontRecord font = BuildFontRecord();
        drawing::SkinImage skin;
        const int skinMode = LayeredObject::GetSkin(skin);
        FaceArguments face = BaseFace(font, skin, skinMode);
        // Reason 1 gives the hot face and 3 the pressed face. Both drop the plain frame, which
        // only the remaining reasons use.
        face.Hot = reason == 1 ? 1 : 0;
        face.Pressed = reason == 3 ? 1 : 0;
        face.PlainFrame = reason == 1 || reason == 3 ? 0 : plainFrame_;
        if (reason == 3) face.AccentColor.reset();  // the skin's own accent in the pressed face
        FacePainter(graphics, face);
        // The hook runs after the face with the graphics handle and the surface, before the flush.
        CallDrawHookPainted(drawHookRoutine_, drawHookMode_, id, static_cast<std::intptr_t>(graphics.GetHandle()), surface);
        graphics.Flush(Gdiplus::FlushIntentionSync);
        graphics.Delete();
    }
    // Reason 0 paints into the surface without presenting it.
    if (reason != 0) Present();
}

DibSurface LayeredButton::DrawTransition(int hot) {
    // A failed picture is returned as it is, unpainted.
    DibSurface picture = CreateMemoryDC(LayeredObject::Width(), LayeredObject::Height());
    drawing::Graphics graphics;
    const int id = GetControlId();
    if (picture && graphics.CreateFromHDC(picture.GetHDC(), std::nullopt, drawHookRoutine_, id, drawHookMode_)) {
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        const FontRecord font = BuildFontRecord();
        drawing::SkinImage skin;
        const int skinMode = LayeredObject::GetSkin(skin);
        FaceArguments face = BaseFace(font, skin, skinMode);
        // Unlike Redraw, the transition face always uses a white highlight and an effect blur of
        // 4, is never pressed and keeps the plain frame.
        face.HighlightColor = 0xFFFFFF;
        face.Hot = hot;
        face.Pressed = 0;
        face.PlainFrame = plainFrame_;
        face.EffectBlur = 4;
        FacePainter(graphics, face);
        CallDrawHookPainted(drawHookRoutine_, drawHookMode_, id, static_cast<std::intptr_t>(graphics.GetHandle()),
                            picture.GetHDC());
        graphics.Flush(Gdiplus::FlushIntentionSync);
        graphics.Delete();
    }
    return picture;
}

void LayeredButton::FadeTo(int hot) {
    FadeOptions options;
    if (faceMode_ == kButtonColourSkin) options.radius = kColourSkinFadeRadius;
    StartFade(DrawTransition(hot), options);
}

std::optional<std::intptr_t> LayeredButton::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const int id = GetControlId();
    switch (message) {
        case WM_DESTROY:
            // Clears the button's state; the tooltip window is destroyed inside Reset.
            Reset();
            break;
        case WM_MOUSEHOVER:
            isHot_ = 1;
            // Rectangle and text are set on every hover, which is why a SetTooltip change appears
            // from the next hover.
            if (!tooltipText_.empty()) {
                PlaceTool(true);
                tooltip_.SetToolText(static_cast<UINT_PTR>(id), tooltipText_);
            }
            FadeTo(1);
            break;
        case WM_MOUSELEAVE:
            isHot_ = 0;
            FadeTo(0);
            break;
        // Handled like a hover: the button goes hot and fades to its hot face.
        case kControlClickedMessage:
            isHot_ = 1;
            FadeTo(1);
            break;
        case WM_LBUTTONDOWN:
            // The running fade is stopped first so it cannot paint over the pressed face.
            StopFade();
            Redraw(3);
            break;
        case WM_KEYUP:
            if (wParam == VK_SPACE) {
                // Fires only when a click routine is set, with the control ID as its one argument.
                if (const EventRoutine click = GetEventHandler(kEventClick)) click({id});
            }
            break;
        case WM_MOVE:
            if (!tooltipText_.empty()) {
                // The tool follows the button once it has moved.
                const std::intptr_t answer = DefaultMessageProc(window, message, wParam, lParam);
                PlaceTool(true);
                tooltip_.SetToolText(static_cast<UINT_PTR>(id), tooltipText_);
                return answer;
            }
            break;
        case WM_SHOWWINDOW:
            // A wParam of 1 places the tool on the control; any other value empties it.
            PlaceTool(wParam == 1);
            break;
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace toolkit
