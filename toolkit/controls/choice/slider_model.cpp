/*
 * Holds the slider's value arithmetic and its message handling, with no window of its own. Setup
 * sets values and colours, LayoutTrack builds the track from the control's size, and UpdateThumb
 * places the thumb from the value. HitTest, DragThumb, Step and Page turn input into a new value,
 * each ending in Clamp and Changed, which notifies and then redraws through SliderView. Mouse
 * positions arrive in host-window coordinates and are made control-relative by subtracting the
 * SliderBounds corner. The track is all zeros until WM_SIZE runs LayoutTrack, so thumb placement
 * depends on that message having arrived.
 */
#include "toolkit/controls/choice/slider_model.h"

#include <climits>

#include "platform/numbers.h"

namespace toolkit {

namespace {

// The casts to short sign-extend each 16-bit half, so a point left of or above the window stays
// negative. For example, a low word of 0xFFFF gives -1.
int SignedLow(LPARAM value) { return static_cast<short>(LOWORD(static_cast<DWORD>(value))); }
int SignedHigh(LPARAM value) { return static_cast<short>(HIWORD(static_cast<DWORD>(value))); }

}  // namespace

// Fields are first default-initialised, then overwritten by the assignment.
SliderState::SliderState(const SliderState& other) { *this = other; }

// Every field is assigned one by one; each skin is built with SkinImage's copy constructor before
// it is assigned.
SliderState& SliderState::operator=(const SliderState& other) {
    if (this == &other) return *this;
    CurrentValue = other.CurrentValue;
    Maximum = other.Maximum;
    Minimum = other.Minimum;
    SmallStep = other.SmallStep;
    PageStep = other.PageStep;
    ThumbWidth = other.ThumbWidth;
    ThumbHeight = other.ThumbHeight;
    Vertical = other.Vertical;
    ShowPanel = other.ShowPanel;
    ImageMode = other.ImageMode;
    GrooveSkin = drawing::SkinImage(other.GrooveSkin);
    ThumbSkin = drawing::SkinImage(other.ThumbSkin);
    FillSkin = drawing::SkinImage(other.FillSkin);
    RangeSkin = drawing::SkinImage(other.RangeSkin);
    Track = other.Track;
    ThumbRect = other.ThumbRect;
    Hot = other.Hot;
    Pressed = other.Pressed;
    PressX = other.PressX;
    PressY = other.PressY;
    PressedPart = other.PressedPart;
    ThumbRimColor = other.ThumbRimColor;
    GrooveColor = other.GrooveColor;
    FillColor = other.FillColor;
    RangeColor = other.RangeColor;
    RangeMode = other.RangeMode;
    RangeStart = other.RangeStart;
    RangeLength = other.RangeLength;
    return *this;
}

void SliderModel::Setup(const SliderSetup& setup) {
    ImageMode = 0;
    Vertical = setup.vertical;
    Minimum = setup.minimum.value_or(1);
    Maximum = setup.maximum.value_or(10);
    // The value defaults to the minimum already resolved on the line above.
    CurrentValue = setup.value.value_or(Minimum);
    // For example, with a minimum of 1, a maximum of 10 and a value of 15, the value is stored as
    // 10. With a minimum of 5 and a maximum of 3, a value of 4 becomes 5.
    if (CurrentValue < Minimum) {
        CurrentValue = Minimum;
    } else if (CurrentValue > Maximum) {
        CurrentValue = Maximum;
    }
    SmallStep = setup.smallStep.value_or(1);
    PageStep = setup.pageStep.value_or(5);
    ShowPanel = setup.panel.value_or(0);
    ThumbWidth = ThumbHeight = 12;
    ThumbRimColor = kSliderThumbRimColor;
    GrooveColor = 0;
    FillColor = kSliderFillColor;
    RangeMode = setup.rangeMode;
    RangeStart = setup.rangeStart;
    RangeLength = setup.rangeLength;
    RangeColor = kSliderRangeColor;
}

int SliderModel::Width() const {
    // The bounds are in host-window coordinates; only their differences are used here.
    const RECT r = view_.SliderBounds();
    return r.right - r.left;
}

int SliderModel::Height() const {
    const RECT r = view_.SliderBounds();
    return r.bottom - r.top;
}

int SliderModel::Value(std::optional<int> value) {
    // A missing or unchanged value returns at once, with no thumb update and no redraw.
    if (!value || *value == CurrentValue) return CurrentValue;
    // Only the maximum limits the value here; a value below the minimum is stored as given.
    CurrentValue = *value > Maximum ? Maximum : *value;
    UpdateThumb();
    view_.RedrawSlider(9);
    return CurrentValue;
}

void SliderModel::LayoutTrack() {
    // For example, a horizontal control 200 by 24 gives along 5 to 195 and across 10 to 14. An odd
    // across size of 25 also starts at 10, by truncation.
    const int along = Vertical ? Height() : Width();
    const int across = Vertical ? Width() : Height();
    Track.AlongStart = 5;
    Track.AcrossStart = static_cast<int>((across - 4) / 2.0);
    Track.AlongEnd = along - 5;
    Track.AcrossEnd = Track.AcrossStart + 4;
}

void SliderModel::UpdateThumb() {
    // The slot count is a difference of two ints plus one: in double it neither overflows nor
    // divides by zero unnoticed.
    const double slots = static_cast<double>(Maximum) - Minimum + 1;
    // With no slots or no track length, the thumb stays at the track's start.
    int p = Track.AlongStart;
    if (slots > 0 && TrackLength() > 0) {
        const double unit = TrackLength() / slots;
        // For example, with a minimum of 1, a maximum of 10 and a track from 5 to 195, there are
        // 10 slots of 19 pixels. A value of 4 gives 5 + 3 * 19 = 62.
        p = TruncateToInt(Track.AlongStart + (static_cast<double>(CurrentValue) - Minimum) * unit);
        if (CurrentValue == Minimum || p < Track.AlongStart) p = Track.AlongStart;
        // With a 12-pixel thumb the last position is 195 - 12 = 183. A value of 10 would compute
        // 176 and is pushed to 183, so the thumb's far side meets the track's end.
        if (CurrentValue >= Maximum || p > Track.AlongEnd - ThumbWidth) p = Track.AlongEnd - ThumbWidth;
    }
    // For example, an AcrossStart of 10 and a ThumbHeight of 12 give c = 4, so the thumb spans 4
    // to 16 across.
    const int c = static_cast<int>(Track.AcrossStart - ThumbHeight / 2.0);
    if (Vertical) {
        ThumbRect = RECT{c, p, c + ThumbWidth, p + ThumbHeight};
    } else {
        ThumbRect = RECT{p, c, p + ThumbWidth, c + ThumbHeight};
    }
}

int SliderModel::HitTest(int x, int y) const {
    const RECT bounds = view_.SliderBounds();
    const int lx = x - bounds.left, ly = y - bounds.top;
    // The test includes all four edges, so a point on the right or bottom edge counts as the
    // thumb.
    if (lx >= ThumbRect.left && lx <= ThumbRect.right && ly >= ThumbRect.top && ly <= ThumbRect.bottom) {
        return kSliderThumb;
    }
    const int along = Vertical ? ly : lx;
    const int across = Vertical ? lx : ly;
    const int nearSide = Vertical ? ThumbRect.top : ThumbRect.left;
    const int farSide = Vertical ? ThumbRect.bottom : ThumbRect.right;
    // Only points inside the track's across band, and strictly outside the thumb along the axis,
    // page; anything else is kSliderNone.
    const bool inBand = across >= Track.AcrossStart && across <= Track.AcrossEnd;
    if (inBand && along >= Track.AlongStart && along < nearSide) return kSliderBeforeThumb;
    if (inBand && along > farSide && along <= Track.AlongEnd) return kSliderAfterThumb;
    return kSliderNone;
}

int SliderModel::ValueAt(double along) const {
    const double slots = static_cast<double>(Maximum) - Minimum + 1;
    if (slots <= 0 || TrackLength() <= 0) return Minimum;
    const double k = slots / TrackLength();
    // For example, with 10 slots on a 190-pixel track starting at 5, a pointer at 100 gives
    // trunc(95 * 10 / 190) + 1 - 1 = 5. A pointer at 5 gives 0, which Clamp then raises to the
    // minimum.
    return TruncateToInt((along - Track.AlongStart) * k + Minimum - 1);
}

void SliderModel::Clamp() {
    // A range with no values in it (maximum below the minimum) holds the minimum.
    if (Maximum < Minimum) {
        CurrentValue = Minimum;
        return;
    }
    if (CurrentValue < Minimum) CurrentValue = Minimum;
    if (CurrentValue > Maximum) CurrentValue = Maximum;
}

void SliderModel::Changed() {
    view_.SliderChanged(CurrentValue);
    view_.RedrawSlider(9);
}

void SliderModel::DragThumb(int x, int y) {
    const RECT bounds = view_.SliderBounds();
    // This is the pointer's offset along the axis from the control's near side.
    const int m = Vertical ? y - bounds.top : x - bounds.left;
    int p = m;
    // The thumb's near side follows the pointer, held between AlongStart and AlongEnd -
    // ThumbWidth.
    if (p <= Track.AlongStart) p = Track.AlongStart;
    if (p >= Track.AlongEnd - ThumbWidth) p = Track.AlongEnd - ThumbWidth;
    // A track shorter than the thumb leaves the thumb at its start.
    if (p < Track.AlongStart) p = Track.AlongStart;
    if (Vertical) {
        ThumbRect.top = p;
        // ThumbWidth is the thumb's extent along the axis, as in UpdateThumb.
        ThumbRect.bottom = p + ThumbWidth;
    } else {
        ThumbRect.left = p;
        ThumbRect.right = p + ThumbWidth;
    }
    // The value comes from the unclamped pointer offset, and UpdateThumb is not called, so the
    // thumb stays where the pointer put it.
    CurrentValue = ValueAt(m);
    Clamp();
    Changed();
}

void SliderModel::Step(int minus) {
    // The sum is computed in long long so that stepping past INT_MIN or INT_MAX cannot overflow. A
    // minus of 1 moves down; any other value moves up.
    const long long next = static_cast<long long>(CurrentValue) + (minus == 1 ? -SmallStep : SmallStep);
    // The result saturates, so INT_MAX plus 1 stays INT_MAX before Clamp applies the range.
    CurrentValue = static_cast<int>(next < INT_MIN ? INT_MIN : next > INT_MAX ? INT_MAX : next);
    Clamp();
    UpdateThumb();
    Changed();
}

void SliderModel::Page(int minus, std::optional<int> x, std::optional<int> y) {
    // In range mode with a position, the value jumps to the pointer and the minus argument is
    // ignored.
    if (RangeMode && x && y) {
        const RECT bounds = view_.SliderBounds();
        CurrentValue = ValueAt(Vertical ? *y - bounds.top : *x - bounds.left);
    } else {
        // The page keys step by a page in range mode too: they carry no position to jump to.
        const long long next = static_cast<long long>(CurrentValue) + (minus == 1 ? -PageStep : PageStep);
        CurrentValue = static_cast<int>(next < INT_MIN ? INT_MIN : next > INT_MAX ? INT_MAX : next);
    }
    Clamp();
    UpdateThumb();
    Changed();
}

void SliderModel::SetColors(std::optional<COLORREF> thumbRim, std::optional<COLORREF> groove,
                            std::optional<COLORREF> fill, std::optional<COLORREF> range) {
    // Only the colours that are given change, but the redraw happens even when none are given.
    if (thumbRim) ThumbRimColor = *thumbRim;
    if (groove) GrooveColor = *groove;
    if (fill) FillColor = *fill;
    if (range) RangeColor = *range;
    view_.RedrawSlider(9);
}

int SliderModel::GetRangeStart(std::optional<int> value) {
    // With no argument this reads the field; with one it stores it unchecked and redraws.
    if (!value) return RangeStart;
    RangeStart = *value;
    view_.RedrawSlider(9);
    return RangeStart;
}

int SliderModel::GetRangeLength(std::optional<int> value) {
    if (!value) return RangeLength;
    RangeLength = *value;
    view_.RedrawSlider(9);
    return RangeLength;
}

int SliderModel::SetSkinImages(const SliderSkinPictures& pictures) {
    // A hot picture that is not given falls back to the normal one.
    ThumbSkin.Load(pictures.thumb, pictures.thumbHot.value_or(pictures.thumb));
    GrooveSkin.Load(pictures.track, pictures.trackHot.value_or(pictures.track));
    FillSkin.Load(pictures.fill, pictures.fillHot.value_or(pictures.fill));
    RangeSkin.Load(pictures.range, pictures.rangeHot.value_or(pictures.range));
    // A nonzero ImageMode makes PaintSlider draw the skins instead of the colour shapes.
    ImageMode = 1;
    view_.RedrawSlider(9);
    return 1;
}

void SliderModel::Reset() {
    CurrentValue = Maximum = Minimum = SmallStep = PageStep = ThumbWidth = ThumbHeight = 0;
    Vertical = ShowPanel = ImageMode = 0;
    GrooveSkin.Clear();
    ThumbSkin.Clear();
    FillSkin.Clear();
    Track = SliderTrack();
    ThumbRect = RECT{};
    Hot = Pressed = PressX = PressY = PressedPart = 0;
    ThumbRimColor = GrooveColor = FillColor = 0;
    RangeMode = RangeStart = RangeLength = 0;
}

void SliderModel::OnSliderMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            // The slider goes back to its zeroed state when its host window is destroyed.
            Reset();
            break;
        case WM_SIZE:
            // The track must be laid out first, because UpdateThumb reads it.
            LayoutTrack();
            UpdateThumb();
            break;
        case WM_KEYDOWN:
            switch (wParam) {
                case VK_LEFT:
                case VK_UP:
                    // Left and Up move toward the minimum; on a vertical slider that moves the
                    // thumb up.
                    Step(1);
                    break;
                case VK_RIGHT:
                case VK_DOWN:
                    Step(0);
                    break;
                case VK_PRIOR:
                    // Keys carry no position, so Page steps by PageStep even in range mode.
                    Page(1);
                    break;
                case VK_NEXT:
                    Page(0);
                    break;
                default:
                    break;
            }
            break;
        case WM_MOUSEWHEEL:
            // A positive wheel delta steps up; zero or negative steps down.
            Step(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? 0 : 1);
            break;
        case WM_MOUSEMOVE:
            // Moves drag only while the press that started on the thumb is held.
            if (Pressed && PressedPart == kSliderThumb) DragThumb(SignedLow(lParam), SignedHigh(lParam));
            break;
        case WM_LBUTTONDOWN:
            Pressed = 1;
            PressX = SignedLow(lParam);
            PressY = SignedHigh(lParam);
            // HitTest converts the host-window press position to control coordinates itself.
            PressedPart = HitTest(PressX, PressY);
            // The capture keeps mouse messages coming while the pointer is outside the control.
            view_.CaptureMouse();
            // A press on the track before the thumb pages toward the minimum and one after it
            // pages toward the maximum; in range mode it jumps to the pressed point.
            if (PressedPart == kSliderBeforeThumb) Page(1, PressX, PressY);
            if (PressedPart == kSliderAfterThumb) Page(0, PressX, PressY);
            break;
        case WM_LBUTTONUP:
            // PressedPart keeps its value, but clearing Pressed stops further drags.
            Pressed = 0;
            view_.ReleaseMouse();
            break;
        case WM_MOUSEHOVER:
            // Hot makes PaintSlider use state 1 of each skin and the larger thumb circle.
            Hot = 1;
            view_.RedrawSlider(9);
            break;
        case WM_MOUSELEAVE:
            Hot = 0;
            // Leaving also ends any press, so a drag stops when the pointer leaves.
            Pressed = 0;
            view_.RedrawSlider(9);
            view_.ReleaseMouse();
            break;
        default:
            break;
    }
}

}  // namespace toolkit
