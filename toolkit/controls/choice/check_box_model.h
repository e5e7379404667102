// The check box's data and rules, without a window: its five looks' fields, the toggle on a
// completed click, the tick animation on two 50 ms timers, and the on/off switch's layout. The
// control (LayeredCheckBox) holds the check state as its object's state value and implements
// CheckBoxView (timers, redraws, fades, tooltip).
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/controls/choice/option_box_model.h"

namespace toolkit {

inline constexpr COLORREF kSwitchOnColor = RGB(0, 204, 0);
inline constexpr COLORREF kSwitchOffColor = 0x0000FF;
inline constexpr COLORREF kSwitchKnobColor = 0xFFFFFF;
inline constexpr UINT kTickFrameMilliseconds = 50;

// Frames of the tick animation: 0 no tick, 1 large, 3 normal, 4 small.
enum TickFrame : int { kTickNone = 0, kTickLarge = 1, kTickNormal = 3, kTickSmall = 4 };

struct CheckBoxState {
    int ImageMode = 0;  // drawn style: 1 the glyph pictures, 0 the drawn box and tick
    FourPictures CheckedGlyphImages;
    FourPictures UncheckedGlyphImages;
    int Animated = 0;  // glyph style with the tick animation; 0 the drawn style
    UINT_PTR CheckTimer = 0;
    UINT_PTR UncheckTimer = 0;
    int TickFrame = 0;
    int FocusMark = 0;
    int FaceMode = 0;
    int FaceKind = 0;
    drawing::Bytes Icon;
    COLORREF HighlightColor = 0;
    int IconLayout = 0;
    int CheckedLooksPressed = 0;
    FourPictures BackgroundImages;
    int ShowTitle = 0;
    std::string TooltipText;
    int SwitchMode = 0;
    std::string OnText;
    std::string OffText;
    COLORREF OnColor = 0;
    COLORREF OffColor = 0;
    COLORREF KnobColor = 0;
    RECT TrackRect{};
    RECT KnobRect{};
    drawing::Bytes OnImage;
    drawing::Bytes OffImage;
    int Pressed = 0;
    int TextFormatFlags = 0;  // string-format flags of the title; 0 = no wrapping
};

class CheckBoxView {
public:
    virtual int CheckState() const = 0;
    virtual void SetCheckState(int state) = 0;
    // The control's size.
    virtual SIZE CheckBoxSize() const = 0;
    // Reason 1 hot, 2 normal, 3 pressed, 9 changed; the animation adds animating 1 and a frame.
    virtual void RedrawCheck(int reason, std::optional<int> animating = std::nullopt,
                             std::optional<int> frame = std::nullopt) = 0;
    virtual void StopCheckFades() = 0;
    // A thread timer whose ticks reach OnCheckTimer; 0 when none could be made.
    virtual UINT_PTR StartCheckTimer(UINT milliseconds) = 0;
    virtual void StopCheckTimer(UINT_PTR id) = 0;
    virtual void MoveTooltipTool(bool shown) = 0;
    virtual void DestroyTooltip() = 0;

protected:
    ~CheckBoxView() = default;
};

struct CheckImageSetup {  // image style
    FourPictures pictures{};
    bool skinLoaded = false;
    std::optional<int> showTitle{};
    std::string tooltip{};
    int checkedLooksPressed = 0;
};

struct CheckTickSetup {  // icon style
    drawing::Bytes tick{};
    std::optional<COLORREF> highlight{};  // white
    int iconLayout = 0;
    int checkedLooksPressed = 0;
};

struct SwitchSetup {  // on/off switch
    std::optional<std::string> onText{};    // "开启"
    std::optional<std::string> offText{};   // "关闭"
    std::optional<COLORREF> onColor{};      // green
    std::optional<COLORREF> offColor{};     // red
    std::optional<COLORREF> knobColor{};    // white
    drawing::Bytes onImage{};
    drawing::Bytes offImage{};
};

class CheckBoxModel : public CheckBoxState {
public:
    explicit CheckBoxModel(CheckBoxView& view) : view_(view) {}
    CheckBoxModel(const CheckBoxModel&) = delete;
    CheckBoxModel& operator=(const CheckBoxModel&) = delete;

    void SetupImages(const CheckImageSetup& setup);
    void SetupTick(const CheckTickSetup& setup);
    void SetupAnimated(std::optional<int> animated, int textFormatFlags);
    void SetupSwitch(const SwitchSetup& setup);

    // The drawn style with the eight pictures (a missing one takes its side's normal picture).
    void SetStateImages(const FourPictures& checked, const FourPictures& unchecked, int redraw);
    // The state, or a new one stored as given: fades stop; the switch lays out and redraws, the
    // animated glyph style plays its tick animation, any other look redraws.
    int Checked(std::optional<int> value = std::nullopt);
    int GetFocusMark(std::optional<int> value = std::nullopt);
    int SetBackgroundImages(const std::array<std::optional<drawing::Bytes>, 4>& pictures,
                            std::optional<int> showTitle);
    int TickImage(std::optional<drawing::Bytes> icon, std::optional<int> layout);
    // Switch fields, each when given; no layout, no redraw.
    void SetSwitchStyle(const SwitchSetup& style);
    // The track inset (5, 4) and the knob, a square of the control's height at the left end when
    // checked, at the right end when not.
    void LayoutSwitch();
    // Back to an empty box (the host window went): timers stopped, pictures and texts emptied,
    // the tooltip destroyed. The press, hooks and format flags stay.
    void Reset();

    // A completed click: the lowest bit of the state flips.
    void Toggle();
    // A tick of one of the animation timers: the next frame, redrawn; the third tick ends the run.
    void OnCheckTimer(UINT_PTR id);

    // The box's own answer to a message the host routed to it; it never ends a message.
    void OnCheckMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // The tick animation toward the state (checked from the small tick, unchecked from the large).
    void Animate(bool checked);
    void StopTimers();

    CheckBoxView& view_;
};

}  // namespace toolkit
