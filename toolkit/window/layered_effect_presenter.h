// Show and close effects on a real window: the frames of an effect plan drawn from the window's
// composed picture into a frame surface and pushed to the window with UpdateLayeredWindow.
//
// Every frame is drawn from the window's picture as it is at that frame: the caller hands a
// routine that answers the device context holding it (the window's composite, whose pixels may
// change between frames; null once there is none, which ends the run) or one fixed device
// context, which it keeps until the run returns. The run neither changes nor frees the picture.
//
// Styles: a window that is not layered (painted by BitBlt) is made layered for the run. After a
// show effect such a window gets its plain style back and is invalidated whole, so that it paints
// itself again; a layered window keeps the last frame (for the flip: the whole picture again).
// After a close effect the window stays layered and shows the last frame presented.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <span>

#include "drawing/dib_canvas.h"
#include "toolkit/window/effect_player.h"

namespace toolkit {

// The device context holding the picture an effect's frames are drawn from; null when there is none.
using EffectPicture = std::function<HDC()>;

class LayeredEffectPresenter final : public EffectPresenter {
public:
    // lightLine: the encoded light-line picture that close effect 11 draws over its veil (no line
    // is drawn when it is empty or does not decode).
    LayeredEffectPresenter(HWND window, EffectPicture picture, bool layered,
                           std::span<const std::uint8_t> lightLine = {});
    LayeredEffectPresenter(HWND window, HDC picture, bool layered, std::span<const std::uint8_t> lightLine = {});
    LayeredEffectPresenter(const LayeredEffectPresenter&) = delete;
    LayeredEffectPresenter& operator=(const LayeredEffectPresenter&) = delete;

    bool Begin(const EffectPlan& plan) override;
    bool Present(const EffectPlan& plan, const EffectFrame& frame) override;
    void End(const EffectPlan& plan) override;

    // The frame surface as the last frame left it (released by End).
    const drawing::DibCanvas& FrameSurface() const { return frame_; }

private:
    void DrawFlip(const EffectPlan& plan, const FlipFrame& card, HDC picture);
    void DrawVeil(const LightLineVeil& veil);

    HWND window_;
    EffectPicture picture_;
    bool layered_;
    std::span<const std::uint8_t> lightLine_;
    drawing::DibCanvas frame_;
};

// Plays show effect 1..10 on the window from its picture, paced by the pacer (a PumpingPacer when
// none is given). Returns false without touching anything for another effect number, and false
// when the window cannot show the effect (no window, an empty client area); the caller then lets
// the window paint itself as usual.
bool RunShowEffect(HWND window, const EffectPicture& picture, bool layered, int effect, FramePacer& pacer);
bool RunShowEffect(HWND window, const EffectPicture& picture, bool layered, int effect);
bool RunShowEffect(HWND window, HDC picture, bool layered, int effect, FramePacer& pacer);
bool RunShowEffect(HWND window, HDC picture, bool layered, int effect);

// Plays close effect 1..11 likewise; lightLine is the picture close effect 11 needs.
bool RunCloseEffect(HWND window, const EffectPicture& picture, int effect, std::span<const std::uint8_t> lightLine,
                    FramePacer& pacer);
bool RunCloseEffect(HWND window, const EffectPicture& picture, int effect, std::span<const std::uint8_t> lightLine);
bool RunCloseEffect(HWND window, HDC picture, int effect, std::span<const std::uint8_t> lightLine,
                    FramePacer& pacer);

}  // namespace toolkit
