/*
 * Wraps SliderModel in a layered control. Create hands the setup to the model, enters the control
 * at 100 by 16 unless a size is given, then lays out the track and thumb. The model calls back
 * through the SliderView side to redraw, report changes and hold or release the mouse. Redraw
 * paints the whole slider through PaintSlider.
 */
#include "toolkit/controls/choice/layered_slider.h"

#include "toolkit/controls/choice/slider_painter.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

constexpr char kSliderTypeName[] = "分层_滑块条";
constexpr int kSliderWidth = 100;
constexpr int kSliderHeight = 16;

}  // namespace

int LayeredSlider::Create(HWND host, const SliderCreateOptions& o) {
    if (GetControlId() > 0) return GetControlId();
    // Setup runs before the host check, so the model's values are set even when the entry fails.
    Setup(o.setup);
    if (!WindowRecordOf(host)) return 0;
    const int id = LayeredControl::Create({.host = host,
                                           .container = o.container,
                                           .left = o.left,
                                           .top = o.top,
                                           .width = o.width.value_or(kSliderWidth),
                                           .height = o.height.value_or(kSliderHeight),
                                           .tabStop = 1,
                                           .visible = 1,
                                           .kind = kKindSlider,
                                           .typeName = kSliderTypeName});
    if (id == 0) return 0;
    // Track and thumb are laid out only after a successful entry.
    LayoutTrack();
    UpdateThumb();
    return id;
}

void LayeredSlider::SliderChanged(int value) {
    // With no change routine set, a change reports nothing.
    if (changeRoutine_) changeRoutine_({GetControlId(), value});
}

void LayeredSlider::CaptureMouse() { SetCapturedControl(GetHostWindow(), GetControlId()); }

void LayeredSlider::ReleaseMouse() { ReleaseCapturedControl(GetHostWindow()); }

void LayeredSlider::Redraw(int reason, std::optional<int>, std::optional<int>) {
    // redrawing_ keeps a redraw started from a draw hook from painting again while the outer one
    // runs.
    if ((reason != 0 && reason != 9) || redrawing_) return;
    redrawing_ = true;
    if (const HDC surface = PrepareSurface(reason)) {
        const RECT bounds = GetAbsoluteBounds();
        PaintHooked(surface, drawHook_, GetControlId(), [&](drawing::GraphicsOperations& graphics) {
            graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
            PaintSlider(graphics, bounds.right - bounds.left, bounds.bottom - bounds.top, *this);
        });
        if (reason == 9) Present();
    }
    // The flag is cleared even when no surface could be prepared.
    redrawing_ = false;
}

std::optional<std::intptr_t> LayeredSlider::OnMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    OnSliderMessage(message, wParam, lParam);
    // The change routine goes with the rest of the slider's state when its window goes.
    if (message == WM_DESTROY) changeRoutine_ = {};
    return std::nullopt;
}

}  // namespace toolkit
