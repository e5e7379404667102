// The slider's data and arithmetic, without a window: value and range, the track and thumb
// geometry, the hit zones, steps, pages and thumb drags, and its answers to the messages a host
// window routes to it. The control (LayeredSlider) derives from SliderView and SliderModel and
// implements the view: its bounds, redraws, change notices and the mouse capture.
//
// Geometry is computed in double precision and truncated toward zero. Along is the slider's axis
// (x when horizontal, y when vertical), across the other one; positions are pixels from the
// control's top-left corner unless they are called host-window positions.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "drawing/skin_image.h"

namespace toolkit {

// The 4-pixel track, inset 5 pixels at both ends and centred across.
struct SliderTrack {
    int AlongStart = 0;
    int AcrossStart = 0;
    int AlongEnd = 0;
    int AcrossEnd = 0;
    bool operator==(const SliderTrack&) const = default;
};

// What HitTest finds under a point.
enum SliderPart : int { kSliderNone = 0, kSliderThumb = 1, kSliderBeforeThumb = 2, kSliderAfterThumb = 3 };

inline constexpr COLORREF kSliderThumbRimColor = 0x808080;
inline constexpr COLORREF kSliderFillColor = 0xDDCA22;
inline constexpr COLORREF kSliderRangeColor = 0xFFFFFF;

// Every field of the slider, copied as a whole (the skins are deep copies).
struct SliderState {
    SliderState() = default;
    SliderState(const SliderState& other);
    SliderState& operator=(const SliderState& other);

    int CurrentValue = 0;
    int Maximum = 0;
    int Minimum = 0;
    int SmallStep = 0;
    int PageStep = 0;
    int ThumbWidth = 0;   // along the axis
    int ThumbHeight = 0;  // across it
    int Vertical = 0;
    int ShowPanel = 0;
    int ImageMode = 0;  // 0 colour look, 1 the four skins
    drawing::SkinImage GrooveSkin;
    drawing::SkinImage ThumbSkin;
    drawing::SkinImage FillSkin;
    drawing::SkinImage RangeSkin;
    SliderTrack Track;
    RECT ThumbRect{};
    int Hot = 0;
    int Pressed = 0;
    int PressX = 0;  // host-window position of the last press
    int PressY = 0;
    int PressedPart = 0;  // SliderPart under the last press
    COLORREF ThumbRimColor = 0;
    COLORREF GrooveColor = 0;
    COLORREF FillColor = 0;
    COLORREF RangeColor = 0;
    int RangeMode = 0;  // the marked range shows; a press on the track jumps to it
    int RangeStart = 0;
    int RangeLength = 0;
};

// What the model needs of its control.
class SliderView {
public:
    // The control's rectangle in host-window client coordinates.
    virtual RECT SliderBounds() const = 0;
    // Renders the picture again (reason 9: and shows it).
    virtual void RedrawSlider(int reason) = 0;
    // A user action that may have changed the value (also when it did not).
    virtual void SliderChanged(int value) = 0;
    // The slider holds the mouse while the left button is down, or lets it go.
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;

protected:
    ~SliderView() = default;
};

// The values of a create operation; each not given takes the default noted.
struct SliderSetup {
    int vertical = 0;
    std::optional<int> minimum{};  // 1
    std::optional<int> maximum{};  // 10
    std::optional<int> value{};    // the minimum; clamped into the range
    std::optional<int> smallStep{};  // 1
    std::optional<int> pageStep{};   // 5
    std::optional<int> panel{};      // 0
    int rangeMode = 0;
    int rangeStart = 0;
    int rangeLength = 0;
};

// The skin pictures of the image look; a hot picture not given is the normal one.
struct SliderSkinPictures {
    drawing::Bytes thumb;
    std::optional<drawing::Bytes> thumbHot;
    drawing::Bytes track;
    std::optional<drawing::Bytes> trackHot;
    drawing::Bytes fill;
    std::optional<drawing::Bytes> fillHot;
    drawing::Bytes range;
    std::optional<drawing::Bytes> rangeHot;
};

class SliderModel : public SliderState {
public:
    explicit SliderModel(SliderView& view) : view_(view) {}
    SliderModel(const SliderModel&) = delete;
    SliderModel& operator=(const SliderModel&) = delete;
    // Copies the data only; the view stays this model's own.
    SliderModel& operator=(const SliderState& state) {
        SliderState::operator=(state);
        return *this;
    }

    // The values and colours of a new slider (before the control is entered in its window).
    void Setup(const SliderSetup& setup);
    // The value; a new one (different from the current) is stored, above the maximum as the
    // maximum, the thumb placed and the picture redrawn. The change notice is not given.
    int Value(std::optional<int> value = std::nullopt);
    int GetMaximum() const { return Maximum; }
    int GetMinimum() const { return Minimum; }
    // Stored unchecked: the value is clamped by the next step.
    void SetMaximum(int value) { Maximum = value; }
    void SetMinimum(int value) { Minimum = value; }

    // The track from the control's size.
    void LayoutTrack();
    // The thumb from the value: the track divided into one slot more than the value span. An
    // empty span (maximum below the minimum) or track puts the thumb at the track's start.
    void UpdateThumb();
    // The part under a host-window point.
    int HitTest(int x, int y) const;
    // The thumb's near side to the pointer (a host-window position) and the value from it; the
    // change notice and a redraw follow.
    void DragThumb(int x, int y);
    // One small step toward the minimum (minus 1) or the maximum, clamped; notice and redraw.
    void Step(int minus);
    // One page step, or in range mode with a position the value at that host-window position;
    // clamped, the thumb snapped to it; notice and redraw.
    void Page(int minus, std::optional<int> x = std::nullopt, std::optional<int> y = std::nullopt);
    // Colours (0x00BBGGRR) not given keep theirs; redraws.
    void SetColors(std::optional<COLORREF> thumbRim, std::optional<COLORREF> groove, std::optional<COLORREF> fill,
                   std::optional<COLORREF> range);
    int GetRangeStart(std::optional<int> value = std::nullopt);
    int GetRangeLength(std::optional<int> value = std::nullopt);
    // The image look from now on; redraws. Always 1.
    int SetSkinImages(const SliderSkinPictures& pictures);
    // Back to an empty slider (the host window went): hooks, range skin and range colour stay.
    void Reset();

    // The slider's own answer to a message the host routed to it; it never ends a message, so
    // the default processing always follows.
    void OnSliderMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    int Width() const;
    int Height() const;
    int TrackLength() const { return Track.AlongEnd - Track.AlongStart; }
    // The value at a pointer position along the axis (pixels from the control's near side):
    // trunc((m - start) * slots / length + minimum - 1); the minimum when there are no slots or
    // no track to share among them.
    int ValueAt(double along) const;
    void Clamp();
    // After a user action: the notice, then the picture.
    void Changed();

    SliderView& view_;
};

}  // namespace toolkit
