/*
 * Runs a scroll bar as a layered control, built once for vertical and once for horizontal rules.
 * It creates itself through LayeredControl and forwards window messages and its repeat timer to
 * the ScrollBarModel handlers. PaintInto is the single drawing routine. Redraw, Paint and
 * FadeInNewPicture choose which surface it draws into and whether the host presents the result.
 * CopyTrack keeps a cached track picture, rebuilt only when the track's look changes. The
 * remaining methods connect the model to the host window: size, origin, visibility, mouse capture,
 * the container's scroll routine and timers.
 */
#include "toolkit/controls/scroll/layered_scroll_bar.h"

#include "drawing/graphics.h"
#include "platform/numbers.h"
#include "toolkit/controls/scroll/scroll_bar.h"
#include "toolkit/controls/scroll/scroll_bar_painter.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_composition.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

// One type name per orientation, passed to LayeredControl::Create.
constexpr char kVerticalTypeName[] = "分层_垂直滚动条";
constexpr char kHorizontalTypeName[] = "分层_水平滚动条";
// The step of a hover-only bar's fade.
constexpr int kHoverFadePeriod = 20;

}  // namespace

template <const ScrollBarRules& BarRules>
LayeredScrollBar<BarRules>::~LayeredScrollBar() {
    // The model and the view are still whole here: the bar's own part of WM_DESTROY runs, and the
    // repeat timer goes before the object does.
    if (GetControlId() > 0) DestroyControl();
}

template <const ScrollBarRules& BarRules>
int LayeredScrollBar<BarRules>::Create(HWND host, ScrollBarCreateOptions options) {
    // Creating an existing bar returns its id and changes nothing.
    if (GetControlId() > 0) return GetControlId();
    // The host is stored in the options so Init sees the same host the control was created on.
    options.host = host;
    // When no size is given, a vertical bar is 14 x 100 and a horizontal one 100 x 14. The bar is
    // created visible and enabled, with no tab stop and a transparent back.
    const int id = LayeredControl::Create({.host = host,
                                           .container = options.container,
                                           .left = options.left,
                                           .top = options.top,
                                           .width = options.width.value_or(BarRules.vertical ? 14 : 100),
                                           .height = options.height.value_or(BarRules.vertical ? 100 : 14),
                                           .title = {},
                                           .backColor = -1,
                                           .backAlpha = 0,
                                           .tabStop = 0,
                                           .visible = 1,
                                           .disabled = 0,
                                           .skin = nullptr,
                                           .kind = BarRules.vertical ? kKindVScrollBar : kKindHScrollBar,
                                           .typeName = BarRules.vertical ? kVerticalTypeName : kHorizontalTypeName});
    // When creation fails, 0 is returned and Init never runs.
    if (id == 0) return 0;
    Init(options);
    return id;
}

template <const ScrollBarRules& BarRules>
std::optional<std::intptr_t> LayeredScrollBar<BarRules>::OnMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            // A bar destroyed while it holds the mouse gives it back.
            if (const LayeredWindowRecord* record = WindowRecordOf(GetHostWindow());
                record && record->CapturedControl == GetControlId()) {
                ReleaseMouse();
            }
            ScrollBarModel::OnDestroy();
            break;
        case WM_SIZE:
            ScrollBarModel::OnSize();
            break;
        case WM_MOUSEMOVE:
            OnMouseMove(lParam);
            break;
        case WM_LBUTTONDOWN:
            OnLeftButtonDown(lParam);
            break;
        case WM_LBUTTONUP:
            OnLeftButtonUp();
            break;
        case WM_MOUSEWHEEL:
            // The wheel delta is the signed high word of wParam.
            OnMouseWheel(static_cast<short>(HIWORD(wParam)));
            break;
        case WM_MOUSELEAVE:
            OnMouseLeave();
            break;
        default:
            break;
    }
    // No message gets a result from the bar, so each one continues to the host's usual handling.
    return std::nullopt;
}

template <const ScrollBarRules& BarRules>
void LayeredScrollBar<BarRules>::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    // The bar's only plain timer is its repeat timer.
    if (timerId != 0 && timerId == RepeatTimerId()) OnRepeatTimer(timerId);
}

