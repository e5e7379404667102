// LayeredSpinButton: the windowless two-part spin control (spin_button_model.h). A press on a
// part fires the change routine with [control ID, -1] (first part) or [control ID, +1] (second
// part) at once and again every 200 ms while the button stays down; the owner keeps the value.
//
//     LayeredSpinButton spin;
//     spin.Create(host, {.container = edit, .left = 84, .width = 16, .height = 20, .vertical = 1});
//     spin.FlatStyle(1);
//     spin.SetChangeHandler([](std::intptr_t id, std::intptr_t step) { ... });
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "toolkit/controls/base/layered_control.h"
#include "toolkit/controls/scroll/spin_button_model.h"

namespace toolkit {

class LayeredSpinButton : public LayeredControl, public SpinButtonView, public SpinButtonModel {
public:
    LayeredSpinButton() : SpinButtonModel(static_cast<SpinButtonView&>(*this)) {}
    ~LayeredSpinButton() override;
    LayeredSpinButton(const LayeredSpinButton&) = delete;
    LayeredSpinButton& operator=(const LayeredSpinButton&) = delete;

    // Enters the spin in host (kind 31; tab stop, visible, enabled), inside options.container when
    // it names a control, 60 x 25 side by side unless given. Its control ID, its ID when it is
    // created already, 0 when host is no toolkit window.
    int Create(HWND host, SpinButtonCreateOptions options = {});
    void SetDrawHook(std::uintptr_t routine, int mode) {
        drawHookRoutine_ = routine;
        drawHookMode_ = mode;
    }

    // Reason 0 renders the surface only, 9 renders and presents it.
    void Redraw(int reason, std::optional<int> value1 = std::nullopt, std::optional<int> value2 = std::nullopt) override;
    std::optional<std::intptr_t> OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // --- SpinButtonView ---
    POINT ControlOrigin() const override;
    SIZE ControlSize() const override;
    int ControlId() const override { return GetControlId(); }
    void RedrawSpin(int reason) override { Redraw(reason); }
    UINT_PTR StartTimer(int milliseconds) override;
    void StopTimer(UINT_PTR id) override { LayeredControl::StopTimer(id); }

private:
    std::uintptr_t drawHookRoutine_ = 0;
    int drawHookMode_ = 0;
    bool redrawGuard_ = false;
};

}  // namespace toolkit
