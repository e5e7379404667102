// The show and close effects a window plays over its composite, and the close effect it plays on
// WM_CLOSE once the close query has let the close go on.
#include "embedded/window_artwork.h"
#include "toolkit/window/layered_effect_presenter.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/window_composition.h"
#include "toolkit/window/window_effects.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {

bool LayeredWindow::PlayOverComposite(const std::function<bool(const std::function<HDC()>&)>& play) {
    const HWND window = WindowHandle;
    RECT screen{};
    if (!window || !GetWindowRect(window, &screen)) return false;
    // An effect played inside another one's frames keeps the size the outer one keeps.
    const std::optional<SIZE> outer = EffectSize;
    if (!outer) EffectSize = SIZE{screen.right - screen.left, screen.bottom - screen.top};
    bool played = false;
    if (ComposeWindowTree(window, RunningFade(window)) && CompositeDC) {
        // Controls that change while the frames run (fades, carets, slide shows) compose into the
        // composite, and the next frame shows them.
        played = play([this, window]() -> HDC { return WindowHandle == window ? CompositeDC.GetHDC() : nullptr; });
    }
    EffectSize = outer;
    return played;
}

void LayeredWindow::PlayCloseAnimation() {
    const HWND window = WindowHandle;
    const int number = CloseEffect;
    if (!window || number < 1 || number > kCloseEffects) return;
    // The flip turns only toolkit windows.
    if (number == 10 && GetPropInt(window, kPropToolkitWindow) == 0) return;
    // The frames are paced by a pumping wait: timers, posted messages and the keyboard hook of the
    // thread keep running while the window closes.
    CloseEffectRunning = true;
    PlayOverComposite([&](const EffectPicture& picture) {
        return RunCloseEffect(window, picture, number, embedded::LightLineImage());
    });
    CloseEffectRunning = false;
}

}  // namespace toolkit
