// LayeredCheckBox: the check box, whose state flips on each completed click (the lowest bit of
// the object's state value). Five looks from four creates: CreateWithImages (44) a face from four
// state pictures or a skin, CreateWithTick (43) a face round a tick picture, CreateAnimated (4)
// the check glyph with a four-frame tick animation on 50 ms thread timers (or, with the animation
// off or after SetStateImages, the drawn box or eight pictures), CreateSwitch (45) the on/off
// switch with its pill track, knob and texts. Hover and leave fade the new picture in (except in
// the glyph style); the switch is repainted in place.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "drawing/skin_image.h"
#include "toolkit/controls/choice/check_box_model.h"
#include "toolkit/controls/choice/choice_control.h"
#include "toolkit/controls/choice/choice_painting.h"

namespace toolkit {

using CheckBoxPlace = ChoiceBoxPlace;

// The glyph style's own values.
struct CheckAnimatedSetup {
    std::optional<int> animated{};  // 1; 0 gives the drawn style
    int textFormatFlags = 0;        // of the title; 0 = no wrapping
};

class LayeredCheckBox : public ChoiceBox, public CheckBoxView, public CheckBoxModel {
public:
    LayeredCheckBox() : CheckBoxModel(static_cast<CheckBoxView&>(*this)) {}
    // The control goes while the box's own handling still exists.
    ~LayeredCheckBox() override { DestroyControl(); }

    // Each create answers the control ID, the ID when the box is created already (nothing
    // changes), 0 when the host is no toolkit window (nothing changes either).
    // The image style (kind 44); a tooltip window exists only for a non-empty tooltip.
    int CreateWithImages(HWND host, const CheckBoxPlace& place, CheckImageSetup images = {});
    // The tick style (kind 43).
    int CreateWithTick(HWND host, const CheckBoxPlace& place, const CheckTickSetup& tick);
    // The glyph style (kind 4) with its focus mark.
    int CreateAnimated(HWND host, const CheckBoxPlace& place, const CheckAnimatedSetup& glyph = {});
    // The switch (kind 45): white text, the hand cursor, the knob laid out; the place's check
    // value and skin are not used.
    int CreateSwitch(HWND host, const CheckBoxPlace& place, const SwitchSetup& style = {});

    // Reasons 1 hot, 2 normal, 3 pressed, 9 changed (shown), 0 quiet; the tick animation passes
    // animating 1 and its frame.
    void Redraw(int reason, std::optional<int> animating = std::nullopt, std::optional<int> frame = std::nullopt) override;
    std::optional<std::intptr_t> OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // CheckBoxView.
    int CheckState() const override { return GetState(); }
    void SetCheckState(int state) override { SetState(state); }
    SIZE CheckBoxSize() const override { return BoxSize(); }
    void RedrawCheck(int reason, std::optional<int> animating = std::nullopt,
                     std::optional<int> frame = std::nullopt) override {
        Redraw(reason, animating, frame);
    }
    void StopCheckFades() override { StopFade(); }
    UINT_PTR StartCheckTimer(UINT milliseconds) override { return StartTimer(milliseconds); }
    void StopCheckTimer(UINT_PTR id) override { StopTimer(id); }
    void MoveTooltipTool(bool shown) override { PlaceTool(shown); }
    void DestroyTooltip() override { DestroyTool(); }

private:
    // The look for reason, animating and frame (every look but the switch); clearSurface: see
    // ChoiceLook.
    void Paint(drawing::GraphicsOperations& graphics, int reason, bool animating, int frame, HDC clearSurface);
    ChoiceLook Look(int reason);
};

}  // namespace toolkit
