// What the choice controls share: painting through a graphics context that carries the control's
// draw hook, and (ChoiceBox) the place, entry, draw hook and tooltip of the option and check boxes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "drawing/graphics.h"
#include "drawing/skin_image.h"
#include "toolkit/controls/choice/choice_painting.h"
#include "toolkit/controls/base/kept_looks.h"
#include "toolkit/controls/base/layered_control.h"
#include "toolkit/controls/base/tooltip_helper.h"
#include "toolkit/window/painter_helpers.h"

namespace toolkit {

// A control's draw hook: a routine address the drawing library calls with the control ID, before
// (mode 1) or after (mode 2) each drawing operation, or once with the finished picture (any other
// mode); 0: none.
struct DrawHook {
    std::uintptr_t routine = 0;
    int mode = 0;
};

// Runs paint(graphics) on a graphics context over dc that carries hook with the control ID id,
// then hands the finished picture to the hook (CallDrawHookPainted). Nothing when no context can
// be made.
template <class Paint>
void PaintHooked(HDC dc, const DrawHook& hook, int id, Paint&& paint) {
    drawing::Graphics graphics;
    if (!graphics.CreateFromHDC(dc, std::nullopt, hook.routine, id, hook.mode)) return;
    paint(graphics);
    CallDrawHookPainted(hook.routine, hook.mode, id, static_cast<std::intptr_t>(graphics.GetHandle()), dc);
    graphics.Flush(Gdiplus::FlushIntentionSync);
    graphics.Delete();
}

// Where an option or check box goes and what its creates share.
struct ChoiceBoxPlace {
    int container = 0;
    int left = 0;
    int top = 0;
    std::optional<int> width{};   // 80 (a switch 65)
    std::optional<int> height{};  // 25 (a switch 26)
    std::string title{};
    int checked = 0;  // the state value, stored as given (a switch takes none)
    const drawing::SkinImage* skin = nullptr;  // the face looks' four-state skin
};

// The control part of the option and check boxes.
class ChoiceBox : public LayeredControl {
public:
    // The draw hook handed to every graphics of the box, with the control ID.
    void SetDrawHook(std::uintptr_t routine, int mode) { drawHook_ = {routine, mode}; }
    const ToolTipHelper& Tooltip() const { return tooltip_; }
    // The looks kept for painting again (see RedrawBox); they go with the control.
    const KeptLooks& Looks() const { return keptLooks_; }
    void ResetDefaults() override;

protected:
    // Enters the box in host (tab stop, shown; the default size where place gives none) and
    // announces typeName; the ID, 0 when refused.
    int EnterBox(HWND host, const ChoiceBoxPlace& place, int kind, const drawing::SkinImage* skin, SIZE defaultSize,
                 const char* typeName);
    // A tooltip window for the host with one tool over the box, for a non-empty text.
    void AddTooltip(const std::string& text);
    // The tool over the box's place in the window (shown), or an empty rectangle.
    void PlaceTool(bool shown);
    void DestroyTool() { tooltip_.DestroyWindow(); }
    // WM_MOVE of a box with a tooltip text: the default processing first, then the tool follows;
    // its answer ends the message. Nothing without a text.
    std::optional<std::intptr_t> MoveTool(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          const std::string& text);
    // The box's size.
    SIZE BoxSize() const;
    // The box at its size with its title, state and font, for reason (1 hot, 3 pressed).
    ChoiceLook BoxLook(int reason, bool checked);
    // Paints a new picture of the box's size with paint(graphics, clearSurface) and fades it in
    // (reasons 1 and 2), or repaints the surface with it and shows it for any reason but 0. The
    // surface is clear when paint starts; it is handed to paint when no draw hook watches. With
    // a look key (everything paint draws from) and no draw hook, a picture painted before from
    // the same key is copied in instead of painted.
    template <class Paint>
    void RedrawBox(int reason, bool fade, Paint&& paint, std::optional<std::string> lookKey = std::nullopt);

    const DrawHook& Hook() const { return drawHook_; }

private:
    template <class Paint>
    void PaintOnClear(HDC surface, Paint& paint, std::optional<std::string>& lookKey);
    KeptLooks keptLooks_;

    DrawHook drawHook_;
    ToolTipHelper tooltip_;
};

template <class Paint>
void ChoiceBox::RedrawBox(int reason, bool fade, Paint&& paint, std::optional<std::string> lookKey) {
    if (fade) {
        DibSurface picture = CreateSurfaceDC();
        if (!picture) return;
        PaintOnClear(picture.GetHDC(), paint, lookKey);
        const SIZE size = BoxSize();
        StartFade(std::move(picture), {.id = GetControlId(), .width = size.cx, .height = size.cy});
        return;
    }
    const HDC surface = PrepareSurface(reason);
    if (!surface) return;
    PaintOnClear(surface, paint, lookKey);
    if (reason != 0) Present();
}

template <class Paint>
void ChoiceBox::PaintOnClear(HDC surface, Paint& paint, std::optional<std::string>& lookKey) {
    const bool hooked = drawHook_.routine != 0;
    if (!hooked && lookKey && keptLooks_.CopyInto(*lookKey, surface)) return;
    PaintHooked(surface, drawHook_, GetControlId(),
                [&](drawing::GraphicsOperations& graphics) { paint(graphics, hooked ? nullptr : surface); });
    if (!hooked && lookKey) keptLooks_.Keep(std::move(*lookKey), surface);
}

}  // namespace toolkit
