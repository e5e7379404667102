// LayeredOptionBox: the option (radio) box. Three creates give three looks, each its own kind:
// Create (42) a face from four state pictures or a four-state skin with an optional title (the
// board's slots), CreateWithImage (41) a face round an icon, CreateWithGlyph (3) the round glyph
// with the title. A left release after a press on the box applies the group rule
// (CheckOptionInGroup: only glyph boxes of one container uncheck each other), so the box is
// checked when its click event fires. Hover, leave, focus and the group rule's redraws fade the
// new picture in; a press and property changes show at once. The check state is the object's
// state value.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "drawing/skin_image.h"
#include "toolkit/controls/choice/choice_control.h"
#include "toolkit/controls/choice/option_box_model.h"

namespace toolkit {

using OptionBoxPlace = ChoiceBoxPlace;

class LayeredOptionBox : public ChoiceBox, public OptionBoxView, public OptionBoxModel {
public:
    LayeredOptionBox() : OptionBoxModel(static_cast<OptionBoxView&>(*this)) {}
    // The control goes while the box's own handling still exists.
    ~LayeredOptionBox() override { DestroyControl(); }

    // Each create answers the control ID, the ID when the box is created already (nothing
    // changes), 0 when the host is no toolkit window (nothing changes either).
    // The state-picture face (kind 42); the skin of place decides whether the pictures are kept
    // (see OptionBoxModel::SetupFace). A tooltip window exists only for a non-empty tooltip.
    int Create(HWND host, const OptionBoxPlace& place, OptionFaceSetup face = {});
    // The icon face (kind 41); no tooltip.
    int CreateWithImage(HWND host, const OptionBoxPlace& place, const OptionIconSetup& icon);
    // The glyph look (kind 3) with its focus mark; no skin.
    int CreateWithGlyph(HWND host, const OptionBoxPlace& place);

    // Reasons 1 (hot) and 2 (normal) paint a new picture and fade it in; 0 repaints the surface
    // only; any other (3 pressed, 9) repaints the surface and shows it.
    void Redraw(int reason, std::optional<int> value1 = std::nullopt, std::optional<int> value2 = std::nullopt) override;
    std::optional<std::intptr_t> OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Face boxes without a draw hook: the hot and pressed looks painted once into pictures that
    // are thrown away, nothing shown or kept by the box. What a first painting of those looks
    // costs (the skin's states drawn at the box's size, kept for every box of that skin and size)
    // is paid now rather than at the first hover or press.
    void PaintLooksAhead();

    // OptionBoxView.
    int CheckState() const override { return GetState(); }
    void SetCheckState(int state) override { SetState(state); }
    void RedrawOption(int reason) override { Redraw(reason); }
    void StopOptionFades() override { StopFade(); }
    void ApplyGroupRule() override { CheckOptionInGroup(GetHostWindow(), GetControlId()); }
    void MoveTooltipTool(bool shown) override { PlaceTool(shown); }
    void DestroyTooltip() override { DestroyTool(); }

private:
    // The shared steps of the creates after the variant's own fields: the entry, the type name,
    // the state value.
    int Enter(HWND host, const OptionBoxPlace& place, int kind, const drawing::SkinImage* skin);
    // The look for reason; clearSurface: see ChoiceLook.
    void Paint(drawing::GraphicsOperations& graphics, int reason, HDC clearSurface);
};

}  // namespace toolkit
