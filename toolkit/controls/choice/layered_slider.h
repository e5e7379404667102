// LayeredSlider: an integer value between a minimum and a maximum, shown as a thumb on a 4-pixel
// track (horizontal or vertical), in the colour look or from four skins, optionally on a rounded
// panel. The arrow keys, the page keys, the wheel, a press on the track beside the thumb and a
// thumb drag change the value, and each of them calls the change routine with [control ID, value]
// (also when the value stayed); a value set by the program calls nothing. The arithmetic is
// SliderModel's, the picture PaintSlider's; the control holds the mouse while the left button is
// down (SetCapturedControl).
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "toolkit/controls/choice/choice_control.h"
#include "toolkit/controls/base/layered_control.h"
#include "toolkit/controls/choice/slider_model.h"

namespace toolkit {

// The arguments of LayeredSlider::Create after the host window.
struct SliderCreateOptions {
    int container = 0;
    int left = 0;
    int top = 0;
    std::optional<int> width{};   // 100
    std::optional<int> height{};  // 16
    SliderSetup setup{};
};

class LayeredSlider : public LayeredControl, public SliderView, public SliderModel {
public:
    LayeredSlider() : SliderModel(static_cast<SliderView&>(*this)) {}
    // The control goes while the slider's own handling still exists.
    ~LayeredSlider() override { DestroyControl(); }

    // The control's size (the model's own size queries are private).
    using LayeredControl::Height;
    using LayeredControl::Width;

    // Enters the slider in host: its control ID, its ID when it is created already (nothing
    // changes), 0 when the host is no toolkit window (the values are set all the same).
    int Create(HWND host, const SliderCreateOptions& options = {});
    // Called with [control ID, value] after every change by the user; empty: none.
    void SetChangeHandler(EventRoutine routine) { changeRoutine_ = std::move(routine); }
    // The draw hook handed to every graphics of the slider (a routine address), with the control ID.
    void SetDrawHook(std::uintptr_t routine, int mode) { drawHook_ = {routine, mode}; }

    // Reasons 0 (render only) and 9 (render and show); every other reason draws nothing. A redraw
    // started while one runs (from a draw hook) does nothing.
    void Redraw(int reason, std::optional<int> value1 = std::nullopt, std::optional<int> value2 = std::nullopt) override;
    std::optional<std::intptr_t> OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // SliderView.
    RECT SliderBounds() const override { return GetAbsoluteBounds(); }
    void RedrawSlider(int reason) override { Redraw(reason); }
    void SliderChanged(int value) override;
    void CaptureMouse() override;
    void ReleaseMouse() override;

private:
    EventRoutine changeRoutine_;
    DrawHook drawHook_;
    bool redrawing_ = false;
};

}  // namespace toolkit
