// SpinButtonModel: everything of the spin button that needs no window. Two parts, the first
// above (or left of) the second with a 2-pixel gap between them; a press fires the change routine
// with [control ID, -1] for the first part or [control ID, +1] for the second, at once and again
// on every tick of a 200 ms timer while the button stays down. The spin keeps no value: its owner
// does. It does not capture the mouse: moving onto the other part while the button is held
// reverses the steps, leaving the control ends them.
//
// The spin button control derives from LayeredControl, SpinButtonView and SpinButtonModel (in
// that order), runs Init in its create operation and forwards, with the packed host-window point
// of lParam: WM_MOUSEMOVE -> OnMouseMove, WM_MOUSEHOVER -> OnMouseHover, WM_MOUSELEAVE ->
// OnMouseLeave, WM_LBUTTONDOWN -> OnLeftButtonDown, WM_LBUTTONUP -> OnLeftButtonUp, WM_SIZE ->
// OnSize, WM_DESTROY -> OnDestroy, and the ticks of its repeat timer -> OnRepeatTimer. It paints
// with PaintSpinButton.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "drawing/bitmap.h"
#include "drawing/conversions.h"
#include "drawing/graphics_operations.h"
#include "toolkit/controls/base/repeat_timer.h"
#include "toolkit/window/event_routine.h"

namespace toolkit {

inline constexpr int kSpinRepeatMs = 200;
inline constexpr COLORREF kSpinDefaultColour = 0xFF8800;

// The parts: 0 none, 1 first, 2 second.
enum SpinPart : int { kSpinPartNone = 0, kSpinPartFirst = 1, kSpinPartSecond = 2 };

// The arguments of the spin button's Create; a value left empty takes the default shown.
struct SpinButtonCreateOptions {
    HWND host = nullptr;
    int container = 0;
    int left = 0;
    int top = 0;
    std::optional<int> width{};     // 60
    std::optional<int> height{};    // 25
    std::optional<int> vertical{};  // 0: side by side; 1: stacked
    std::optional<COLORREF> colour{};  // 0xFF8800
};

struct SpinButtonState {
    int Vertical = 0;
    int Hovered = 0;  // hover seen, leave not yet
    int Pressed = 0;  // the left button went down on the control and is not up yet
    int HotPart = kSpinPartNone;
    RECT FirstPartRect{};   // control coordinates, right and bottom edges inside the part
    RECT SecondPartRect{};
    COLORREF BaseColor = kSpinDefaultColour;
    int FlatStyle = 0;  // no part backgrounds; the triangles, tinted while hovered
    drawing::Bytes ArrowGlyph;  // MakeArrowGlyph
};

class SpinButtonView : public TimerSource {
public:
    virtual POINT ControlOrigin() const = 0;
    virtual SIZE ControlSize() const = 0;
    virtual int ControlId() const = 0;
    // The control's redraw (9: render and present).
    virtual void RedrawSpin(int reason) = 0;
};

class SpinButtonModel {
public:
    explicit SpinButtonModel(SpinButtonView& view) : view_(view) {}
    SpinButtonModel(const SpinButtonModel&) = delete;
    SpinButtonModel& operator=(const SpinButtonModel&) = delete;
    virtual ~SpinButtonModel() = default;

    // Before the control is made: the layout and the colour.
    void Configure(const SpinButtonCreateOptions& options);
    // Once it exists: the parts laid out, the arrow glyph made.
    void Init();

    // With a value: the flat style becomes it and the spin redraws (reason 9). The flat style.
    int FlatStyle(std::optional<int> flag = std::nullopt);
    // The two parts from the control's size: stacked, the first takes trunc(h / 2 - 1) rows from
    // the top and the second starts 2 rows below it; side by side the same across.
    void Layout();
    // The part under a point in host-window client coordinates (edges belong to the part; the
    // first part is tested first), kSpinPartNone when none.
    int HitTest(int x, int y) const;
    void SetChangeHandler(EventRoutine routine) { changeRoutine_ = std::move(routine); }
    // The timer stopped; the layout flag, colour, routine, hover, press and hot part cleared; the
    // part rectangles, the flat style and the glyph stay.
    void Reset();

    void OnMouseMove(std::intptr_t point);
    void OnMouseHover();
    void OnMouseLeave();
    void OnLeftButtonDown();
    void OnLeftButtonUp();
    void OnRepeatTimer(UINT_PTR id);
    void OnSize() { Layout(); }
    void OnDestroy();

    const SpinButtonState& State() const { return state_; }
    UINT_PTR RepeatTimerId() const { return repeat_.Id(); }

private:
    // The change routine for the hot part, when there is one.
    void Step();

    SpinButtonView& view_;
    SpinButtonState state_;
    RepeatTimer repeat_;
    EventRoutine changeRoutine_;
};

// The spin's 6 x 11 triangle pointing right (4-bit palette PNG).
std::span<const std::uint8_t> SpinTriangleImage();

// Draws image at its own size centred in the box (x, y, width, height), positioned in floating
// point without rounding. With a non-zero tint, through a colour matrix that adds the pixel's
// alpha to channels: 16 red, 17 green, 18 blue, any other given channel red 1.0, green 0.3 and
// blue 0.5, none given red 0.8.
void DrawImageCentered(drawing::GraphicsOperations& graphics, const drawing::Bitmap& image, int x, int y, int width,
                       int height, std::optional<int> tint = std::nullopt, std::optional<int> channel = std::nullopt);

// Draws both parts into graphics in control coordinates (the caller has cleared the area): the
// state gradients behind the glyphs unless flat, then each part's glyph.
void PaintSpinButton(drawing::GraphicsOperations& graphics, const SpinButtonModel& spin);

}  // namespace toolkit
