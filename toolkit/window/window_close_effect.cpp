// The close effect a window plays on WM_CLOSE, once the close query has let the close go on.
#include "embedded/window_artwork.h"
#include "toolkit/window/layered_effect_presenter.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/window_composition.h"
#include "toolkit/window/window_effects.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {

void LayeredWindow::PlayCloseAnimation() {
    const HWND window = WindowHandle;
    const int number = CloseEffect;
    if (!window || number < 1 || number > kCloseEffects) return;
    // The flip turns only toolkit windows.
    if (number == 10 && GetPropInt(window, kPropToolkitWindow) == 0) return;
    const DibSurface picture = RenderWindowTree(window);
    if (!picture) return;
    // The frames are paced by a pumping wait: timers, posted messages and the keyboard hook of the
    // thread keep running while the window closes.
    CloseEffectRunning = true;
    RunCloseEffect(window, picture.GetHDC(), number, embedded::LightLineImage());
    CloseEffectRunning = false;
}

}  // namespace toolkit
