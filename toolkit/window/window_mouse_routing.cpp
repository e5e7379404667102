// Mouse input of a toolkit window. Controls have no windows: the window finds the control under
// the mouse (HitTest) and hands each mouse message to the control that holds the mouse (the
// record's captured control), else to the control under it (HotControl), else to the window's
// own events. Controls hear of the mouse coming and going through WM_MOUSEHOVER and
// WM_MOUSELEAVE sent from here when the hot control changes.
//
// The click rule: a left release on the control that took the press and the focus with it (a
// tab-stop control, or one that held the focus already) is its click, unless it keeps a left-up
// routine; a release over the window background after a press there is the window's click. A
// captured control's release is always its click. A release on anything but what the press went
// to is no click.
#include "toolkit/window/deferred_redraw.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {
namespace {

// Cleared when the release is handled, whichever way it leaves.
class PressEnds {
public:
    explicit PressEnds(int& pressed) : pressed_(pressed) {}
    ~PressEnds() { pressed_ = -1; }
    PressEnds(const PressEnds&) = delete;
    PressEnds& operator=(const PressEnds&) = delete;

private:
    int& pressed_;
};

int CapturedControlOf(HWND window) {
    const LayeredWindowRecord* record = WindowRecordOf(window);
    return record ? record->CapturedControl : 0;
}

}  // namespace

