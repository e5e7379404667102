/*
 * Creation and drawing of the check box in its four styles. Each create returns early when the box
 * already exists or the host has no window record. Otherwise it records the host, sets up the
 * style's data, and enters the box through EnterBox with its kind and default size. Only after a
 * successful entry does it apply the starting state. Redraw draws the switch in place through
 * PaintSwitchFace. Every other style goes through RedrawBox with the fades from CheckRedrawFades,
 * and then to Paint, which picks the face painter, the animated glyph or the drawn check from
 * FaceMode and Animated.
 */
#include "toolkit/controls/choice/layered_check_box.h"

#include "toolkit/controls/choice/check_box_painter.h"
#include "toolkit/controls/choice/choice_face.h"
#include "toolkit/window/paint_numbers.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

constexpr char kCheckBoxTypeName[] = "分层_选择框";
constexpr SIZE kBoxSize{80, 25};
constexpr SIZE kSwitchSize{65, 26};
constexpr int kSwitchTextColour = 0xFFFFFF;

}  // namespace

int LayeredCheckBox::CreateWithImages(HWND host, const CheckBoxPlace& place, CheckImageSetup images) {
    // A second create returns the existing ID and changes nothing.
    if (GetControlId() > 0) return GetControlId();
    if (!WindowRecordOf(host)) return 0;
    SetHostWindow(host);
    // skinLoaded is set from the place's skin before SetupImages runs, so the image setup sees
    // whether a skin is present.
    images.skinLoaded = place.skin && place.skin->IsLoaded();
    SetupImages(images);
    const int id = EnterBox(host, place, kKindImageCheckBox, place.skin, kBoxSize, kCheckBoxTypeName);
    // On a failed entry the state is not applied and no tooltip is added.
    if (id == 0) return 0;
    SetState(place.checked);
    AddTooltip(TooltipText);
    return id;
}

int LayeredCheckBox::CreateWithTick(HWND host, const CheckBoxPlace& place, const CheckTickSetup& tick) {
    if (GetControlId() > 0) return GetControlId();
    if (!WindowRecordOf(host)) return 0;
    SetHostWindow(host);
    SetupTick(tick);
    const int id = EnterBox(host, place, kKindTickCheckBox, place.skin, kBoxSize, kCheckBoxTypeName);
    if (id != 0) SetState(place.checked);
    return id;
}

int LayeredCheckBox::CreateAnimated(HWND host, const CheckBoxPlace& place, const CheckAnimatedSetup& glyph) {
    if (GetControlId() > 0) return GetControlId();
    if (!WindowRecordOf(host)) return 0;
    SetHostWindow(host);
    SetupAnimated(glyph.animated, glyph.textFormatFlags);
    const int id = EnterBox(host, place, kKindCheckBoxAnimated, nullptr, kBoxSize, kCheckBoxTypeName);
    if (id != 0) SetState(place.checked);
    return id;
}

int LayeredCheckBox::CreateSwitch(HWND host, const CheckBoxPlace& place, const SwitchSetup& style) {
    if (GetControlId() > 0) return GetControlId();
    if (!WindowRecordOf(host)) return 0;
    SetHostWindow(host);
    // The white text font is set before SetupSwitch. The title is then cleared from a copy, so
    // EnterBox gets an untitled place, and the place's checked value is never applied.
    SetFont({.textColor = kSwitchTextColour});
    SetupSwitch(style);
    CheckBoxPlace untitled = place;
    untitled.title.clear();
    const int id = EnterBox(host, untitled, kKindSwitch, nullptr, kSwitchSize, kCheckBoxTypeName);
    if (id == 0) return 0;
    SetCursor(kHandCursor);
    LayoutSwitch();
    return id;
}

ChoiceLook LayeredCheckBox::Look(int reason) {
    // Only bit 0 counts: a state of 3 looks checked, and a state of 2 does not.
    return BoxLook(reason, (GetState() & 1) != 0);  // the bit a click flips
}

void LayeredCheckBox::Paint(drawing::GraphicsOperations& graphics, int reason, bool animating, int frame,
                            HDC clearSurface) {
    drawing::SkinImage skin;
    // A non-zero answer from GetSkin makes the face use this skin; zero passes null.
    const int skinMode = LayeredObject::GetSkin(skin);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    ChoiceLook look = Look(reason);
    look.clearSurface = clearSurface;
    if (FaceMode != 0) {
        PaintChoiceFace(graphics, look, *this, skinMode != 0 ? &skin : nullptr);
    } else if (Animated != 0) {
        PaintAnimatedCheck(graphics, look, animating, frame, IsFocused() != 0, FocusMark, TextFormatFlags);
    } else {
        PaintDrawnCheck(graphics, look, ImageMode, CheckedGlyphImages, UncheckedGlyphImages, std::nullopt,
                        TextFormatFlags);
    }
}

void LayeredCheckBox::Redraw(int reason, std::optional<int> animating, std::optional<int> frame) {
    if (SwitchMode != 0) {
        // The switch is repainted in place and shown only for a change (reason 9).
        const HDC surface = PrepareSurface(reason);
        if (!surface) return;
        const ChoiceLook look = Look(reason);
        PaintHooked(surface, Hook(), GetControlId(),
                    [&](drawing::GraphicsOperations& graphics) { PaintSwitchFace(graphics, *this, look); });
        // For any other reason the switch is painted but not presented.
        if (reason == 9) Present();
        return;
    }
    // Any animating value other than 1 counts as not animating, and a missing frame counts as 0.
    const bool running = animating.value_or(0) == 1;
    const int tick = frame.value_or(0);
    RedrawBox(reason, CheckRedrawFades(reason, *this), [&](drawing::GraphicsOperations& graphics, HDC clearSurface) {
        Paint(graphics, reason, running, tick, clearSurface);
    });
}

std::optional<std::intptr_t> LayeredCheckBox::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // When MoveTool answers, the message ends there and the check model never sees it.
    if (const auto moved = MoveTool(window, message, wParam, lParam, TooltipText)) return moved;
    OnCheckMessage(message, wParam, lParam);
    return std::nullopt;
}

void LayeredCheckBox::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) { OnCheckTimer(timerId); }

}  // namespace toolkit
