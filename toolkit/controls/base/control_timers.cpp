// A control's timers and fades. Plain timers deliver their ticks to the class's OnTimer; the
// animation timer (at most one per control) steps every running fade of the control. Both are
// thread timers routed by ID (thread_timers.h). A fade blends a freshly painted picture over the
// control's cached surface in steps of constant alpha (25, 50, ... 200) and then copies it whole.
#include "toolkit/controls/base/layered_control.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/painter_helpers.h"
#include "toolkit/window/thread_timers.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

constexpr int kFadeStep = 25;
constexpr int kLastFrameAbove = 200;
constexpr UINT kFadePeriod = 45;

// The size of the host window's parent window (0 x 0 without one): a change of it during a fade
// means the window is being laid out again, and the fades give way.
SIZE ParentSize(HWND host) {
    const HWND parent = host ? GetParent(host) : nullptr;
    RECT r{};
    if (!parent || !GetWindowRect(parent, &r)) return SIZE{0, 0};
    return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace

UINT_PTR LayeredControl::StartTimer(UINT period) {
    if (GetControlId() <= 0 || !WindowRecordOf(GetHostWindow())) return 0;
    return StartThreadTimer(*this, period, ThreadTimerKind::Plain);
}

BOOL LayeredControl::StopTimer(UINT_PTR timerId) {
    // Only the control's own timers: another object's timer is not its to kill.
    if (timerId == 0 || ThreadTimerOwner(timerId) != this) return FALSE;
    return StopThreadTimer(timerId);
}

void LayeredControl::StopTimersAndFades() {
    StopThreadTimersOf(*this);
    AnimationTimerId = 0;
    AnimationList.clear();
}

int LayeredControl::FindFreeAnimation() const {
    for (std::size_t i = 0; i < AnimationList.size(); ++i) {
        if (AnimationList[i].Done != 0) return static_cast<int>(i + 1);
    }
    return 0;
}

int LayeredControl::FindAnimation(int id) const {
    for (std::size_t i = 0; i < AnimationList.size(); ++i) {
        if (AnimationList[i].Id == id && AnimationList[i].Done == 0) return static_cast<int>(i + 1);
    }
    return 0;
}

bool LayeredControl::StartFade(DibSurface image, const FadeOptions& options) {
    const HWND host = GetHostWindow();
    const int id = options.id.value_or(1);
    const SIZE parent = ParentSize(host);
    StopFade(id);
    int n = FindFreeAnimation();
    if (n == 0) {
        AnimationList.emplace_back();
        n = static_cast<int>(AnimationList.size());
    }
    AnimationItem& item = AnimationList[static_cast<std::size_t>(n - 1)];
    item.Id = id;
    item.Done = 0;
    item.X = options.x;
    item.Y = options.y;
    item.Width = options.width.value_or(LayeredObject::Width());
    item.Height = options.height.value_or(LayeredObject::Height());
    item.ParentWidth = parent.cx;
    item.ParentHeight = parent.cy;
    item.Alpha = options.startAlpha.value_or(kFadeStep);
    item.Image = std::move(image);
    item.Radius = options.radius.value_or(0);
    if (GetControlId() <= 0 || !WindowRecordOf(host)) {
        AnimationList.erase(AnimationList.begin() + (n - 1));
        return false;
    }
    StepFade(n);
    Present();
    if (AnimationTimerId == 0) {
        AnimationTimerId = StartThreadTimer(*this, static_cast<UINT>(options.period.value_or(kFadePeriod)),
                                            ThreadTimerKind::Animation);
    }
    return true;
}

int LayeredControl::StepFade(int index) {
    if (index < 1 || index > static_cast<int>(AnimationList.size())) return 0;
    AnimationItem& item = AnimationList[static_cast<std::size_t>(index - 1)];
    if (item.Done != 0) return 0;
    const ControlRecord* entry = ControlEntry(GetHostWindow(), GetControlId());
    const HDC surface = entry && entry->Control == this ? entry->Surface.GetHDC() : nullptr;
    const RECT bounds = GetAbsoluteBounds();
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    const SIZE parent = ParentSize(GetHostWindow());

    const bool clipped = item.Radius > 0 && surface;
    if (clipped) {
        const HRGN region = CreateRoundRectRgn(0, 0, width + 1, height + 1, item.Radius, item.Radius);
        SelectClipRgn(surface, region);
        DeleteObject(region);
    }
    if (item.Alpha > kLastFrameAbove) item.Alpha = 255;
    const auto copyWhole = [&] {
        item.Done = 1;
        const BOOL copied = surface && item.Image
                                ? BitBlt(surface, item.X, item.Y, item.Width, item.Height, item.Image.GetHDC(), 0, 0, SRCCOPY)
                                : FALSE;
        item.Image.Reset();
        return copied;
    };
    BOOL result = FALSE;
    if (item.Alpha == 255) {
        result = copyWhole();
    } else if (surface && item.Image) {
        result = BlendDCConstantAlpha(surface, item.X, item.Y, item.Width, item.Height, item.Image.GetHDC(), 0, 0,
                                      item.Width, item.Height, item.Alpha);
    }
    if (clipped) SelectClipRgn(surface, nullptr);
    if (result == FALSE) {
        // A failed frame ends the fade with the picture as it should end.
        item.Alpha = 255;
        if (item.Done == 0) copyWhole();
        return 0;
    }
    item.Alpha += kFadeStep;
    if (parent.cx != item.ParentWidth || parent.cy != item.ParentHeight) {
        StopFade();
        Refresh();
    }
    return 1;
}

void LayeredControl::StopFade(std::optional<int> id) {
    if (id) {
        if (const int n = FindAnimation(*id); n >= 1) {
            AnimationList[static_cast<std::size_t>(n - 1)].Alpha = 255;
            StepFade(n);
        }
        return;
    }
    const UINT_PTR timer = AnimationTimerId;
    AnimationTimerId = 0;
    StopThreadTimer(timer);
    // A frame may end every fade itself (the window was resized): the list is measured each time.
    for (std::size_t i = 0; i < AnimationList.size(); ++i) {
        AnimationList[i].Alpha = 255;
        StepFade(static_cast<int>(i + 1));
    }
    AnimationList.clear();
    if (timer != 0) Present();
}

void LayeredControl::OnAnimationTimer(HWND, UINT, UINT_PTR, DWORD) {
    const std::size_t count = AnimationList.size();
    std::size_t finished = 0;
    for (std::size_t i = 1; i <= count; ++i) {
        StepFade(static_cast<int>(i));
        if (AnimationList.size() < i) {
            finished = AnimationList.size();
            break;
        }
        if (AnimationList[i - 1].Done != 0) ++finished;
    }
    if (finished == AnimationList.size()) {
        StopThreadTimer(AnimationTimerId);
        AnimationTimerId = 0;
        AnimationList.clear();
    }
    Present();
}

int LayeredControl::IsHot() const {
    const int id = GetControlId();
    return id > 0 && SendWindowMessage(GetHostWindow(), kGetHotControlMessage, 0, 0) == id ? 1 : 0;
}

int LayeredControl::HasUpdateRegion() const {
    RECT r{};
    return GetHostWindow() && GetUpdateRect(GetHostWindow(), &r, FALSE) ? 1 : 0;
}

}  // namespace toolkit