template <const ScrollBarRules& BarRules>
void LayeredScrollBar<BarRules>::PaintInto(HDC dc, bool hooked) {
    drawing::Graphics graphics;
    // The hook routine is passed to the graphics only when a hooked painting is asked for.
    const std::uintptr_t hook = hooked ? drawHookRoutine_ : 0;
    // When the graphics cannot be created, nothing is drawn and the hook is not told.
    if (!graphics.CreateFromHDC(dc, std::nullopt, hook, GetControlId(), drawHookMode_)) return;
    // A hook sees every drawing call: then the track is drawn as well.
    if (hook == 0 && CopyTrack(dc)) {
        // Without a hook, the cached track is copied in first and only the rest of the bar is
        // drawn over it. If the copy fails, the whole bar is painted instead.
        PaintScrollBarOverTrack(graphics, *this, GetDisabledFlag() != 0);
    } else {
        PaintScrollBar(graphics, *this, GetDisabledFlag() != 0);
    }
    // The hook is told after the drawing, with the graphics handle and the dc, when this painting
    // is hooked or the rules always involve the hook.
    if (hooked || BarRules.paintUsesDrawHook) {
        CallDrawHookPainted(drawHookRoutine_, drawHookMode_, GetControlId(),
                            static_cast<std::intptr_t>(graphics.GetHandle()), dc);
    }
    // Flushed before deletion so all drawing is on the surface before the caller presents it.
    graphics.Flush(Gdiplus::FlushIntentionSync);
    graphics.Delete();
}

template <const ScrollBarRules& BarRules>
bool LayeredScrollBar<BarRules>::CopyTrack(HDC dc) {
    // The look depends on the model and the current size. When there is none, the cache is dropped
    // and the caller paints the whole bar.
    const std::optional<ScrollBarTrackLook> look = TrackLookOf(*this, ControlSize());
    if (!look) {
        track_.Reset();
        trackLook_.reset();
        return false;
    }
    // The cache is rebuilt only when it is missing or its look differs. trackLook_ is cleared
    // first so a failed rebuild never leaves a stored look that matches an empty surface.
    if (!track_ || trackLook_ != look) {
        trackLook_.reset();
        track_ = DibSurface::Create(look->width, look->height);
        drawing::Graphics graphics;
        if (!track_ || !graphics.CreateFromHDC(track_.GetHDC())) {
            track_.Reset();
            return false;
        }
        PaintScrollBarTrack(graphics, *this);
        graphics.Flush(Gdiplus::FlushIntentionSync);
        graphics.Delete();
        trackLook_ = look;
    }
    // The track is copied to the origin at its cached size, and the result reports whether the
    // copy succeeded.
    return BitBlt(dc, 0, 0, look->width, look->height, track_.GetHDC(), 0, 0, SRCCOPY) != FALSE;
}

template <const ScrollBarRules& BarRules>
void LayeredScrollBar<BarRules>::Redraw(int reason, std::optional<int>, std::optional<int>) {
    // A redraw requested while one is already running returns at once.
    if (redrawGuard_) return;
    redrawGuard_ = true;
    const HDC surface = ReuseSurface(reason);
    if (surface) {
        const ScrollBarState& s = State();
        // A hover-only bar with nothing under the mouse shows nothing.
        const bool hidden = s.HoverOnly != 0 && s.HotPart < 0;
        if (!hidden) PaintInto(surface, true);
        // When the bar is hidden or the rules do not present for every reason, only reason 9
        // presents. Otherwise any nonzero reason does: with presentsForEveryReason set and the bar
        // shown, reason 3 presents but 0 does not.
        const bool present = (hidden || !BarRules.presentsForEveryReason) ? reason == 9 : reason != 0;
        if (present) Present();
    }
    redrawGuard_ = false;
}

