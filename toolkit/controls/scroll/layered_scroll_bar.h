// LayeredVScrollBar and LayeredHScrollBar: the two windowless scroll-bar controls. One template
// over the bar's rules (scroll_bar_model.h) joins the control base, the window side the model
// asks for (ScrollBarView) and the model (ScrollBarModel) with its properties, geometry and
// scroll actions, which users call directly on the control:
//
//     LayeredVScrollBar bar;
//     bar.Create(host, {.container = list, .left = 186, .height = 200});
//     bar.SetRange(1, 40, 1, 10);
//     bar.Position(12);
//     bar.SetScrollHandler([](std::intptr_t position, std::intptr_t old) { ... });
//
// The bar answers the mouse through its window (press, drag, release, wheel), repeats arrow and
// track presses on its own timer, holds the mouse while a button is down, and tells the control
// that contains it of every scroll action: with its scroll routine when one is set, else with the
// routine the container answers to the scroll-routine message of the bar's axis.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "toolkit/controls/base/layered_control.h"
#include "toolkit/controls/scroll/scroll_bar_model.h"
#include "toolkit/controls/scroll/scroll_bar_painter.h"

namespace toolkit {

template <const ScrollBarRules& BarRules>
class LayeredScrollBar : public LayeredControl, public ScrollBarView, public ScrollBarModel {
public:
    LayeredScrollBar() : ScrollBarModel(BarRules, *this) {}
    ~LayeredScrollBar() override;
    LayeredScrollBar(const LayeredScrollBar&) = delete;
    LayeredScrollBar& operator=(const LayeredScrollBar&) = delete;

    // Enters the bar in host (kind 14 vertical, 15 horizontal; no tab stop, visible, enabled),
    // inside options.container when it names a control; then the range, steps, position and look
    // from the options. Its control ID, its ID when it is created already, 0 when host is no
    // toolkit window (the bar is then left as it was).
    int Create(HWND host, ScrollBarCreateOptions options = {});

    // The bar's refresh: Layout, then a redraw (vertical) or the bounds applied again
    // (horizontal).
    void Refresh() { ScrollBarModel::Refresh(); }
    // The draw hook that sees each drawing operation (mode 1 before, 2 after) or the finished
    // picture (any other mode).
    void SetDrawHook(std::uintptr_t routine, int mode) {
        drawHookRoutine_ = routine;
        drawHookMode_ = mode;
    }

    // Reason 0 renders the surface only; the vertical bar presents for any other reason, the
    // horizontal bar for reason 9. A redraw started from inside a running one does nothing.
    void Redraw(int reason, std::optional<int> value1 = std::nullopt, std::optional<int> value2 = std::nullopt) override;
    // Paints the bar anew onto the picture the last redraw made, cleared first (the vertical bar
    // within its bar rectangle, with the draw hook; the horizontal bar whole, without it), and
    // presents it. Nothing at all while the bar shows nothing (a range that ends at 1 or less, a
    // hover-only bar with no hot part) or has no picture (never drawn, or hidden).
    void Paint();
    std::optional<std::intptr_t> OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // --- ScrollBarView ---
    POINT ControlOrigin() const override;
    SIZE ControlSize() const override;
    void SetControlLength(int length) override;
    bool IsControlVisible() const override;
    int ControlId() const override { return GetControlId(); }
    void RedrawBar(int reason) override { Redraw(reason); }
    void ReapplyBounds() override { SetBounds({}); }
    void FadeInNewPicture() override;
    void StopFades() override { StopFade(); }
    void CaptureMouse() override;
    void ReleaseMouse() override;
    int ContainerId() const override;
    EventRoutine ContainerScrollRoutine(int container) override;
    UINT_PTR StartTimer(int milliseconds) override;
    void StopTimer(UINT_PTR id) override { LayeredControl::StopTimer(id); }

private:
    // Draws the bar into a graphics context on dc, with the draw hook when hooked.
    void PaintInto(HDC dc, bool hooked);
    // Copies the track's kept picture onto dc (cleared), painting it first when the track's look
    // changed: false, and nothing copied, for a bar whose track is not kept.
    bool CopyTrack(HDC dc);

    std::uintptr_t drawHookRoutine_ = 0;
    int drawHookMode_ = 0;
    bool redrawGuard_ = false;
    // The track alone, as painted on a cleared picture of the control's size, and its look: a
    // redraw starts from a copy of it instead of painting the track again.
    DibSurface track_;
    std::optional<ScrollBarTrackLook> trackLook_;
};

extern template class LayeredScrollBar<kVerticalBarRules>;
extern template class LayeredScrollBar<kHorizontalBarRules>;

using LayeredVScrollBar = LayeredScrollBar<kVerticalBarRules>;
using LayeredHScrollBar = LayeredScrollBar<kHorizontalBarRules>;

}  // namespace toolkit
