// ScrollBarModel: everything of the vertical and horizontal scroll bars that needs no window: the
// range with its position and steps, the four parts as float rectangles (bar, which is also the
// track; thumb; first arrow at the top or left; second arrow at the bottom or right), the thumb's
// place, the hit test, the hot part, the scroll actions and the answers to the mouse with the
// auto-repeat timer.
//
// One model serves both bars. The horizontal bar is the vertical one's mirror image (x for y,
// width for height), and where the two behave differently beyond the mirroring the model follows
// the explicit flags of its ScrollBarRules (kVerticalBarRules, kHorizontalBarRules).
//
// The scroll bar control derives from LayeredControl, ScrollBarView and ScrollBarModel (in that
// order, so the view exists before the model keeps a reference to it) and:
// - creates the control, then runs Init with the same options;
// - forwards, with the packed host-window point of lParam: WM_MOUSEMOVE -> OnMouseMove,
//   WM_LBUTTONDOWN -> OnLeftButtonDown, WM_LBUTTONUP -> OnLeftButtonUp, WM_MOUSEWHEEL ->
//   OnMouseWheel (the signed high word of wParam), WM_MOUSELEAVE -> OnMouseLeave, WM_SIZE ->
//   OnSize, WM_DESTROY -> OnDestroy, and the ticks of its repeat timer -> OnRepeatTimer;
// - implements ScrollBarView over its window (timers, capture, redraws, fades, the container);
// - paints with PaintScrollBar (scroll_bar_painter.h).
//
// Coordinates: x and y of the bar rectangle are always 0; part rectangles are in control
// coordinates. Points handed to HitTest, Scroll and the mouse handlers are host-window client
// coordinates (packed as two signed 16-bit words in the mouse handlers and Scroll); the view's
// ControlOrigin turns them into control coordinates.
//
// Geometry is computed in double precision; conversions to integers truncate toward zero;
// computed values are compared with a tolerance of 1e-7. No value is checked against another: a
// minimum above the maximum, zero or negative steps and sizes are kept and used as they are, and
// every result stays defined (a range of width 0, a bar too short for its thumb).
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "drawing/conversions.h"
#include "drawing/gdiplus_api.h"
#include "drawing/skin_image.h"
#include "toolkit/controls/base/repeat_timer.h"
#include "toolkit/window/event_routine.h"

namespace toolkit {

// The parts of a bar.
enum ScrollPart : int {
    kScrollPartNone = -1,
    kScrollPartThumb = 1,
    kScrollPartBar = 2,
    kScrollPartFirstArrow = 3,   // top or left
    kScrollPartSecondArrow = 4,  // bottom or right
};

// What a press started, and the scroll actions.
enum ScrollMode : int {
    kScrollModeNone = 0,
    kScrollModeThumbDrag = 1,
    kScrollModeLineBack = 2,     // one small step toward the minimum (first arrow)
    kScrollModeLineForward = 3,  // one small step toward the maximum (second arrow)
    kScrollModePage = 4,         // one page step (press on the bar beside the thumb)
    kScrollModeWheel = 5,        // one wheel step (vertical bar only)
};

// Repeat timing of the arrows and the track: the first repeat after 150 ms, then every 10 ms.
inline constexpr int kScrollFirstRepeatMs = 150;
inline constexpr int kScrollRepeatMs = 10;

// Where the two bars differ beyond mirroring their axis.
struct ScrollBarRules {
    bool vertical = true;
    // Position(value) refreshes only a visible bar; the horizontal bar refreshes in any case.
    bool refreshesOnlyWhenVisible = true;
    // Refresh re-applies the control's bounds (which redraws and repaints a visible control)
    // instead of redrawing with reason 9.
    bool refreshReappliesBounds = false;
    // The wheel action (mode 5), the wheel step and WM_MOUSEWHEEL; the horizontal bar treats mode
    // 5 as no action.
    bool hasWheel = true;
    // The button-up routine.
    bool hasButtonUpRoutine = true;
    // UpdateThumb: the vertical bar divides the track by the range before multiplying and places
    // the thumb one pixel nearer its first arrow (offset -1); the horizontal bar multiplies first.
    bool thumbQuotientFirst = true;
    int thumbOffsetAdjust = -1;
    // A negative arrow size given to Init becomes 0 (the horizontal bar keeps it).
    bool negativeArrowSizeIsZero = true;
    // Scroll answers 0 at the minimum too (the horizontal bar); the vertical bar answers 0 only
    // below the minimum, which its clamping leaves only after SetRange, or at the maximum.
    bool scrollResultZeroAtMinimum = false;
    // Reset empties all four part rectangles; the horizontal bar empties the bar rectangle only.
    bool resetClearsAllRects = true;