std::optional<std::intptr_t> LayeredWindow::HandleMouseMessage(HWND window, UINT message, WPARAM wParam,
                                                                LPARAM lParam) {
    const auto consumedOrOn = [](std::intptr_t answer) -> std::optional<std::intptr_t> {
        if (answer == 0) return 0;
        return std::nullopt;
    };
    if (!PointerInside && message != WM_MOUSEMOVE && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
        // A press, release or wheel turn with no move before it since the pointer last left (the
        // system saw the pointer come back where it last was, or the window appeared under it):
        // the pointer entered all the same. It enters as with a move to that point, so that its
        // leaving is asked for and the control under it hears both.
        POINT at{PointX(lParam), PointY(lParam)};
        if (message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL) ScreenToClient(window, &at);
        OnMouseMove(window, MAKELPARAM(at.x, at.y));
        if (WindowHandle != window) return 0;  // the window's routine closed it
    }
    switch (message) {
        case WM_MOUSEMOVE:
            OnMouseMove(window, lParam);
            return std::nullopt;
        case WM_MOUSEHOVER:
            OnPointerEntered(window, wParam, lParam);
            return std::nullopt;
        case WM_MOUSELEAVE: {
            MouseTracking = 0;
            PointerInside = false;
            LeftButtonOnFrame = 0;
            if (const int captured = CapturedControlOf(WindowHandle); captured > 0) {
                SendControlMessage(captured, WindowHandle, WM_MOUSELEAVE, wParam, lParam);
            }
            ReleaseCapturedControl(WindowHandle);
            OnMouseLeave(window, message, wParam, lParam);
            HotControl = 0;
            RouteMouseMove(window, lParam);
            return std::nullopt;
        }
        case WM_LBUTTONDOWN:
            HotControl = HitTest(PointX(lParam), PointY(lParam));
            if (Draggable == 1) return consumedOrOn(OnLeftButtonDown(window, message, wParam, lParam));
            OnLeftButtonDown(window, message, wParam, lParam);
            // Pressed neither where the window may be dragged nor on a resize edge: the moves
            // that follow do not drag.
            if (CursorZoneActive == 0) LeftButtonOnFrame = 0;
            return std::nullopt;
        case WM_LBUTTONUP:
            CursorZoneActive = 0;
            if (OldWindowProc && GetPropValue(window, kPropOldProcedure) != reinterpret_cast<std::intptr_t>(OldWindowProc)) {
                SetPropValue(window, kPropOldProcedure, reinterpret_cast<std::intptr_t>(OldWindowProc));
            }
            LeftButtonOnFrame = 0;
            return consumedOrOn(OnLeftButtonUp(window, message, wParam, lParam));
        case WM_LBUTTONDBLCLK:
            return consumedOrOn(OnLeftButtonDoubleClick(window, message, wParam, lParam));
        case WM_RBUTTONDOWN:
            return consumedOrOn(OnRightButtonDown(window, message, wParam, lParam));
        case WM_RBUTTONUP:
            return consumedOrOn(OnRightButtonUp(window, message, wParam, lParam));
        case WM_RBUTTONDBLCLK:
            return consumedOrOn(OnRightButtonDoubleClick(window, message, wParam, lParam));
        case WM_MOUSEWHEEL:
            RouteMouseWheel(window, message, wParam, lParam);
            return std::nullopt;
        case WM_MOUSEACTIVATE:
            // A click while a popup menu is open activates the window that was clicked.
            if (MenuShownFlag() != 0) {
                SetMenuShownFlag(0);
                SetActiveWindow(reinterpret_cast<HWND>(wParam));
            }
            return std::nullopt;
        case WM_EXITSIZEMOVE:
            LeftButtonOnFrame = 0;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

void LayeredWindow::OnPointerEntered(HWND window, WPARAM wParam, LPARAM lParam) {
    MouseTracking = 1;
    if (WindowCursor && reinterpret_cast<HCURSOR>(GetClassLongPtrA(window, GCLP_HCURSOR)) != WindowCursor) {
        SetClassLongPtrA(WindowHandle, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(WindowCursor));
        ::SetCursor(WindowCursor);
    }
    OnMouseHover(window, WM_MOUSEHOVER, wParam, lParam);
}

void LayeredWindow::OnMouseMove(HWND window, LPARAM lParam) {
    PointerInside = true;
    if (MouseTracking == 0) {
        // Until the hover has come, every move asks for it and for the leave. The hover time of
        // 1 ms makes the hover come as soon as the pointer rests; where the system checks for the
        // leave on a timer (Wine), it checks that often too, so a control's hover look goes as
        // soon as the pointer leaves.
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_HOVER | TME_LEAVE;
        track.hwndTrack = window;
        track.dwHoverTime = 1;
        TrackMouseEvent(&track);
    }
    // While a control holds the mouse the hot control stays what it was.
    if (CapturedControlOf(window) == 0) {
        HotControl = HitTest(PointX(lParam), PointY(lParam));
        if (Dragging == 0) UpdateResizeCursor(window, lParam);
    }
    RouteMouseMove(window, lParam);
    if (WindowRecordOf(window) && CapturedControlOf(window) == 0 && LeftButtonOnFrame == 1) {
        DragOrResize(window, lParam);
    }
}

void LayeredWindow::RouteMouseMove(HWND window, LPARAM lParam) {
    if (const int captured = CapturedControlOf(window); captured > 0) {
        SendControlMessage(captured, window, WM_MOUSEMOVE, 0, lParam);
        return;
    }
    const int hot = HotControl;
    if (hot > 0) {
        if (const ControlRecord* entry = ControlEntry(window, hot); entry && entry->Shown) {
            SendControlMessage(hot, window, WM_MOUSEMOVE, 0, lParam);
        }
    }
    const int previous = PreviousControl;
    if (previous == hot) return;
    // Announced before the controls hear of it: a handler that moves the mouse again sees the
    // change as done.
    PreviousControl = hot;
    if (previous > 0) SendControlMessage(previous, window, WM_MOUSELEAVE, 0, lParam);
    if (hot > 0) SendControlMessage(hot, window, WM_MOUSEHOVER, 0, lParam);
}

void LayeredWindow::RouteMouseWheel(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const int captured = CapturedControlOf(window);
    const int target = captured > 0 ? captured : HotControl;
    if (target > 0) SendControlMessage(target, window, message, wParam, lParam);
}

EventRoutine LayeredWindow::GetControlEventHandler(int controlId, int event) const {
    const ControlRecord* entry = ControlEntry(WindowHandle, controlId);
    if (!entry || !entry->Control) return {};
    return entry->Control->GetEventHandler(event);
}

RECT LayeredWindow::GetControlRect(int controlId) const {
    const ControlRecord* entry = ControlEntry(WindowHandle, controlId);
    return entry ? entry->Rect : RECT{};
}

std::intptr_t LayeredWindow::OnLeftButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const int x = PointX(lParam);
    const int y = PointY(lParam);
    if (const int captured = CapturedControlOf(window); captured > 0) {
        PressedControl = captured;
        if (const EventRoutine routine = GetControlEventHandler(captured, kEventLeftButtonDown)) {
            if (routine({captured, x, y, ModifierBits()}) == 0) return 0;
        }
        return SendControlMessage(captured, window, message, wParam, lParam);
    }
    PressedResizeZone = GetResizeZone(window, lParam);

    const int hot = HotControl;
    PressedControl = hot > 0 ? hot : 0;
    EventRoutine routine;
    if (hot > 0) {
        // The window lost the system focus meanwhile: no control keeps it.
        if (GetFocus() != window) FocusedControl = 0;
        routine = GetControlEventHandler(hot, kEventLeftButtonDown);
        const ControlRecord* entry = ControlEntry(window, hot);
        const bool tabStop = entry && entry->TabStop;
        if (tabStop) SetFocus(window);
        if (tabStop && hot != FocusedControl) {
            const int old = FocusedControl;
            FocusedControl = hot;
            if (const ControlRecord* oldEntry = ControlEntry(window, old); oldEntry && oldEntry->TabStop) {
                SendControlMessage(old, window, WM_KILLFOCUS, wParam, lParam);
            }
            SendControlMessage(hot, window, WM_SETFOCUS, 1, lParam);
        }
        // A press on a control that takes no focus (a label) may start a drag of the window.
        LeftButtonOnFrame = tabStop ? 0 : 1;
        if (SendControlMessage(hot, window, message, wParam, lParam) == 0) return 0;
    } else {
        routine = GetEventHandler(kEventLeftButtonDown);
        LeftButtonOnFrame = 1;
    }
    if (!routine) return 1;
    const std::intptr_t target = hot > 0 ? hot : ToArg(window);
    return routine({target, x, y, ModifierBits()}) != 0 ? 1 : 0;
}

std::intptr_t LayeredWindow::OnLeftButtonUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The pictures the release changes are drawn after its click routine: a sound starts first.
    const DeferredRedrawScope redraws;
    const PressEnds pressEnds(PressedControl);
    const int x = PointX(lParam);
    const int y = PointY(lParam);
    if (const int captured = CapturedControlOf(window); captured > 0) {
        // The control that holds the mouse clicks wherever it is released.
        SendControlMessage(captured, window, message, wParam, lParam);
        if (const EventRoutine click = GetControlEventHandler(captured, kEventClick)) click({captured});
        return 1;
    }
    const int hot = HotControl;
    EventRoutine upRoutine;
    if (hot > 0) {
        upRoutine = GetControlEventHandler(hot, kEventLeftButtonUp);
        if (SendControlMessage(hot, window, message, wParam, lParam) == 0) return 0;
        if (FocusedControl == hot && PressedControl == hot && !upRoutine) {
            SendControlMessage(hot, window, kControlClickedMessage, wParam, lParam);
            if (const EventRoutine click = GetControlEventHandler(hot, kEventClick)) click({hot});
            FocusedControl = 0;  // no WM_KILLFOCUS: the click hands the focus back
            return 1;
        }
    } else {
        upRoutine = GetEventHandler(kEventLeftButtonUp);
        if (FocusedControl == 0 && PressedControl == 0 && !upRoutine) {
            if (const EventRoutine click = GetEventHandler(kEventClick)) click({ToArg(window)});
            return 1;
        }
    }
    if (!upRoutine) return 1;
    const std::intptr_t target = hot > 0 ? hot : ToArg(window);
    return upRoutine({target, x, y, ModifierBits()});
}

