// A control's cached surface and its presentation: the control draws into a surface of its own,
// kept in its entry, and the window's composition blends the surfaces over the window picture.
#include "toolkit/controls/layered_control.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/window_composition.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {
namespace {

// Marks a window as being presented for as long as it lives.
class PresentingMark {
public:
    explicit PresentingMark(LayeredWindow& window) : window_(window) { window_.PresentationRunning = true; }
    ~PresentingMark() { window_.PresentationRunning = false; }
    PresentingMark(const PresentingMark&) = delete;
    PresentingMark& operator=(const PresentingMark&) = delete;

private:
    LayeredWindow& window_;
};

// Composes part of the window (with its running cross-fade) and pushes that part.
void ComposeAndPresent(HWND window, const CompositionPart& part) {
    if (const std::optional<RECT> composed = ComposeWindowTree(window, RunningFade(window), part)) {
        PresentCompositePart(window, *composed);
    }
}

}  // namespace

HDC LayeredControl::PrepareSurface(int present) {
    LayeredWindowRecord* record = WindowRecordOf(GetHostWindow());
    ControlRecord* entry = record ? record->Control(GetControlId()) : nullptr;
    if (!entry || entry->Control != this) return nullptr;
    // Not painted yet: the window's first composition paints every shown control once.
    if (record->WindowObject && record->WindowObject->ControlPaintsDeferred) return nullptr;
    entry->Surface = CreateSurfaceDC();
    if (GetVisibleFlag()) return entry->Surface.GetHDC();
    // Hidden: no surface; the window shows the place without the control.
    entry->Surface.Reset();
    if (present != 0) Present();
    return nullptr;
}

void LayeredControl::Present() {
    PresentPart(std::nullopt);
}

void LayeredControl::PresentRect(const RECT& rect) {
    PresentPart(rect);
}

void LayeredControl::PresentPart(const std::optional<RECT>& rect) {
    const HWND host = GetHostWindow();
    const int id = GetControlId();
    LayeredWindowRecord* record = RecordOfWindow(host);
    if (!record || record->WindowObject->PresentationRunning) return;
    LayeredWindow& window = *record->WindowObject;
    const PresentingMark mark(window);
    const CompositionPart part = rect ? CompositionPart{.rect = *rect} : CompositionPart{.controlId = id};
    // While an effect plays (a show effect comes before the first show) its frames show the
    // composite: the change goes into it, nothing is pushed.
    if (!window.EffectSize && GetPropInt(host, kPropFirstShown) == 0) return;
    const HWND parent = window.Layered != 1 && window.IsEmbeddedChild ? GetPropWindow(host, kPropEmbeddingParent)
                                                                      : nullptr;
    if (parent && GetPropInt(host, kPropEmbeddedChild) == 1 && GetPropInt(parent, kPropLayered) == 1) {
        // A control of an embedded child of a layered window: the parent shows it.
        RECT inParent = rect.value_or(GetAbsoluteBounds());
        const RECT offset = GetRelativeWindowRect(host, parent);
        OffsetRect(&inParent, offset.left, offset.top);
        ComposeAndPresent(parent, CompositionPart{.rect = inParent});
        return;
    }
    // A layered window gets the part through UpdateLayeredWindowIndirect, any other by BitBlt.
    ComposeAndPresent(host, part);
}

}  // namespace toolkit