    // Painting.
    // The drawn track (and a track skin) stops this many pixels short of the second arrow's end.
    int trackEndGap = 2;
    // Alpha of the black start of a held arrow's gradient.
    int heldArrowShadeAlpha = 30;
    // Redraw presents for every reason but 0; the horizontal bar presents only for reason 9.
    bool presentsForEveryReason = true;
    // Paint without a graphics context opens it with the draw hook and clears under a clip; the
    // fade picture of RefreshSurface is given to the draw hook's painted notice.
    bool paintUsesDrawHook = true;
};

inline constexpr ScrollBarRules kVerticalBarRules{};
inline constexpr ScrollBarRules kHorizontalBarRules{
    .vertical = false,
    .refreshesOnlyWhenVisible = false,
    .refreshReappliesBounds = true,
    .hasWheel = false,
    .hasButtonUpRoutine = false,
    .thumbQuotientFirst = false,
    .thumbOffsetAdjust = 0,
    .negativeArrowSizeIsZero = false,
    .scrollResultZeroAtMinimum = true,
    .resetClearsAllRects = false,
    .trackEndGap = 0,
    .heldArrowShadeAlpha = 40,
    .presentsForEveryReason = false,
    .paintUsesDrawHook = false,
};

// The arguments of a bar's Create; a value left empty takes the default shown.
struct ScrollBarCreateOptions {
    HWND host = nullptr;  // a toolkit window
    int container = 0;
    int left = 0;
    int top = 0;
    std::optional<int> width{};   // vertical 14, horizontal 100
    std::optional<int> height{};  // vertical 100, horizontal 14
    std::optional<int> minimum{};    // 1
    std::optional<int> maximum{};    // 100
    std::optional<int> smallStep{};  // 1
    std::optional<int> pageStep{};   // 10
    std::optional<int> position{};   // 1
    COLORREF baseColor = 0;        // of the drawn look
    int hoverOnly = 0;             // 1: painted only while a part is hot, hot changes fade in
    std::optional<int> roundedStyle{};  // 1 rounded, 0 square
    std::optional<int> arrowSize{};     // 15; length of each arrow button along the axis
};

// The data of a bar, as the painter and the control read it.
struct ScrollBarState {
    HWND HostWindow = nullptr;
    int DragAnchor = 0;   // control coordinate along the axis of the last drag point
    int PressFlag = 0;    // 1 after a thumb-drag step, until ClearPressFlag or Reset
    int ButtonHeld = 0;   // the left button pressed on the bar is held
    int PressMode = kScrollModeNone;
    int PageForward = 0;  // the page press lay at or after the thumb's start
    COLORREF BaseColor = 0;
    int Minimum = 1;
    int Maximum = 100;
    int Position = 1;
    int SmallStep = 1;
    int PageStep = 10;
    drawing::RectF BarRect;
    drawing::RectF ThumbRect;
    drawing::RectF FirstArrowRect;
    drawing::RectF SecondArrowRect;
    int HotPart = kScrollPartNone;
    int PreviousHotPart = 0;
    int HoverOnly = 0;
    int WheelStep = 1;  // vertical bar only
    int RoundedStyle = 1;
    int ArrowSize = 15;
    drawing::Bytes ArrowGlyph;    // MakeArrowGlyph
    drawing::Bytes ChevronGlyph;  // MakeChevronGlyph
};

// The bar's four skins; each is used only while loaded.
struct ScrollBarSkins {
    drawing::SkinImage FirstArrow;
    drawing::SkinImage SecondArrow;
    drawing::SkinImage Track;
    drawing::SkinImage Thumb;
};

// What the bar asks of the control that shows it. Every call is made on the user-interface
// thread with the model in a consistent state.
class ScrollBarView : public TimerSource {
public:
    // The control's top-left corner in host-window client coordinates, and its size.
    virtual POINT ControlOrigin() const = 0;
    virtual SIZE ControlSize() const = 0;
    // The control's length along the bar's axis becomes length, without a message or a redraw.
    virtual void SetControlLength(int length) = 0;
    virtual bool IsControlVisible() const = 0;
    virtual int ControlId() const = 0;
    // The control's redraw (reason 9: render and present).
    virtual void RedrawBar(int reason) = 0;
    // Re-applies the control's bounds, which redraws and repaints a visible control.
    virtual void ReapplyBounds() = 0;
    // Paints into a new picture and fades it in on a 20 ms step (hover-only bars).
    virtual void FadeInNewPicture() = 0;
    // Stops every running fade of the control.
    virtual void StopFades() = 0;
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    // The containing control's ID: 0 on the window itself, -1 when the control is not found.
    virtual int ContainerId() const = 0;
    // The routine the container answers for its children's scroll notices; empty when none.
    virtual EventRoutine ContainerScrollRoutine(int container) = 0;
};

class ScrollBarModel {
public:
    ScrollBarModel(const ScrollBarRules& rules, ScrollBarView& view) : rules_(rules), view_(view) {}
    ScrollBarModel(const ScrollBarModel&) = delete;
    ScrollBarModel& operator=(const ScrollBarModel&) = delete;
    virtual ~ScrollBarModel() = default;