std::intptr_t LayeredWindow::RouteButton(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int event) {
    const int hot = HotControl;
    EventRoutine routine;
    if (hot > 0) {
        if (SendControlMessage(hot, window, message, wParam, lParam) == 0) return 0;
        routine = GetControlEventHandler(hot, event);
    } else {
        routine = GetEventHandler(event);
    }
    if (!routine) return 1;
    const std::intptr_t target = hot > 0 ? hot : ToArg(window);
    return routine({target, PointX(lParam), PointY(lParam), ModifierBits()}) != 0 ? 1 : 0;
}

std::intptr_t LayeredWindow::OnLeftButtonDoubleClick(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RouteButton(window, message, wParam, lParam, kEventDoubleClick);
}

std::intptr_t LayeredWindow::OnRightButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RouteButton(window, message, wParam, lParam, kEventRightButtonDown);
}

std::intptr_t LayeredWindow::OnRightButtonUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RouteButton(window, message, wParam, lParam, kEventRightButtonUp);
}

std::intptr_t LayeredWindow::OnRightButtonDoubleClick(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RouteButton(window, message, wParam, lParam, kEventRightDoubleClick);
}

namespace {

// OnSize and OnMove: the controls' notice (only where another window system asks for it), then
// the window's routine with the new size or position.
void NotifySizeOrMove(LayeredWindow& object, HWND window, UINT notice, int event, WPARAM wParam, LPARAM lParam) {
    const EventRoutine routine = object.GetEventHandler(event);
    if (GetPropInt(window, kPropForeignResize) > 0) {
        // A control's handler may grow or shrink the table: the entries are looked up afresh.
        for (int index = 1;; ++index) {
            const LayeredWindowRecord* record = WindowRecordOf(window);
            const ControlRecord* entry = record ? record->Control(index) : nullptr;
            if (!entry) break;
            SendControlMessage(entry->ControlId, window, notice, wParam, lParam);
        }
    }
    if (routine) routine({ToArg(window), PointX(lParam), PointY(lParam)});
}

}  // namespace

void LayeredWindow::OnSize(HWND window, UINT, WPARAM wParam, LPARAM lParam) {
    NotifySizeOrMove(*this, window, kWindowResizedMessage, kEventResized, wParam, lParam);
}

void LayeredWindow::OnMove(HWND window, UINT, WPARAM wParam, LPARAM lParam) {
    NotifySizeOrMove(*this, window, kWindowMovedMessage, kEventMoved, wParam, lParam);
}

void LayeredWindow::OnMouseHover(HWND window, UINT, WPARAM, LPARAM) {
    if (const EventRoutine routine = GetEventHandler(kEventMouseEnter)) routine({ToArg(window)});
}

void LayeredWindow::OnMouseLeave(HWND window, UINT, WPARAM, LPARAM) {
    if (const EventRoutine routine = GetEventHandler(kEventMouseLeave)) routine({ToArg(window)});
}

}  // namespace toolkit