template <const ScrollBarRules& BarRules>
void LayeredScrollBar<BarRules>::Paint() {
    const ScrollBarState& s = State();
    // A hidden hover-only bar, or one whose Maximum is 1 or less, is not painted at all.
    if ((s.HoverOnly != 0 && s.HotPart < 0) || s.Maximum <= 1) return;
    const ControlRecord* entry = ControlEntry(GetHostWindow(), GetControlId());
    // The surface is used only when the host's entry for this id belongs to this object and has
    // one.
    if (!entry || entry->Control != this || !entry->Surface) return;
    const HDC surface = entry->Surface.GetHDC();
    const SIZE size = ControlSize();
    RECT cleared{0, 0, size.cx, size.cy};
    // When the rules involve the hook, only the bar's rectangle (truncated to whole pixels) is
    // cleared. Otherwise the whole control is cleared.
    if (BarRules.paintUsesDrawHook) {
        const auto x = static_cast<LONG>(TruncateToInt(s.BarRect.X));
        const auto y = static_cast<LONG>(TruncateToInt(s.BarRect.Y));
        cleared = RECT{x, y, x + TruncateToInt(s.BarRect.Width), y + TruncateToInt(s.BarRect.Height)};
    }
    ClearSurfaceRect(surface, cleared);
    PaintInto(surface, BarRules.paintUsesDrawHook);
    Present();
}

template <const ScrollBarRules& BarRules>
void LayeredScrollBar<BarRules>::FadeInNewPicture() {
    DibSurface picture = CreateSurfaceDC();
    if (!picture) return;
    // The new picture is painted without the hook into a fresh surface, then handed to the fade,
    // which takes ownership of it.
    PaintInto(picture.GetHDC(), false);
    StartFade(std::move(picture), {.period = kHoverFadePeriod});
}

template <const ScrollBarRules& BarRules>
POINT LayeredScrollBar<BarRules>::ControlOrigin() const {
    const RECT bounds = GetAbsoluteBounds();
    return POINT{bounds.left, bounds.top};
}

template <const ScrollBarRules& BarRules>
SIZE LayeredScrollBar<BarRules>::ControlSize() const {
    const RECT bounds = GetAbsoluteBounds();
    return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

template <const ScrollBarRules& BarRules>
void LayeredScrollBar<BarRules>::SetControlLength(int length) {
    // Only the length along the bar's axis changes. The other dimension stays as it is.
    if (BarRules.vertical) {
        SetAttributes({.height = length});
    } else {
        SetAttributes({.width = length});
    }
    // The window hit-tests the entry's rectangle: it keeps the object's size.
    if (ControlRecord* entry = ControlEntry(GetHostWindow(), GetControlId()); entry && entry->Control == this) {
        const RECT bounds = GetAbsoluteBounds();
        entry->Rect.right = bounds.right;
        entry->Rect.bottom = bounds.bottom;
    }
}

template <const ScrollBarRules& BarRules>
bool LayeredScrollBar<BarRules>::IsControlVisible() const {
    return GetVisibleFlag() != 0;
}

template <const ScrollBarRules& BarRules>
void LayeredScrollBar<BarRules>::CaptureMouse() {
    SetCapturedControl(GetHostWindow(), GetControlId());
}

template <const ScrollBarRules& BarRules>
void LayeredScrollBar<BarRules>::ReleaseMouse() {
    ReleaseCapturedControl(GetHostWindow());
}

template <const ScrollBarRules& BarRules>
int LayeredScrollBar<BarRules>::ContainerId() const {
    return GetContainerControl(GetHostWindow(), GetControlId());
}

template <const ScrollBarRules& BarRules>
EventRoutine LayeredScrollBar<BarRules>::ContainerScrollRoutine(int container) {
    // Each orientation asks the container for its own routine.
    const UINT message = BarRules.vertical ? kGetVerticalScrollRoutineMessage : kGetHorizontalScrollRoutineMessage;
    const std::intptr_t answer = SendControlMessage(container, GetHostWindow(), message, 0, 0);
    // -1 names no control, 0 and below no routine, and 1 is what a control answers to a message
    // it does not know: none of them is a routine to call.
    if (answer <= 1) return {};
    // Any larger answer is taken as the address of the routine.
    return EventRoutine::FromAddress(static_cast<std::uintptr_t>(answer));
}

template <const ScrollBarRules& BarRules>
UINT_PTR LayeredScrollBar<BarRules>::StartTimer(int milliseconds) {
    // Forwards to the layered control's timer with the duration cast to UINT.
    return LayeredControl::StartTimer(static_cast<UINT>(milliseconds));
}

// Explicit instantiations, so the member definitions above are compiled here for both
// orientations.
template class LayeredScrollBar<kVerticalBarRules>;
template class LayeredScrollBar<kHorizontalBarRules>;

}  // namespace toolkit