    // The bar's part of its create operation, once the control exists: the host, the range,
    // steps and position as given (not checked against each other), the look, the hot part none,
    // the thumb 30 long; then Layout and UpdateThumb; the two glyphs are made.
    void Init(const ScrollBarCreateOptions& options);

    // --- Properties ---
    // Without a value: the position. With one: the position becomes it (held to the range by the
    // vertical bar), the thumb follows, and with refresh non-zero the bar is refreshed (the
    // vertical bar only while visible).
    int Position(std::optional<int> value = std::nullopt, int refresh = 1);
    // Stores each value given; no check, no thumb update, no redraw. 1.
    int SetRange(std::optional<int> minimum = std::nullopt, std::optional<int> maximum = std::nullopt,
                 std::optional<int> smallStep = std::nullopt, std::optional<int> pageStep = std::nullopt,
                 std::optional<int> position = std::nullopt, std::optional<int> wheelStep = std::nullopt);
    int SmallStep(std::optional<int> value = std::nullopt);
    int PageStep(std::optional<int> value = std::nullopt);
    // The horizontal bar keeps no wheel step of its own: it answers 0 and stores nothing.
    int WheelStep(std::optional<int> value = std::nullopt);
    int GetMaximum() const { return state_.Maximum; }
    int GetArrowSize() const { return state_.ArrowSize; }
    // The thumb's length along the axis; its place and the picture follow at the next
    // UpdateThumb or redraw. 1.
    int SetThumbLength(int length);
    // The bar's and the control's length along the axis become length; Layout. 1.
    int SetLength(int length);
    void SetImages(const drawing::SkinImage& track, const drawing::SkinImage& thumb,
                   const drawing::SkinImage& firstArrow, const drawing::SkinImage& secondArrow);
    void ClearPressFlag() { state_.PressFlag = 0; }
    void SetScrollHandler(EventRoutine routine) { scrollRoutine_ = std::move(routine); }
    int SetPositionChangedHandler(EventRoutine routine) {
        positionChangedRoutine_ = std::move(routine);
        return 1;
    }
    // Vertical bar only; the horizontal bar never calls it.
    void SetButtonUpHandler(EventRoutine routine) { buttonUpRoutine_ = std::move(routine); }

