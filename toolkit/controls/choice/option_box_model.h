// The option box's data and rules, without a window: its looks' pictures, the press and check
// rules of its messages, and the radio-group rule. The control (LayeredOptionBox) holds the check
// state as its object's state value and implements OptionBoxView.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "drawing/conversions.h"

namespace toolkit {

// Normal, hot, pressed and disabled pictures.
using FourPictures = std::array<drawing::Bytes, 4>;

// Every field of the option box.
struct OptionBoxState {
    int ImageMode = 0;  // glyph look: 0 the option glyph strip, 1 the eight glyph pictures
    FourPictures CheckedGlyphImages;
    FourPictures UncheckedGlyphImages;
    int FocusMark = 0;  // glyph look: dotted mark round the title while focused
    int FaceMode = 0;   // 1: painted by the face painter
    int FaceKind = 0;   // 2 state pictures, 0 icon face
    drawing::Bytes Icon;
    COLORREF HighlightColor = 0;
    int IconLayout = 0;
    int CheckedLooksPressed = 0;
    FourPictures BackgroundImages;
    int ShowTitle = 0;
    std::string TooltipText;
    int Pressed = 0;
};

class OptionBoxView {
public:
    // The object's state value: 0 unchecked, anything else checked.
    virtual int CheckState() const = 0;
    virtual void SetCheckState(int state) = 0;
    virtual void RedrawOption(int reason) = 0;
    // Every running fade of the control ends.
    virtual void StopOptionFades() = 0;
    // The radio-group rule for this box (CheckOptionInGroup).
    virtual void ApplyGroupRule() = 0;
    // The tooltip's tool over the control's rectangle (shown) or an empty one.
    virtual void MoveTooltipTool(bool shown) = 0;
    virtual void DestroyTooltip() = 0;

protected:
    ~OptionBoxView() = default;
};

// The values of the face-look create (state pictures or skin, optional title and tooltip).
struct OptionFaceSetup {
    FourPictures pictures{};  // a missing hot, pressed or disabled picture takes the normal one
    bool skinLoaded = false;
    std::optional<int> showTitle{};
    std::string tooltip{};
    int checkedLooksPressed = 0;
};

// The values of the icon-face create.
struct OptionIconSetup {
    drawing::Bytes icon{};
    std::optional<COLORREF> highlight{};  // white
    int iconLayout = 0;
    int checkedLooksPressed = 0;
};

class OptionBoxModel : public OptionBoxState {
public:
    explicit OptionBoxModel(OptionBoxView& view) : view_(view) {}
    OptionBoxModel(const OptionBoxModel&) = delete;
    OptionBoxModel& operator=(const OptionBoxModel&) = delete;
    OptionBoxModel& operator=(const OptionBoxState& state) {
        OptionBoxState::operator=(state);
        return *this;
    }

    // The own fields of the three looks, set before the control is entered in its window.
    void SetupFace(const OptionFaceSetup& setup);
    void SetupIcon(const OptionIconSetup& setup);
    void SetupGlyph() { FocusMark = 1; }

    // The eight glyph pictures (a missing one takes its side's normal picture); the glyph look
    // draws them from now on; redraws when asked.
    void SetGlyphImages(const FourPictures& checked, const FourPictures& unchecked, int redraw);
    // The state value, or a new one stored as given (fades stop, the picture is redrawn). The
    // group rule is not applied.
    int Checked(std::optional<int> value = std::nullopt);
    int GetFocusMark(std::optional<int> value = std::nullopt);
    // Each given picture replaces its own; no redraw. The show-title flag.
    int SetBackgroundImages(const std::array<std::optional<drawing::Bytes>, 4>& pictures,
                            std::optional<int> showTitle);
    // The icon and its layout, each when given; no redraw. The layout.
    int Image(std::optional<drawing::Bytes> icon, std::optional<int> layout);
    // Back to an empty box (the host window went): fades stopped, pictures and texts emptied,
    // the tooltip destroyed. The press, the hooks and the check state stay.
    void Reset();

    // The box's own answer to a message the host routed to it: an answer ends the message
    // (BM_GETCHECK), none goes on to the default processing.
    std::optional<std::intptr_t> OnOptionMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    OptionBoxView& view_;
};

// Fills the missing (empty) pictures of a four-picture set with the first one.
FourPictures WithNormalFallback(const FourPictures& pictures);
// The face look's pictures and title flag at creation: without a skin the pictures (missing ones
// the normal one) and the flag as given (0); with a skin the flag as given (1).
void SetupFacePictures(const FourPictures& pictures, bool skinLoaded, std::optional<int> showTitle,
                       FourPictures& images, int& showTitleField);
// Each given picture replaces its own, the flag when given; the flag.
int ReplacePictures(const std::array<std::optional<drawing::Bytes>, 4>& pictures, std::optional<int> showTitle,
                    FourPictures& images, int& showTitleField);

// The radio-group rule of a click on box id of host: every checked box of kind 3 in the clicked
// box's container (the clicked box too) is unchecked and redrawn normal, then the clicked box is
// checked and redrawn hot. Boxes of the other kinds neither take part nor are touched. Nothing
// for a window that is no toolkit window or an ID outside its table.
void CheckOptionInGroup(HWND host, int id);
// Makes control id of host redraw itself with reason state; nothing for an ID that names no
// control.
void RedrawOptionState(HWND host, int id, int state, int a = 0, int b = 0);

}  // namespace toolkit
