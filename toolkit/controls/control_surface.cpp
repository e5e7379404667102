// A control's cached surface and its presentation: the control draws into a surface of its own,
// kept in its entry, and the window's composition blends the surfaces over the window picture.
#include "toolkit/controls/layered_control.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/window_composition.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {
namespace {

// Marks a window as being presented for as long as it lives (the property "Fc_Gxzy").
class PresentingMark {
public:
    explicit PresentingMark(HWND window) : window_(window) { SetPropValue(window_, kPropPresenting, 1); }
    ~PresentingMark() { SetPropValue(window_, kPropPresenting, 0); }
    PresentingMark(const PresentingMark&) = delete;
    PresentingMark& operator=(const PresentingMark&) = delete;

private:
    HWND window_;
};

// Composes part of the window (with its running cross-fade) and pushes that part.
void ComposeAndPresent(HWND window, const CompositionPart& part) {
    if (const std::optional<RECT> composed = ComposeWindowTree(window, RunningFade(window), part)) {
        PresentCompositePart(window, *composed);
    }
}

}  // namespace

HDC LayeredControl::PrepareSurface(int present) {
    ControlRecord* entry = ControlEntry(GetHostWindow(), GetControlId());
    if (!entry || entry->Control != this) return nullptr;
    entry->Surface = CreateSurfaceDC();
    if (GetVisibleFlag()) return entry->Surface.GetHDC();
    // Hidden: no surface; the window shows the place without the control.
    entry->Surface.Reset();
    if (present != 0) Present();
    return nullptr;
}

void LayeredControl::Present() {
    const HWND host = GetHostWindow();
    const int id = GetControlId();
    if (!WindowRecordOf(host) || GetPropInt(host, kPropPresenting) == 1) return;
    const PresentingMark mark(host);
    if (GetPropInt(host, kPropFirstShown) == 0) return;
    if (GetPropInt(host, kPropLayered) == 1) {
        ComposeAndPresent(host, CompositionPart{.controlId = id});
        return;
    }
    const HWND parent = GetPropWindow(host, kPropEmbeddingParent);
    if (GetPropInt(host, kPropEmbeddedChild) == 1 && GetPropInt(parent, kPropLayered) == 1) {
        // A control of an embedded child of a layered window: the parent shows it.
        RECT rect = GetAbsoluteBounds();
        const RECT offset = GetRelativeWindowRect(host, parent);
        OffsetRect(&rect, offset.left, offset.top);
        ComposeAndPresent(parent, CompositionPart{.rect = rect});
        return;
    }
    PresentControlByBlt(host, id);
}

}  // namespace toolkit