    // --- Geometry ---
    // The bar, the arrows and the thumb's breadth from the control's size; the thumb keeps its
    // place along the axis.
    void Layout();
    // The thumb's place along the axis from the position.
    void UpdateThumb();
    // The four rectangles {left, top, right, bottom}: bar, first arrow, second arrow, thumb.
    std::array<RECT, 4> GetPartRects() const;
    // The part under a point in control coordinates (both edges of a part belong to it; the thumb
    // wins over an arrow it touches), kScrollPartNone when none.
    int GetPartAt(int x, int y) const;
    // The same for a point in host-window client coordinates.
    int HitTest(int x, int y) const;
    // The hot part; repaints (a hover-only bar fades its new picture in), except when the bar
    // (part 2) was already the last part given.
    void SetHotPart(int part);
    // Layout, then the vertical bar redraws with reason 9 and the horizontal bar re-applies its
    // bounds.
    void Refresh();
    // The state after WM_DESTROY: the repeat timer stopped, range, position, steps, routines of
    // position changes, hot parts and skins cleared; the arrow size, the style, the scroll and
    // button-up routines and the glyphs stay.
    void Reset();

    // --- Scrolling and input ---
    // One scroll action. mode: 1 drags the thumb to the packed host-window point arg; 2 and 3 one
    // line back or forward; 4 and 5 one page or wheel step, back for arg 0 and forward otherwise.
    // Without a mode the part under the packed point arg chooses it. Then the container is told
    // (a bar inside a container), the position routine called (any mode but 0) and the bar
    // redrawn. 0 at an end of the range (see ScrollBarRules), else 1.
    int Scroll(std::intptr_t arg, std::optional<int> mode = std::nullopt);
    // The drag starts at the packed host-window point.
    void BeginThumbDrag(std::intptr_t point);
    void OnMouseMove(std::intptr_t point);
    void OnLeftButtonDown(std::intptr_t point);
    void OnLeftButtonUp();
    // A wheel turn of the signed delta (vertical bar only): forward (positive) steps toward the
    // minimum, back or 0 toward the maximum.
    void OnMouseWheel(int delta);
    // The mouse left the bar: the button no longer counts as held; the repeat ends.
    void OnMouseLeave();
    // A tick of a timer the control does not otherwise own.
    void OnRepeatTimer(UINT_PTR id);
    void OnSize() { Layout(); }
    void OnDestroy() { Reset(); }

    const ScrollBarState& State() const { return state_; }
    ScrollBarSkins& Skins() { return skins_; }
    const ScrollBarRules& Rules() const { return rules_; }
    UINT_PTR RepeatTimerId() const { return repeat_.Id(); }

private:
    // Start and length along the axis, and the same across it.
    static float& Start(drawing::RectF& r, bool vertical) { return vertical ? r.Y : r.X; }
    static float Start(const drawing::RectF& r, bool vertical) { return vertical ? r.Y : r.X; }
    static float& Length(drawing::RectF& r, bool vertical) { return vertical ? r.Height : r.Width; }
    static float Length(const drawing::RectF& r, bool vertical) { return vertical ? r.Height : r.Width; }
    // The packed host-window point's control coordinate along the axis.
    int LocalAlong(std::intptr_t point) const;
    // The mode a point chooses when Scroll is given none.
    int ModeAt(std::intptr_t point) const;
    void DragThumb(std::intptr_t point);
    void StepBack(int step);
    void StepForward(int step);
    void NotifyContainer(int old);

    const ScrollBarRules& rules_;
    ScrollBarView& view_;
    ScrollBarState state_;
    ScrollBarSkins skins_;
    RepeatTimer repeat_;
    EventRoutine positionChangedRoutine_;
    EventRoutine scrollRoutine_;
    EventRoutine buttonUpRoutine_;
};

}  // namespace toolkit
