// A control's cached surface and its presentation: the control draws into a surface of its own,
// kept in its entry, and the window's composition blends the surfaces over the window picture.
#include "toolkit/controls/base/layered_control.h"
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

// The presents a PresentBatch holds: its window and the union of the rectangles asked for.
struct HeldPresents {
    HWND host = nullptr;
    int depth = 0;
    RECT area{};
};

HeldPresents& Held() {
    static HeldPresents held;
    return held;
}

// Recomposes a rectangle of the window (client coordinates) and puts it on screen, as the
// present of a control with that rectangle would.
void PresentWindowPart(HWND host, const RECT& rect) {
    LayeredWindowRecord* record = RecordOfWindow(host);
    if (!record || record->WindowObject->PresentationRunning || IsRectEmpty(&rect)) return;
    const PresentingMark mark(*record->WindowObject);
    if (GetPropInt(host, kPropFirstShown) == 0) return;
    const HWND parent = record->WindowObject->IsEmbeddedChild ? GetPropWindow(host, kPropEmbeddingParent) : nullptr;
    if (record->WindowObject->Layered != 1 && parent && GetPropInt(host, kPropEmbeddedChild) == 1 &&
        GetPropInt(parent, kPropLayered) == 1) {
        RECT inParent = rect;
        const RECT offset = GetRelativeWindowRect(host, parent);
        OffsetRect(&inParent, offset.left, offset.top);
        ComposeAndPresent(parent, CompositionPart{.rect = inParent});
        return;
    }
    ComposeAndPresent(host, CompositionPart{.rect = rect});
}

}  // namespace

PresentBatch::PresentBatch(HWND host) {
    HeldPresents& held = Held();
    if (held.depth == 0) {
        held.host = host;
        held.area = RECT{};
    }
    counted_ = held.host == host;
    if (counted_) ++held.depth;
}

PresentBatch::~PresentBatch() {
    HeldPresents& held = Held();
    if (!counted_ || --held.depth > 0) return;
    const RECT area = held.area;
    const HWND host = held.host;
    held = HeldPresents{};
    PresentWindowPart(host, area);
}

HDC LayeredControl::PrepareSurface(int present) {
    LayeredWindowRecord* record = WindowRecordOf(GetHostWindow());
    ControlRecord* entry = record ? record->Control(GetControlId()) : nullptr;
    if (!entry || entry->Control != this) return nullptr;
    // Not painted yet: the window's first composition paints every shown control once.
    if (record->WindowObject && record->WindowObject->ControlPaintsDeferred) return nullptr;
    if (!GetVisibleFlag()) {
        // Hidden: no surface; the window shows the place without the control. A control that had
        // no picture is in no composition: nothing is pushed for it (a control made inside a
        // hidden page, whose every change would otherwise compose that part of the window anew).
        const bool hadPicture = static_cast<bool>(entry->Surface);
        entry->Surface.Reset();
        if (present != 0 && hadPicture) Present();
        return nullptr;
    }
    entry->Surface = CreateSurfaceDC();
    return entry->Surface.GetHDC();
}

HDC LayeredControl::ReuseSurface(int present) {
    ControlRecord* entry = ControlEntry(GetHostWindow(), GetControlId());
    if (!entry || entry->Control != this || !GetVisibleFlag() || !entry->Surface) return PrepareSurface(present);
    const RECT bounds = GetBounds();
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (entry->Surface.GetWidth() != width || entry->Surface.GetHeight() != height) return PrepareSurface(present);
    const HDC dc = entry->Surface.GetHDC();
    SelectClipRgn(dc, nullptr);
    ClearSurfaceRect(dc, RECT{0, 0, width, height});
    return dc;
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
    if (HeldPresents& held = Held(); held.depth > 0 && held.host == host && host != nullptr) {
        if (const ControlRecord* entry = ControlEntry(host, id)) {
            UnionRect(&held.area, &held.area, &entry->Rect);
            return;
        }
    }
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
