/*
 * Connects the spin button's window messages and timer ticks to SpinButtonModel, enters its
 * control in the host window and renders it. Create runs Configure before the control exists and
 * Init only after the control has been created. The destructor tears the control down while the
 * model is still whole, so the model's WM_DESTROY handling runs. Redraw ignores calls made while a
 * redraw is running and presents only for reason 9.
 */
#include "toolkit/controls/scroll/layered_spin_button.h"

#include "drawing/graphics.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

constexpr char kSpinTypeName[] = "分层_调节钮";

}  // namespace

LayeredSpinButton::~LayeredSpinButton() {
    // The model is still whole here: the spin's own part of WM_DESTROY runs and its timer goes.
    if (GetControlId() > 0) DestroyControl();
}

int LayeredSpinButton::Create(HWND host, SpinButtonCreateOptions options) {
    // A second Create returns the existing ID and does not configure the model again.
    if (GetControlId() > 0) return GetControlId();
    // Checked before Configure, so a call on a host that is no toolkit window leaves the model
    // untouched.
    if (!WindowRecordOf(host)) return 0;
    // The model keeps the host from the options, so it is written here even when the caller left
    // it empty.
    options.host = host;
    Configure(options);
    const int id = LayeredControl::Create({.host = host,
                                           .container = options.container,
                                           .left = options.left,
                                           .top = options.top,
                                           .width = options.width.value_or(60),
                                           .height = options.height.value_or(25),
                                           .title = {},
                                           .backColor = -1,
                                           .backAlpha = 0,
                                           .tabStop = 1,
                                           .visible = 1,
                                           .disabled = 0,
                                           .skin = nullptr,
                                           .kind = kKindSpinButton,
                                           .typeName = kSpinTypeName});
    // On failure Init is skipped and 0 is returned; the model keeps what Configure set.
    if (id == 0) return 0;
    Init();
    return id;
}

// The answer is nullopt for every message, handled or not.
std::optional<std::intptr_t> LayeredSpinButton::OnMessage(HWND, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            SpinButtonModel::OnDestroy();
            break;
        case WM_SIZE:
            SpinButtonModel::OnSize();
            break;
        case WM_MOUSEMOVE:
            OnMouseMove(lParam);
            break;
        case WM_MOUSEHOVER:
            OnMouseHover();
            break;
        case WM_MOUSELEAVE:
            OnMouseLeave();
            break;
        case WM_LBUTTONDOWN:
            OnLeftButtonDown();
            break;
        case WM_LBUTTONUP:
            OnLeftButtonUp();
            break;
        default:
            break;
    }
    return std::nullopt;
}

void LayeredSpinButton::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    // The spin's only plain timer is its repeat timer.
    if (timerId != 0 && timerId == RepeatTimerId()) OnRepeatTimer(timerId);
}

// The guard makes a Redraw started while another is running return at once; it is cleared on every
// way out.
void LayeredSpinButton::Redraw(int reason, std::optional<int>, std::optional<int>) {
    if (redrawGuard_) return;
    redrawGuard_ = true;
    // With a null surface nothing is painted and nothing is presented.
    if (const HDC surface = PrepareSurface(reason)) {
        drawing::Graphics graphics;
        // The hook routine and mode go into the graphics context. If the context cannot be made,
        // nothing is painted, but reason 9 still presents the surface.
        if (graphics.CreateFromHDC(surface, std::nullopt, drawHookRoutine_, GetControlId(), drawHookMode_)) {
            PaintSpinButton(graphics, *this);
            // The painted notice gets the graphics handle and the surface after the spin is drawn
            // and before the flush.
            CallDrawHookPainted(drawHookRoutine_, drawHookMode_, GetControlId(),
                                static_cast<std::intptr_t>(graphics.GetHandle()), surface);
            // The synchronous flush waits until all drawing has reached the surface, before
            // Present shows it.
            graphics.Flush(Gdiplus::FlushIntentionSync);
            graphics.Delete();
        }
        if (reason == 9) Present();
    }
    redrawGuard_ = false;
}

POINT LayeredSpinButton::ControlOrigin() const {
    const RECT bounds = GetAbsoluteBounds();
    return POINT{bounds.left, bounds.top};
}

// The size comes from the same absolute bounds as the origin.
SIZE LayeredSpinButton::ControlSize() const {
    const RECT bounds = GetAbsoluteBounds();
    return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

UINT_PTR LayeredSpinButton::StartTimer(int milliseconds) {
    return LayeredControl::StartTimer(static_cast<UINT>(milliseconds));
}

}  // namespace toolkit
