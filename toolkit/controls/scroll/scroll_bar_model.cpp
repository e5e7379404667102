/*
 * Implements ScrollBarModel. Init fills the state from the create options. Layout sizes the arrows
 * and the thumb's breadth from the control's size, and UpdateThumb places the thumb along the
 * track from the position. Scroll is the one path for position changes: it steps or drags, tells
 * the container, calls the position routine and redraws. The mouse handlers turn a press into a
 * press mode, mouse capture and repeat-timer ticks, which call Scroll again until release or
 * leave. Start and Length pick the coordinate on the bar's axis, and rules_ chooses where the two
 * bars differ.
 */
#include "toolkit/controls/scroll/scroll_bar_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/numbers.h"
#include "toolkit/controls/base/glyph_images.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/paint_numbers.h"

namespace toolkit {

namespace {

// Default thumb length along the axis, set by Init; SetThumbLength changes it later.
constexpr float kThumbLength = 30.0f;

// Holds a 64-bit result to the int range, so the narrowing cannot wrap: 3000000000 becomes
// 2147483647.
int Saturate(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The far edge of a rectangle on the axis, summed in double.
double End(const drawing::RectF& r, bool vertical) {
    return vertical ? double(r.Y) + double(r.Height) : double(r.X) + double(r.Width);
}

}  // namespace

void ScrollBarModel::Init(const ScrollBarCreateOptions& options) {
    state_.ArrowGlyph = MakeArrowGlyph();
    state_.HostWindow = options.host;
    int arrow = options.arrowSize.value_or(15);
    // Only the vertical rules zero a negative size; the horizontal bar keeps, say, -5, and Layout
    // then makes arrows -5 long.
    if (arrow < 0 && rules_.negativeArrowSizeIsZero) arrow = 0;
    state_.ArrowSize = arrow;
    state_.Minimum = options.minimum.value_or(1);
    state_.Maximum = options.maximum.value_or(100);
    state_.SmallStep = options.smallStep.value_or(1);
    state_.PageStep = options.pageStep.value_or(10);
    state_.Position = options.position.value_or(1);
    // The wheel step starts at 1 only under rules that have the wheel, otherwise at 0.
    state_.WheelStep = rules_.hasWheel ? 1 : 0;
    state_.BaseColor = options.baseColor;
    state_.HoverOnly = options.hoverOnly;
    state_.HotPart = kScrollPartNone;
    state_.RoundedStyle = options.roundedStyle.value_or(1);
    // The arrow size and thumb length are set before Layout and UpdateThumb, because both read
    // them.
    Length(state_.ThumbRect, rules_.vertical) = kThumbLength;
    Layout();
    UpdateThumb();
    state_.ChevronGlyph = MakeChevronGlyph();
}

// --- Properties ---

int ScrollBarModel::Position(std::optional<int> value, int refresh) {
    // Without a value this only reads: the thumb is not updated and nothing is refreshed.
    if (!value) return state_.Position;
    int position = *value;
    // Held to [Minimum, Maximum]; the lower test comes first, so with minimum 10, maximum 5 and
    // value 7 the position becomes 10.
    if (position < state_.Minimum) {
        position = state_.Minimum;
    } else if (position > state_.Maximum) {
        position = state_.Maximum;
    }
    state_.Position = position;
    UpdateThumb();
    // The thumb is updated in any case. The refresh is skipped when refresh is 0, or when the
    // rules require a visible bar and the control is hidden.
    if (refresh != 0 && (!rules_.refreshesOnlyWhenVisible || view_.IsControlVisible())) Refresh();
    return state_.Position;
}

// Nothing is clamped and the thumb is not moved: a position stored here may lie outside the range
// until the next Position call or scroll step.
int ScrollBarModel::SetRange(std::optional<int> minimum, std::optional<int> maximum, std::optional<int> smallStep,
                             std::optional<int> pageStep, std::optional<int> position, std::optional<int> wheelStep) {
    if (minimum) state_.Minimum = *minimum;
    if (maximum) state_.Maximum = *maximum;
    if (smallStep) state_.SmallStep = *smallStep;
    if (pageStep) state_.PageStep = *pageStep;
    if (position) state_.Position = *position;
    // The wheel step is dropped under rules without the wheel, so the horizontal bar's stays 0.
    if (wheelStep && rules_.hasWheel) state_.WheelStep = *wheelStep;
    return 1;
}

int ScrollBarModel::SmallStep(std::optional<int> value) {
    if (value) state_.SmallStep = *value;
    return state_.SmallStep;
}

int ScrollBarModel::PageStep(std::optional<int> value) {
    if (value) state_.PageStep = *value;
    return state_.PageStep;
}

int ScrollBarModel::WheelStep(std::optional<int> value) {
    if (!rules_.hasWheel) return 0;
    if (value) state_.WheelStep = *value;
    return state_.WheelStep;
}

int ScrollBarModel::SetThumbLength(int length) {
    // Only the length changes; the thumb's start stays where it was.
    Length(state_.ThumbRect, rules_.vertical) = static_cast<float>(length);
    return 1;
}

// The model's length is set before the view's, and Layout then reads the size back from the view.
// The view's ControlSize must therefore already report the new length, or Layout would restore the
// old one.
int ScrollBarModel::SetLength(int length) {
    Length(state_.BarRect, rules_.vertical) = static_cast<float>(length);
    view_.SetControlLength(length);
    Layout();
    return 1;
}

void ScrollBarModel::SetImages(const drawing::SkinImage& track, const drawing::SkinImage& thumb,
                               const drawing::SkinImage& firstArrow, const drawing::SkinImage& secondArrow) {
    skins_.Track = drawing::SkinImage(track);
    skins_.Thumb = drawing::SkinImage(thumb);
    skins_.FirstArrow = drawing::SkinImage(firstArrow);
    skins_.SecondArrow = drawing::SkinImage(secondArrow);
    view_.RedrawBar(9);
}

// --- Geometry ---

void ScrollBarModel::Layout() {
    // BarRect's X and Y are not written here, so the arrows and thumb are placed from whatever
    // they already hold.
    const SIZE size = view_.ControlSize();
    drawing::RectF& bar = state_.BarRect;
    bar.Width = static_cast<float>(size.cx);
    bar.Height = static_cast<float>(size.cy);
    const double a = state_.ArrowSize;
    if (rules_.vertical) {
        state_.FirstArrowRect = drawing::RectF(bar.X, bar.Y, bar.Width, float(a));
        // The second arrow ends one pixel before the bar's end: bar height 200 and arrow 15 give
        // an arrow from y 184 to 199.
        state_.SecondArrowRect = drawing::RectF(bar.X, float(double(bar.Y) + bar.Height - a - 1), bar.Width, float(a));
        // The thumb is inset one pixel on each side across the axis: bar width 14 gives thumb x 1,
        // width 12.
        state_.ThumbRect.X = float(double(bar.X) + 1);
        state_.ThumbRect.Width = float(double(bar.Width) - 2);
    } else {
        state_.FirstArrowRect = drawing::RectF(bar.X, bar.Y, float(a), bar.Height);
        state_.SecondArrowRect = drawing::RectF(float(double(bar.X) + bar.Width - a - 1), bar.Y, float(a), bar.Height);
        state_.ThumbRect.Y = float(double(bar.Y) + 1);
        state_.ThumbRect.Height = float(double(bar.Height) - 2);
    }
}

void ScrollBarModel::UpdateThumb() {
    const bool v = rules_.vertical;
    const double a = state_.ArrowSize;
    // The travel left for the thumb: bar 200, arrows 15 and thumb 30 give 140.
    const int track = TruncateToInt(double(Length(state_.BarRect, v)) - 2 * a - double(Length(state_.ThumbRect, v)));
    const double range = double(state_.Maximum) - double(state_.Minimum);
    // The thumb's place counts from the minimum; a position outside the range (SetRange stores it
    // as given) keeps the thumb within the track.
    const double steps = double(state_.Position) - double(state_.Minimum);
    // The rules choose the order of multiply and divide before the floor. For position 50 in
    // 1..100 on track 140 both orders give 49 * 140 / 99, floored to 69.
    double offset = rules_.thumbQuotientFirst ? std::floor(steps * (track / range)) : std::floor((steps * track) / range);
    // The clamp runs only for a positive track; std::clamp needs its low bound not above its high
    // one.
    if (std::isfinite(offset) && track > 0) offset = std::clamp(offset, 0.0, double(track));
    // A range of width 0 makes the offset infinite or undefined: the thumb stays at the first arrow.
    double start = a + 1;
    // Continuing the example: the vertical thumb starts at 15 + 69 - 1 = 83, the horizontal one at
    // 84.
    if (std::isfinite(offset)) start = End(state_.FirstArrowRect, v) + TruncateToInt(offset) + rules_.thumbOffsetAdjust;
    // The thumb never starts before a + 1: with arrows 15 and offset 0, the vertical 15 + 0 - 1 =
    // 14 becomes 16.
    if (start - (a + 1) < -kTolerance) start = a + 1;
    Start(state_.ThumbRect, v) = static_cast<float>(start);
}

std::array<RECT, 4> ScrollBarModel::GetPartRects() const {
    const auto rect = [](const drawing::RectF& r) {
        // Each edge is truncated on its own, so the right edge is trunc(x + width): x 0.5 and
        // width 1.6 give left 0, right 2.
        return RECT{TruncateToInt(r.X), TruncateToInt(r.Y), TruncateToInt(double(r.X) + double(r.Width)),
                    TruncateToInt(double(r.Y) + double(r.Height))};
    };
    return {rect(state_.BarRect), rect(state_.FirstArrowRect), rect(state_.SecondArrowRect), rect(state_.ThumbRect)};
}

int ScrollBarModel::GetPartAt(int x, int y) const {
    // Edges count as inside within kTolerance.
    const auto inside = [x, y](const drawing::RectF& r) {
        return x - double(r.X) >= -kTolerance && x - (double(r.X) + r.Width) <= kTolerance &&
               y - double(r.Y) >= -kTolerance && y - (double(r.Y) + r.Height) <= kTolerance;
    };
    // The order sets the priority: thumb, then the arrows, then the bar, so a point on the thumb,
    // which lies inside the bar, returns the thumb.
    if (inside(state_.ThumbRect)) return kScrollPartThumb;
    if (inside(state_.FirstArrowRect)) return kScrollPartFirstArrow;
    if (inside(state_.SecondArrowRect)) return kScrollPartSecondArrow;
    if (inside(state_.BarRect)) return kScrollPartBar;
    return kScrollPartNone;
}

int ScrollBarModel::HitTest(int x, int y) const {
    const POINT origin = view_.ControlOrigin();
    return GetPartAt(x - origin.x, y - origin.y);
}

void ScrollBarModel::SetHotPart(int part) {
    // Only a repeated bar part returns early, so moves within the track do not repaint each time;
    // a repeated thumb or arrow part repaints again.
    if (part == state_.PreviousHotPart && part == kScrollPartBar) return;
    state_.HotPart = part;
    if (state_.HoverOnly != 0) {
        view_.FadeInNewPicture();
    } else {
        view_.RedrawBar(9);
    }
    state_.PreviousHotPart = part;
}

void ScrollBarModel::Refresh() {
    // Layout comes first, so the redraw or the re-applied bounds use the current size.
    Layout();
    if (rules_.refreshReappliesBounds) {
        view_.ReapplyBounds();
    } else {
        view_.RedrawBar(9);
    }
}

void ScrollBarModel::Reset() {
    // The repeat timer is stopped through the view before anything is cleared.
    repeat_.Stop(view_);
    ScrollBarState& s = state_;
    s.HostWindow = nullptr;
    s.DragAnchor = s.PressFlag = s.ButtonHeld = s.PressMode = s.PageForward = 0;
    s.BaseColor = 0;
    // With range and position all 0, later steps and drags clamp to 0.
    s.Minimum = s.Maximum = s.Position = s.SmallStep = s.PageStep = 0;
    s.BarRect = drawing::RectF();
    // Under the horizontal rules the thumb and arrow rectangles keep their last geometry.
    if (rules_.resetClearsAllRects) {
        s.ThumbRect = s.FirstArrowRect = s.SecondArrowRect = drawing::RectF();
    }
    // Only the position-changed routine is dropped; the scroll and button-up routines stay.
    positionChangedRoutine_ = EventRoutine();
    s.HotPart = s.PreviousHotPart = s.HoverOnly = s.WheelStep = 0;
    skins_.Track.Clear();
    skins_.Thumb.Clear();
    skins_.FirstArrow.Clear();
    skins_.SecondArrow.Clear();
}

// --- Scrolling ---

int ScrollBarModel::LocalAlong(std::intptr_t point) const {
    // Unpacks the point and subtracts the origin on the axis only: y 130 with origin y 100 gives
    // 30.
    const POINT origin = view_.ControlOrigin();
    const LPARAM packed = static_cast<LPARAM>(point);
    return rules_.vertical ? PointY(packed) - origin.y : PointX(packed) - origin.x;
}

int ScrollBarModel::ModeAt(std::intptr_t point) const {
    const LPARAM packed = static_cast<LPARAM>(point);
    switch (HitTest(PointX(packed), PointY(packed))) {
        case kScrollPartThumb:
            return kScrollModeThumbDrag;
        case kScrollPartBar:
            return kScrollModePage;
        case kScrollPartFirstArrow:
            return kScrollModeLineBack;
        case kScrollPartSecondArrow:
            return kScrollModeLineForward;
        default:
            return kScrollModeNone;
    }
}

void ScrollBarModel::StepBack(int step) {
    std::int64_t position = std::int64_t(state_.Position) - step;
    // Only the lower bound is checked here; Saturate keeps the 64-bit difference within int.
    if (position < state_.Minimum) position = state_.Minimum;
    state_.Position = Saturate(position);
}

void ScrollBarModel::StepForward(int step) {
    std::int64_t position = std::int64_t(state_.Position) + step;
    // Only the upper bound is checked; the mirror of StepBack.
    if (position > state_.Maximum) position = state_.Maximum;
    state_.Position = Saturate(position);
}

void ScrollBarModel::DragThumb(std::intptr_t point) {
    const bool v = rules_.vertical;
    state_.PressFlag = 1;
    const double a = state_.ArrowSize;
    const double barLength = Length(state_.BarRect, v);
    const double thumbLength = Length(state_.ThumbRect, v);
    const int track = TruncateToInt(barLength - 2 * a - thumbLength);
    const int local = LocalAlong(point);
    float& start = Start(state_.ThumbRect, v);
    // The ratio below divides by the track, so a track of 0 or less pins the thumb and the
    // position to the minimum.
    if (track <= 0) {
        // No room for the thumb to move: every drag ratio would be infinite or turned around.
        start = static_cast<float>(a + 1);
        state_.Position = state_.Minimum;
        state_.DragAnchor = local;
        return;
    }
    // Values per pixel of travel: range 1..100 over track 140 gives 100 / 140, about 0.714.
    const double ratio = (double(state_.Maximum) - state_.Minimum + 1) / track;
    // The thumb moves by the pointer's travel along the axis since the last anchor.
    double moved = double(start) + local - state_.DragAnchor;
    // Kept between the arrows: with bar 200, arrows 15 and thumb 30, the start stays within
    // 15..155.
    if (moved - a < -kTolerance) moved = a;
    if (moved - (barLength - thumbLength - a) > kTolerance) moved = barLength - thumbLength - a;
    start = static_cast<float>(moved);
    // Counted from the minimum: the thumb at the first arrow gives the minimum, at the far end the
    // maximum.
    int position = Saturate(std::int64_t(state_.Minimum) - 1 + TruncateToInt((double(start) - a) * ratio));
    if (position < state_.Minimum) {
        position = state_.Minimum;
    } else if (position > state_.Maximum) {
        position = state_.Maximum;
    }
    state_.Position = position;
    // The anchor moves to this point, so the next move counts from here.
    state_.DragAnchor = local;
}

void ScrollBarModel::NotifyContainer(int old) {
    const int container = view_.ContainerId();
    // A bar placed on the window itself (0), or whose container is not found (-1), notifies no
    // one.
    if (container <= 0) return;
    // Taken in 64 bits and saturated: old -2147483648 and new 2147483647 give 2147483647.
    const std::intptr_t distance = Saturate(std::llabs(std::int64_t(state_.Position) - old));
    // The arguments are new position, old position, distance, host window and container. The bar's
    // own scroll routine takes precedence over the container's.
    const std::array<std::intptr_t, 5> args = {state_.Position, old, distance, ToArg(state_.HostWindow), container};
    if (scrollRoutine_) {
        scrollRoutine_.Call(args);
    } else if (const EventRoutine routine = view_.ContainerScrollRoutine(container)) {
        routine.Call(args);
    }
}

int ScrollBarModel::Scroll(std::intptr_t arg, std::optional<int> mode) {
    int action = mode ? *mode : ModeAt(arg);
    // Under rules without the wheel, mode 5 becomes no action; the container is still told and the
    // bar still redrawn.
    if (action == kScrollModeWheel && !rules_.hasWheel) action = kScrollModeNone;
    const int old = state_.Position;
    switch (action) {
        case kScrollModeThumbDrag:
            DragThumb(arg);
            break;
        case kScrollModeLineBack:
            StepBack(state_.SmallStep);
            UpdateThumb();
            break;
        case kScrollModeLineForward:
            StepForward(state_.SmallStep);
            UpdateThumb();
            break;
        case kScrollModePage:
            // When ModeAt chose the page, arg is the packed point, which is 0 only for point (0,
            // 0); any other press on the bar pages forward.
            if (arg == 0) {
                StepBack(state_.PageStep);
            } else {
                StepForward(state_.PageStep);
            }
            UpdateThumb();
            break;
        case kScrollModeWheel: {
            // A non-zero arg steps forward: position 10, wheel step 3 and arg 0 give 7.
            std::int64_t position = std::int64_t(state_.Position) + (arg == 0 ? -1 : 1) * std::int64_t(state_.WheelStep);
            if (position < state_.Minimum) {
                position = state_.Minimum;
            } else if (position > state_.Maximum) {
                position = state_.Maximum;
            }
            state_.Position = Saturate(position);
            UpdateThumb();
            break;
        }
        default:
            break;
    }
    // This runs for every action, including none and one that left the position unchanged.
    NotifyContainer(old);
    if (positionChangedRoutine_ && action != kScrollModeNone) positionChangedRoutine_({state_.Position});
    view_.RedrawBar(9);
    const int p = state_.Position;
    // For range 1..100: position 100 answers 0 on both bars; position 1 answers 0 only under the
    // horizontal rules.
    const bool atEnd = p == state_.Maximum || (rules_.scrollResultZeroAtMinimum ? p == state_.Minimum : p < state_.Minimum);
    return atEnd ? 0 : 1;
}

// --- Input ---

void ScrollBarModel::BeginThumbDrag(std::intptr_t point) { state_.DragAnchor = LocalAlong(point); }

void ScrollBarModel::OnMouseMove(std::intptr_t point) {
    // While a thumb drag holds the button, a move drags; otherwise the part under the point
    // becomes hot.
    if (state_.PressMode == kScrollModeThumbDrag && state_.ButtonHeld != 0) {
        Scroll(point, kScrollModeThumbDrag);
        return;
    }
    const LPARAM packed = static_cast<LPARAM>(point);
    SetHotPart(HitTest(PointX(packed), PointY(packed)));
}

void ScrollBarModel::OnLeftButtonDown(std::intptr_t point) {
    // A press while an earlier repeat still runs (its release went elsewhere) replaces it.
    repeat_.Stop(view_);
    state_.ButtonHeld = 1;
    if (state_.HoverOnly != 0) view_.StopFades();
    const LPARAM packed = static_cast<LPARAM>(point);
    const int part = HitTest(PointX(packed), PointY(packed));
    switch (part) {
        case kScrollPartThumb:
            // The anchor is set here so the first drag move measures from the press point.
            BeginThumbDrag(point);
            state_.PressMode = kScrollModeThumbDrag;
            view_.CaptureMouse();
            break;
        case kScrollPartFirstArrow:
        case kScrollPartSecondArrow: {
            state_.PressMode = part == kScrollPartFirstArrow ? kScrollModeLineBack : kScrollModeLineForward;
            view_.CaptureMouse();
            // The arrow steps once at once; the repeat starts after the longer first delay, and
            // later ticks come every 10 ms.
            Scroll(0, state_.PressMode);
            repeat_.Start(view_, kScrollFirstRepeatMs);
            break;
        }
        case kScrollPartBar:
            view_.CaptureMouse();
            state_.PressMode = kScrollModePage;
            // A press before the thumb's start, beyond the tolerance, pages back (0); anything
            // else pages forward (1). Repeats reuse this stored direction, so paging goes on the
            // same way after the thumb has passed the pointer.
            state_.PageForward = LocalAlong(point) - double(Start(state_.ThumbRect, rules_.vertical)) < -kTolerance ? 0 : 1;
            Scroll(state_.PageForward, kScrollModePage);
            repeat_.Start(view_, kScrollFirstRepeatMs);
            break;
        default:
            // A press on no part starts no mode and takes no capture, but ButtonHeld is still set.
            state_.PressMode = kScrollModeNone;
            break;
    }
}

void ScrollBarModel::OnLeftButtonUp() {
    // The button-up routine gets the control ID before the press state is cleared.
    if (rules_.hasButtonUpRoutine && buttonUpRoutine_) buttonUpRoutine_({view_.ControlId()});
    state_.ButtonHeld = 0;
    state_.PressMode = kScrollModeNone;
    view_.ReleaseMouse();
    repeat_.Stop(view_);
    view_.RedrawBar(9);
}

void ScrollBarModel::OnMouseWheel(int delta) {
    if (!rules_.hasWheel) return;
    // A positive delta passes 0, which Scroll takes as a step toward the minimum.
    Scroll(delta > 0 ? 0 : 1, kScrollModeWheel);
}

void ScrollBarModel::OnMouseLeave() {
    state_.ButtonHeld = 0;
    // Ticks after this would step nothing: the repeat ends here rather than re-arming unseen.
    repeat_.Stop(view_);
    SetHotPart(kScrollPartNone);
}

void ScrollBarModel::OnRepeatTimer(UINT_PTR id) {
    // Ticks of any other timer are ignored. The repeat is stopped at each tick and started again
    // only while the press continues, so each tick re-arms it at most once.
    if (!repeat_.Accept(view_, id)) return;
    repeat_.Stop(view_);
    const int mode = state_.PressMode;
    // Only line and page modes repeat; a thumb drag or no mode ends here with the timer stopped.
    if (state_.ButtonHeld == 0 || mode < kScrollModeLineBack || mode > kScrollModePage) return;
    // The line modes ignore arg; the page mode uses the direction stored at the press.
    Scroll(mode == kScrollModePage ? state_.PageForward : 0, mode);
    // A routine called by the step may have ended the press.
    if (state_.ButtonHeld != 0 && state_.PressMode == mode && !repeat_.Running()) {
        repeat_.Start(view_, kScrollRepeatMs);
    }
}

}  // namespace toolkit
