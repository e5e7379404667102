// The background cross-fade: the window's new picture blended over its old one with a rising
// alpha on window timer 768, ten frames, while every other renderer of the window reads the same
// state ("Fc_Bjjbz", "Fc_Jbtmd" and FadeDC) and draws the same intermediate frame.
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_composition.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {
namespace {

constexpr UINT_PTR kFadeTimerId = 768;
constexpr int kDefaultFadeInterval = 60;
constexpr int kFirstFadeAlpha = 25;
constexpr int kLastFadeAlpha = 250;  // the tick that shows the new picture alone

}  // namespace

bool LayeredWindow::StartBackgroundFade(DibSurface oldPicture, std::optional<int> interval) {
    const HWND window = WindowHandle;
    if (!WindowRecordOf(window) || !oldPicture) return false;
    // A fade under way starts again; the old picture it had goes with this assignment.
    FadeDC = std::move(oldPicture);
    SetPropValue(window, kPropFadeRunning, 1);
    SetPropValue(window, kPropFadeDC, FadeDC.GetHDC());
    const int milliseconds = interval.value_or(kDefaultFadeInterval);
    FadeTimer = SetTimer(window, kFadeTimerId, static_cast<UINT>(milliseconds > 0 ? milliseconds : 1), nullptr);
    FadeAlpha = kFirstFadeAlpha;
    SetPropValue(window, kPropFadeAlpha, kFirstFadeAlpha);
    return true;
}

void LayeredWindow::FadeStep(int alpha) {
    const HWND window = WindowHandle;
    if (!WindowRecordOf(window)) return;
    std::optional<FadeUnderlay> fade;
    if (alpha == kLastFadeAlpha || !FadeDC) {
        // The last frame (or a tick without an old picture): the new picture alone.
        SetPropValue(window, kPropFadeRunning, 0);
    } else {
        SetPropValue(window, kPropFadeAlpha, alpha);
        fade = FadeUnderlay{FadeDC.GetHDC(), alpha};
    }
    const std::optional<RECT> composed = ComposeWindowTree(window, fade);
    if (!composed) return;
    PresentCompositePart(window, *composed);
    if (GetPropInt(window, kPropLayered) == 1) return;
    // Embedded child windows draw the parent's picture under themselves: they repaint with it.
    const LayeredWindowRecord* record = WindowRecordOf(window);
    const std::vector<HWND> children = record ? record->EmbeddedWindows : std::vector<HWND>{};
    for (const HWND child : children) {
        if (!IsWindow(child)) continue;
        SendWindowMessage(child, kRequestRepaintMessage, 0, 0);
        InvalidateRect(child, nullptr, FALSE);
    }
}

}  // namespace toolkit
