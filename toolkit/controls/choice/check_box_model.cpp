/*
 * Holds a check box's look fields and drives its state changes through the CheckBoxView that the
 * control implements. Setup calls pick a look by setting FaceMode, Animated, ImageMode or
 * SwitchMode. Checked and Toggle then write the state through the view and choose one of three
 * follow-ups: a switch layout plus redraw, the tick animation, or a plain redraw. The animation is
 * split in two: Animate draws the first frame and starts one timer, and OnCheckTimer steps the
 * frame on each tick and stops that timer after its third. OnCheckMessage turns mouse and focus
 * messages into press tracking, redraws and Toggle.
 */
#include "toolkit/controls/choice/check_box_model.h"

namespace toolkit {

void CheckBoxModel::SetupImages(const CheckImageSetup& setup) {
    TooltipText = setup.tooltip;
    // With FaceMode set, Checked and Toggle redraw instead of animating. SetupFacePictures is
    // handed BackgroundImages and ShowTitle as the fields for the setup's pictures and title flag.
    FaceMode = 1;
    FaceKind = 2;
    CheckedLooksPressed = setup.checkedLooksPressed;
    SetupFacePictures(setup.pictures, setup.skinLoaded, setup.showTitle, BackgroundImages, ShowTitle);
}

void CheckBoxModel::SetupTick(const CheckTickSetup& setup) {
    FaceMode = 1;
    FaceKind = 0;
    Icon = setup.tick;
    // A setup without a highlight colour gets white.
    HighlightColor = setup.highlight.value_or(0xFFFFFF);
    IconLayout = setup.iconLayout;
    CheckedLooksPressed = setup.checkedLooksPressed;
}

void CheckBoxModel::SetupAnimated(std::optional<int> animated, int textFormatFlags) {
    TextFormatFlags = textFormatFlags;
    // With no value given, Animated becomes 1, the animated glyph look, and FocusMark is turned on
    // with it.
    Animated = animated.value_or(1);
    FocusMark = 1;
}

void CheckBoxModel::SetupSwitch(const SwitchSetup& setup) {
    SwitchMode = 1;
    OnText = setup.onText.value_or("开启");
    OffText = setup.offText.value_or("关闭");
    OnColor = setup.onColor.value_or(kSwitchOnColor);
    OffColor = setup.offColor.value_or(kSwitchOffColor);
    KnobColor = setup.knobColor.value_or(kSwitchKnobColor);
    OnImage = setup.onImage;
    OffImage = setup.offImage;
}

void CheckBoxModel::SetStateImages(const FourPictures& checked, const FourPictures& unchecked, int redraw) {
    // Clearing Animated makes Checked and Toggle redraw the pictures rather than run the tick
    // animation.
    Animated = 0;
    ImageMode = 1;
    CheckedGlyphImages = WithNormalFallback(checked);
    UncheckedGlyphImages = WithNormalFallback(unchecked);
    if (redraw) view_.RedrawCheck(9);
}

int CheckBoxModel::Checked(std::optional<int> value) {
    // Without a value, the call only reads the view's state and changes nothing.
    if (!value) return view_.CheckState();
    view_.SetCheckState(*value);
    view_.StopCheckFades();
    if (SwitchMode) {
        LayoutSwitch();
        view_.RedrawCheck(9);
    } else if (!FaceMode && Animated) {
        // Only the lowest bit decides the direction: a value of 3 animates toward checked, and 2
        // toward unchecked.
        Animate((*value & 1) != 0);
    } else {
        view_.RedrawCheck(9);
    }
    return *value;
}

int CheckBoxModel::GetFocusMark(std::optional<int> value) {
    if (value) FocusMark = *value;
    return FocusMark;
}

int CheckBoxModel::SetBackgroundImages(const std::array<std::optional<drawing::Bytes>, 4>& pictures,
                                       std::optional<int> showTitle) {
    return ReplacePictures(pictures, showTitle, BackgroundImages, ShowTitle);
}

int CheckBoxModel::TickImage(std::optional<drawing::Bytes> icon, std::optional<int> layout) {
    if (icon) Icon = std::move(*icon);
    if (layout) IconLayout = *layout;
    return IconLayout;
}

void CheckBoxModel::SetSwitchStyle(const SwitchSetup& style) {
    if (style.onText) OnText = *style.onText;
    if (style.offText) OffText = *style.offText;
    if (style.onColor) OnColor = *style.onColor;
    if (style.offColor) OffColor = *style.offColor;
    if (style.knobColor) KnobColor = *style.knobColor;
    // An empty picture leaves the stored one in place, so this call cannot remove a switch
    // picture; Reset can.
    if (!style.onImage.empty()) OnImage = style.onImage;
    if (!style.offImage.empty()) OffImage = style.offImage;
}

void CheckBoxModel::LayoutSwitch() {
    const SIZE size = view_.CheckBoxSize();
    // Example for a 65 x 26 box: the track is {5, 4, 60, 22}, and the knob is {0, 0, 26, 26} when
    // checked and {39, 0, 65, 26} when not.
    TrackRect = RECT{5, 4, size.cx - 5, size.cy - 4};
    KnobRect = (view_.CheckState() & 1) ? RECT{0, 0, size.cy, size.cy} : RECT{size.cx - size.cy, 0, size.cx, size.cy};
}

void CheckBoxModel::StopTimers() {
    // An ID of 0 means no timer is running in that direction, so nothing is stopped for it.
    if (CheckTimer) view_.StopCheckTimer(CheckTimer);
    if (UncheckTimer) view_.StopCheckTimer(UncheckTimer);
    CheckTimer = UncheckTimer = 0;
}

void CheckBoxModel::Animate(bool checked) {
    // A run in either direction ends before the new one starts: a timer whose ID were dropped
    // would tick on for ever.
    StopTimers();
    // Checking starts from the small tick and unchecking from the large one. This first frame is
    // drawn at once, before the first 50 ms tick.
    TickFrame = checked ? kTickSmall : kTickLarge;
    view_.RedrawCheck(1, 1, TickFrame);
    (checked ? CheckTimer : UncheckTimer) = view_.StartCheckTimer(kTickFrameMilliseconds);
}

void CheckBoxModel::Reset() {
    StopTimers();
    ImageMode = Animated = TickFrame = FocusMark = FaceMode = FaceKind = 0;
    HighlightColor = 0;
    IconLayout = CheckedLooksPressed = ShowTitle = SwitchMode = 0;
    OnColor = OffColor = KnobColor = 0;
    CheckedGlyphImages = {};
    UncheckedGlyphImages = {};
    Icon.clear();
    BackgroundImages = {};
    OnImage.clear();
    OffImage.clear();
    // The tooltip window is destroyed before its text is cleared.
    view_.DestroyTooltip();
    TooltipText.clear();
    OnText.clear();
    OffText.clear();
    TrackRect = KnobRect = RECT{};
}

void CheckBoxModel::Toggle() {
    // The new state is the opposite of the lowest bit, and any higher bits are dropped, so 3
    // becomes 0 and 2 becomes 1.
    const int state = (view_.CheckState() & 1) == 0 ? 1 : 0;
    view_.SetCheckState(state);
    if (SwitchMode) {
        LayoutSwitch();
        view_.RedrawCheck(9);
    } else if (Animated && !FaceMode) {
        Animate(state == 1);
    } else {
        view_.RedrawCheck(1);
    }
}

void CheckBoxModel::OnCheckTimer(UINT_PTR id) {
    // 0 is what StartCheckTimer returns when no timer was made, and both stored IDs are 0 when
    // idle, so an ID of 0 must not be matched against them.
    if (id == 0) return;
    if (id == CheckTimer) {
        // Checking runs 4, 3, 1, 3: after Animate draws the small tick, the ticks give normal,
        // large, then normal again, and the third tick stops the timer.
        if (TickFrame == kTickSmall) {
            TickFrame = kTickNormal;
        } else if (TickFrame == kTickNormal) {
            TickFrame = kTickLarge;
        } else if (TickFrame == kTickLarge) {
            TickFrame = kTickNormal;
            view_.StopCheckTimer(CheckTimer);
            CheckTimer = 0;
        }
    } else if (id == UncheckTimer) {
        // Unchecking runs 1, 3, 4, 0: large, then normal, small and finally no tick, with the
        // timer stopped on the third tick.
        if (TickFrame == kTickLarge) {
            TickFrame = kTickNormal;
        } else if (TickFrame == kTickNormal) {
            TickFrame = kTickSmall;
        } else if (TickFrame == kTickSmall) {
            TickFrame = kTickNone;
            view_.StopCheckTimer(UncheckTimer);
            UncheckTimer = 0;
        }
    } else {
        return;  // not one of the animation's timers
    }
    view_.RedrawCheck(1, 1, TickFrame);
}

void CheckBoxModel::OnCheckMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_DESTROY:
            Reset();
            break;
        case WM_SETFOCUS:
            view_.RedrawCheck(9);
            break;
        case WM_KILLFOCUS:
            // Losing focus, like the mouse leaving, forgets the press, so a later button-up does
            // not toggle.
            Pressed = 0;
            view_.RedrawCheck(9);
            break;
        case WM_SHOWWINDOW:
            // A wParam of 1 marks the window as being shown.
            view_.MoveTooltipTool(wParam == 1);
            break;
        case WM_LBUTTONDOWN:
            Pressed = 1;
            // Face looks stop their fades before the pressed redraw (reason 3).
            if (FaceMode) view_.StopCheckFades();
            view_.RedrawCheck(3);
            break;
        case WM_LBUTTONUP:
            // A button-up toggles only when it follows a button-down on the box with no focus loss
            // or mouse leave in between.
            if (Pressed) Toggle();
            Pressed = 0;
            break;
        case WM_MOUSEHOVER:
            view_.RedrawCheck(1);
            break;
        case WM_MOUSELEAVE:
            Pressed = 0;
            view_.RedrawCheck(2);
            break;
        default:
            break;
    }
}

}  // namespace toolkit
