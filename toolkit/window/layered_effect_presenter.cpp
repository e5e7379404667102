/*
 * Plays show and close effects on a window through the layered-window API. RunShowEffect and
 * RunCloseEffect check the effect number and the window geometry, build a plan, and hand a
 * LayeredEffectPresenter and a pacer to PlayEffect. When no pacer is given, a PumpingPacer is
 * used. The presenter's Begin makes the frame surface and sets WS_EX_LAYERED; Present redraws each
 * frame into that surface and pushes it with UpdateLayeredWindow; End finishes the window and
 * releases the surface. The picture is read through an EffectPicture callable at each use;
 * FixedPicture wraps a fixed HDC as one.
 */
#include "toolkit/window/layered_effect_presenter.h"

#include <utility>

#include "drawing/bitmap.h"
#include "drawing/blits.h"
#include "drawing/conversions.h"
#include "drawing/decoded_image_cache.h"
#include "toolkit/window/layered_style.h"

namespace toolkit {

namespace {

// The surface's top-left width x height corner, at that place on the screen and that constant alpha.
void PushToWindow(HWND window, HDC surface, const EffectRect& screen, int alpha) {
    POINT position{screen.x, screen.y};
    SIZE size{screen.width, screen.height};
    POINT source{0, 0};
    BLENDFUNCTION blend = MakeBlendFunction(alpha);
    // With no destination DC, the call also moves and resizes the window to the given screen
    // rectangle, and ULW_ALPHA applies the constant alpha in the blend.
    UpdateLayeredWindow(window, nullptr, &position, &size, surface, &source, 0, &blend, ULW_ALPHA);
}

void AddLayeredStyle(HWND window) {
    const LONG style = GetWindowLongA(window, GWL_EXSTYLE);
    // The style is written only when the layered bit is missing.
    if (!(style & WS_EX_LAYERED)) SetWindowLongA(window, GWL_EXSTYLE, style | WS_EX_LAYERED);
}

bool Run(const EffectPlan& plan, HWND window, const EffectPicture& picture, bool layered,
         std::span<const std::uint8_t> lightLine, FramePacer& pacer) {
    LayeredEffectPresenter presenter(window, picture, layered, lightLine);
    return PlayEffect(plan, presenter, pacer);
}

EffectPicture FixedPicture(HDC picture) {
    return [picture] { return picture; };
}

// The window's screen rectangle and client size; false for no window.
bool WindowGeometry(HWND window, RECT& screen, SIZE& client) {
    RECT clientRect{};
    if (!GetWindowRect(window, &screen) || !GetClientRect(window, &clientRect)) return false;
    client = {clientRect.right, clientRect.bottom};
    return true;
}

}  // namespace

LayeredEffectPresenter::LayeredEffectPresenter(HWND window, EffectPicture picture, bool layered,
                                               std::span<const std::uint8_t> lightLine)
    : window_(window), picture_(std::move(picture)), layered_(layered), lightLine_(lightLine) {}

LayeredEffectPresenter::LayeredEffectPresenter(HWND window, HDC picture, bool layered,
                                               std::span<const std::uint8_t> lightLine)
    : LayeredEffectPresenter(window, FixedPicture(picture), layered, lightLine) {}

bool LayeredEffectPresenter::Begin(const EffectPlan& plan) {
    // Begin fails when the window is gone, when the picture callable is empty or yields no DC, or
    // when the plan's surface has no area. In those cases the style is left untouched.
    if (!IsWindow(window_) || !picture_ || !picture_() || plan.surface.cx <= 0 || plan.surface.cy <= 0) return false;
    if (!frame_.Create(plan.surface.cx, plan.surface.cy)) return false;
    AddLayeredStyle(window_);
    return true;
}

bool LayeredEffectPresenter::Present(const EffectPlan& plan, const EffectFrame& frame) {
    if (!IsWindow(window_)) return false;
    // The picture as it is now: what changed since the last frame shows in this one.
    const HDC picture = picture_();
    if (!picture) return false;
    const EffectRect& to = frame.placement;
    const EffectRect& from = plan.source;
    // Only the Stretch and BlendOver fills copy into frame_ as it is. Flip clears frame_ in
    // DrawFlip, and without a flip it leaves the surface as it stood.
    switch (plan.fill) {
        case FrameFill::Stretch:
            if (!to.IsEmpty()) {
                drawing::StretchCopy(frame_.GetHDC(), to.x, to.y, to.width, to.height, picture, from.x, from.y,
                                     from.width, from.height);
            }
            break;
        case FrameFill::BlendOver:
            if (!to.IsEmpty()) {
                drawing::AlphaBlendCopy(frame_.GetHDC(), to.x, to.y, to.width, to.height, picture, from.x, from.y,
                                        from.width, from.height, 255, 1);
            }
            break;
        case FrameFill::Flip:
            if (frame.flip) DrawFlip(plan, *frame.flip, picture);
            break;
    }
    // DrawVeil clears the whole surface first, so a veil replaces whatever the fill drew.
    if (frame.veil) DrawVeil(*frame.veil);
    PushToWindow(window_, frame_.GetHDC(), frame.screen, frame.alpha);
    return true;
}

void LayeredEffectPresenter::End(const EffectPlan& plan) {
    // Only show effects restore the window. A window that was not layered loses the style and is
    // repainted. A layered one gets the picture at full alpha on its current rect when the plan
    // ends with the picture.
    if (plan.kind == EffectKind::Show && IsWindow(window_)) {
        if (!layered_) {
            ClearLayeredStyle(window_);
            InvalidateRect(window_, nullptr, FALSE);
        } else if (const HDC picture = picture_(); picture && plan.endsWithPicture) {
            RECT r{};
            GetWindowRect(window_, &r);
            PushToWindow(window_, picture, {r.left, r.top, r.right - r.left, r.bottom - r.top}, 255);
        }
    }
    // The surface is released for every kind of effect, even when the window is gone.
    frame_.Release();
}

void LayeredEffectPresenter::DrawFlip(const EffectPlan& plan, const FlipFrame& card, HDC picture) {
    // Every frame starts from a transparent surface.
    frame_.Create(plan.surface.cx, plan.surface.cy);
    const EffectRect& from = plan.source;
    if (card.squeezedWidth <= 0 || from.IsEmpty()) return;  // edge-on: the frame shows nothing
    drawing::DibCanvas squeezed;
    // The picture is squeezed to squeezedWidth at full height. Each strip then copies a slice of
    // it, starting at sourceX, to its target.
    if (!squeezed.Create(card.squeezedWidth, from.height)) return;
    drawing::AlphaBlendCopy(squeezed.GetHDC(), 0, 0, card.squeezedWidth, from.height, picture, from.x, from.y,
                            from.width, from.height, 255, 1);
    // All strips share one constant alpha.
    const BLENDFUNCTION blend = MakeBlendFunction(card.stripAlpha);
    for (const FlipStrip& strip : card.strips) {
        const EffectRect& t = strip.target;
        GdiAlphaBlend(frame_.GetHDC(), t.x, t.y, t.width, t.height, squeezed.GetHDC(), strip.sourceX, 0, t.width,
                      from.height, blend);
    }
}

void LayeredEffectPresenter::DrawVeil(const LightLineVeil& veil) {
    // The veil is white at the low byte of veilAlpha. The light line is drawn over it at its own
    // height and stretched to lineWidth.
    frame_.Clear(drawing::RgbToArgb(0xFFFFFF, static_cast<BYTE>(veil.veilAlpha & 0xFF)));
    drawing::Bitmap line;
    if (!lightLine_.empty() && drawing::DecodedImageCache::Decode(lightLine_, line)) {
        frame_.DrawImageRect(line, veil.lineX, veil.lineY, veil.lineWidth, static_cast<float>(line.GetHeight()));
    }
    frame_.Flush(Gdiplus::FlushIntentionSync);
}

bool RunShowEffect(HWND window, const EffectPicture& picture, bool layered, int effect, FramePacer& pacer) {
    RECT screen{};
    SIZE client{};
    // An effect outside 1 to kShowEffects, for example 0, answers false before the window is
    // touched.
    if (effect < 1 || effect > kShowEffects || !WindowGeometry(window, screen, client)) return false;
    return Run(ShowEffectPlan(effect, screen, client), window, picture, layered, {}, pacer);
}

bool RunShowEffect(HWND window, const EffectPicture& picture, bool layered, int effect) {
    // Callers without a pacer get a PumpingPacer that lives only for this run.
    PumpingPacer pacer;
    return RunShowEffect(window, picture, layered, effect, pacer);
}

bool RunShowEffect(HWND window, HDC picture, bool layered, int effect, FramePacer& pacer) {
    return RunShowEffect(window, FixedPicture(picture), layered, effect, pacer);
}

bool RunShowEffect(HWND window, HDC picture, bool layered, int effect) {
    return RunShowEffect(window, FixedPicture(picture), layered, effect);
}

bool RunCloseEffect(HWND window, const EffectPicture& picture, int effect, std::span<const std::uint8_t> lightLine,
                    FramePacer& pacer) {
    RECT screen{};
    SIZE client{};
    if (effect < 1 || effect > kCloseEffects || !WindowGeometry(window, screen, client)) return false;
    // Close effects always leave the window layered; whether it was matters only to show effects.
    return Run(CloseEffectPlan(effect, screen, client), window, picture, true, lightLine, pacer);
}

bool RunCloseEffect(HWND window, const EffectPicture& picture, int effect, std::span<const std::uint8_t> lightLine) {
    PumpingPacer pacer;
    return RunCloseEffect(window, picture, effect, lightLine, pacer);
}

bool RunCloseEffect(HWND window, HDC picture, int effect, std::span<const std::uint8_t> lightLine,
                    FramePacer& pacer) {
    return RunCloseEffect(window, FixedPicture(picture), effect, lightLine, pacer);
}

}  // namespace toolkit
