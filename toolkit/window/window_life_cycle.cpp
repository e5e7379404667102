// The window procedure's handling of geometry, painting and the window's life cycle: size
// limits, position and size changes (attached windows, shadow, title buttons, repaint requests),
// the maximise, minimise and restore bookkeeping, the paint protocol, the background cross-fade
// timer, dropped files, and creation, closing and destruction.
//
// The paint protocol: a WM_PAINT posted with lParam 5 asks for an ordinary repaint, any other
// WM_PAINT (Windows' own, or posted with 0) takes the first-paint route. Either does work only
// while RepaintPending is set; otherwise WM_PAINT copies the composed picture to the window.
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_helpers.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {
namespace {

// The lParam with which controls and the window itself ask for an ordinary repaint.
constexpr LPARAM kOrdinaryRepaint = 5;

bool IsLayeredWindow(HWND window) {
    return GetPropInt(window, kPropLayered) == 1;
}

// The window of a parent (an embedded child's root window) has been shown for the first time.
bool FirstShown(HWND window) {
    return window && GetPropInt(window, kPropFirstShown) == 1;
}

// A parent painted through UpdateLayeredWindow shows an embedded child in its own picture: it is
// asked to compose again and to paint.
void RepaintLayeredParent(HWND parent) {
    SendWindowMessage(parent, kRequestRepaintMessage, 0, 0);
    PostMessageA(parent, WM_PAINT, 0, 0);
}

}  // namespace

std::optional<std::intptr_t> LayeredWindow::HandleLifeCycleMessage(HWND window, UINT message, WPARAM wParam,
                                                                    LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate(window);
            if (CreatedRoutine) {
                // A copy: the routine may destroy the window, which resets the stored one.
                const EventRoutine routine = CreatedRoutine;
                routine({ToArg(window)});
            }
            return std::nullopt;
        case WM_DESTROY:
            OnDestroyMessage(window);
            return std::nullopt;
        case WM_NCDESTROY:
            OnNcDestroyMessage(window);
            return std::nullopt;
        case WM_MOVE:
            OnMoveMessage(window, wParam, lParam);
            return std::nullopt;
        case WM_SIZE:
            OnSizeMessage(window, wParam, lParam);
            return std::nullopt;
        case WM_SETTEXT:
            DrawCaptionText();
            return std::nullopt;
        case WM_PAINT:
            OnPaintMessage(window, lParam);
            return 0;
        case WM_CLOSE:
            if (PlayCloseEffect(window, message, wParam, lParam) == 0) return 0;  // kept open
            if (OldWindowProc && ClassName.empty()) {
                SetPropValue(WindowHandle, kPropOldProcedure, reinterpret_cast<std::intptr_t>(OldWindowProc));
            }
            ReenableOtherWindows();
            if (CloseRoutine) {
                const EventRoutine routine = CloseRoutine;
                routine({ToArg(window)});
            }
            return std::nullopt;
        case WM_QUERYOPEN:
            OnQueryOpen(window);
            return std::nullopt;
        case WM_FONTCHANGE:
            ForgetInstalledFonts();
            return std::nullopt;
        case WM_ERASEBKGND:
            OnEraseBackground(window, reinterpret_cast<HDC>(wParam));
            return 1;
        case WM_SHOWWINDOW:
            OnShowWindowMessage(window, wParam, lParam);
            return std::nullopt;
        case WM_GETMINMAXINFO:
            if (auto* info = reinterpret_cast<MINMAXINFO*>(lParam)) OnGetMinMaxInfo(*info);
            return std::nullopt;
        case WM_WINDOWPOSCHANGING:
            if (auto* position = reinterpret_cast<WINDOWPOS*>(lParam)) OnWindowPosChanging(window, *position);
            return std::nullopt;
        case WM_WINDOWPOSCHANGED:
            if (const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam)) {
                OnWindowPosChanged(window, *position);
            }
            return std::nullopt;
        case WM_SYSCOMMAND:
            OnSystemCommand(window, wParam);
            return std::nullopt;
        case WM_TIMER:
            OnTimerMessage(window, wParam);
            return std::nullopt;
        case WM_DROPFILES:
            OnDropFiles(window, wParam, lParam);
            return 0;
        default:
            return std::nullopt;
    }
}

void LayeredWindow::OnCaptionDoubleClick(LPARAM lParam) {
    if (PointY(lParam) > CaptionHeight) return;
    // A window made without a caption band keeps the height 0, so its top row would count as the
    // band: a double click there (on a drop-down list's first item) toggles only a window with a
    // maximise button, whose band Create sets to 0.
    if (CaptionHeight == 0 && (TitleButtonFlags & 2) == 0) return;
    if (CaptionMaximized == 0) {
        CaptionMaximized = 1;
        Maximize();
    } else {
        CaptionMaximized = 0;
        Restore();
    }
}

void LayeredWindow::OnGetMinMaxInfo(MINMAXINFO& info) const {
    if (Maximized == 1) {
        // A maximised window covers the work area, never the taskbar.
        RECT area{};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
        const POINT size{area.right - area.left, area.bottom - area.top};
        info.ptMaxPosition = POINT{area.left, area.top};
        info.ptMaxSize = size;
        info.ptMaxTrackSize = size;
        info.ptMinTrackSize = POINT{SizeLimits.MinTrackWidth, SizeLimits.MinTrackHeight};
    } else if (SizeLimits.LimitsOn == 1) {
        info.ptMinTrackSize = POINT{SizeLimits.MinTrackWidth, SizeLimits.MinTrackHeight};
        info.ptMaxTrackSize = POINT{SizeLimits.MaxWidth, SizeLimits.MaxHeight};
        info.ptMaxSize = info.ptMaxTrackSize;
    }
}

void LayeredWindow::OnWindowPosChanging(HWND window, WINDOWPOS& position) {
    // Calls that keep the size (SWP_NOSIZE, or a size of 0) change nothing here.
    if ((position.flags & SWP_NOSIZE) || position.cx <= 0 || position.cy <= 0) return;
    const bool changed = position.cx != PictureWidth || position.cy != PictureHeight;
    if (SizingActive == 1 && position.y < 0) {
        // A caption drag pushes the window's top above the screen: the height stays.
        RECT client{};
        GetClientRect(window, &client);
        position.cy = client.bottom;
    }
    SizeChanged = position.cx > PictureWidth || position.cy > PictureHeight ? 1 : 0;
    PictureWidth = position.cx;
    PictureHeight = position.cy;
    if (changed && IsWindowVisible(window)) {
        if (SizingRoutine) {
            const EventRoutine routine = SizingRoutine;
            routine({ToArg(window), position.cx, position.cy});
        }
        if (!IsEmbeddedChild) {
            Repaint(0, 0);
        } else if (GetPropInt(OwnerWindow, kPropRecordNumber) != 0 && IsWindowVisible(window)) {
            Repaint(0, 0);
        }
    } else if (HiddenSizingRoutine) {
        const EventRoutine routine = HiddenSizingRoutine;
        routine({ToArg(window), position.x, position.y});
    }
}

void LayeredWindow::OnWindowPosChanged(HWND window, const WINDOWPOS& position) {
    RECT owner{};
    if (OwnerWindow && AttachToOwner) {
        GetWindowRect(OwnerWindow, &owner);
        // The window keeps its new offset when the owner moves.
        if (GetPropInt(OwnerWindow, kPropToolkitWindow) == 1 && AttachIndex > 0) {
            if (LayeredWindowRecord* record = WindowRecordOf(OwnerWindow);
                record && AttachIndex <= static_cast<int>(record->AttachedWindows.size())) {
                AttachedWindowEntry& entry = record->AttachedWindows[static_cast<std::size_t>(AttachIndex) - 1];
                entry.Dx = position.x - owner.left;
                entry.Dy = position.y - owner.top;
            }
        }
    }
    SetAttributes({.absLeft = position.x,
                   .absTop = position.y,
                   .left = position.x - owner.left,
                   .top = position.y - owner.top,
                   .width = position.cx,
                   .height = position.cy});
    MoveAttachedWindows(window, 0);
    MoveShadow(window, false, false);
}

void LayeredWindow::OnMoveMessage(HWND window, WPARAM wParam, LPARAM lParam) {
    OnMove(window, WM_MOVE, wParam, lParam);
    if (IsEmbeddedChild == 1 && FirstShown(OwnerWindow)) {
        if (IsLayeredWindow(OwnerWindow)) {
            RepaintLayeredParent(OwnerWindow);
        } else {
            RepaintPending = 1;
            InvalidateRect(window, nullptr, FALSE);
            RequestRepaintEmbedded(window);
        }
    }
}

void LayeredWindow::OnSizeMessage(HWND window, WPARAM wParam, LPARAM lParam) {
    LayoutCaption();
    UpdateRegion();
    if (TitleButtons) {
        if (const std::optional<POINT> origin =
                TitleButtonsOrigin(TitleButtonStyle, PointX(lParam), TitleButtons->Width(), BorderWidth)) {
            TitleButtons->MoveTo(origin->x, origin->y);
        }
    }
    OnSize(window, WM_SIZE, wParam, lParam);

    const bool visible = IsWindowVisible(window) != 0;
    if (!visible) return;
    if (IsLayeredWindow(window)) {
        RepaintPending = 1;
        PostMessageA(window, WM_PAINT, 0, 0);
    } else if (!IsEmbeddedChild) {
        RepaintPending = 1;
        // The embedded children repaint with it (after a restore from minimised: refreshed).
        const LayeredWindowRecord* record = WindowRecordOf(window);
        const std::vector<HWND> children = record ? record->EmbeddedWindows : std::vector<HWND>();
        for (HWND child : children) {
            if (!IsWindowVisible(child)) continue;
            if (PaintOnErase == 1) {
                if (GetParent(child) == window) RefreshChildWindows(child, true);
            } else {
                SendWindowMessage(child, kRequestRepaintMessage, 0, 0);
                InvalidateRect(child, nullptr, FALSE);
            }
        }
        PaintOnErase = 0;
        if (PlainTopLevel == 1) {
            PlainTopLevel = 0;
            PostMessageA(window, WM_PAINT, 0, 0);
        }
    } else if (!IsLayeredWindow(OwnerWindow)) {
        RepaintPending = 1;
    } else {
        RepaintPending = 1;
        if (FirstShown(OwnerWindow)) RepaintLayeredParent(OwnerWindow);
    }
}

void LayeredWindow::OnShowWindowMessage(HWND window, WPARAM wParam, LPARAM lParam) {
    MoveAttachedWindows(window, 1);
    OnShowWindow(window, wParam, lParam);
    if (wParam > 0 && PlainTopLevel == 1) {
        // A taken-over form had its size messages when it was made, before it became ours, and
        // showing it sends none: its first show ends the wait, and the paint of the show is its
        // first paint.
        PlainTopLevel = 0;
        RepaintPending = 1;
    }
    if (wParam > 0) {
        // A window without parent gets its shadow from its first paint.
        if (FirstShown(OwnerWindow)) MoveShadow(window, true, true);
    } else {
        MoveShadow(window, false, true);
    }
    if (IsEmbeddedChild != 1) return;
    if (IsLayeredWindow(OwnerWindow)) {
        if (FirstShown(OwnerWindow)) {
            SendWindowMessage(OwnerWindow, kRequestRepaintMessage, 0, 0);
            PostMessageA(OwnerWindow, WM_PAINT, 0, kOrdinaryRepaint);
        }
    } else {
        RepaintPending = 1;
        PostMessageA(window, WM_PAINT, 0, FirstPaintPending == 1 ? 0 : kOrdinaryRepaint);
    }
}

void LayeredWindow::OnSystemCommand(HWND window, WPARAM wParam) {
    const auto showMaximizeButton = [this](bool maximized) {
        if (!TitleButtons) return;
        if (const std::optional<TitleButtonLook> look = MaximizeButtonLook(TitleButtonStyle, maximized)) {
            TitleButtons->UpdateButton(MaximizeButtonIndex, *look);
        }
    };
    // The low four bits of a system command are the system's own.
    switch (wParam & 0xFFF0) {
        case SC_MAXIMIZE:
            Minimized = 0;
            Maximized = 1;
            showMaximizeButton(true);
            MoveShadow(window, false, true);
            break;
        case SC_RESTORE:
            // From minimised the window returns to the state it was minimised from; from
            // maximised it is no longer maximised.
            Maximized = Minimized == 1 ? CaptionMaximized : 0;
            Minimized = 0;
            showMaximizeButton(Maximized == 1);
            MoveShadow(window, true, true);
            PumpMessages();
            break;
        case SC_MINIMIZE:
            CaptionMaximized = Maximized;
            Minimized = 1;
            Maximized = 0;
            MoveShadow(window, false, true);
            break;
        default:
            break;
    }
}

void LayeredWindow::OnQueryOpen(HWND window) {
    Minimized = 0;
    Maximized = CaptionMaximized;
    if (!IsEmbeddedChild) {
        PaintOnErase = 1;
        const LayeredWindowRecord* record = WindowRecordOf(window);
        const std::vector<HWND> children = record ? record->EmbeddedWindows : std::vector<HWND>();
        for (HWND child : children) {
            if (IsWindowVisible(child)) PostMessageA(child, WM_PAINT, 0, 0);
        }
    }
    MoveShadow(window, true, true);
}

void LayeredWindow::OnEraseBackground(HWND window, HDC dc) {
    if (!dc) return;
    SetBkMode(dc, TRANSPARENT);
    if (!IsLayeredWindow(window) && PaintOnErase == 1) CopyCompositeTo(dc);
}

void LayeredWindow::OnPaintMessage(HWND window, LPARAM lParam) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    if (RepaintPending == 1) {
        // A window that is not layered paints nothing until its first WM_SIZE.
        if (PlainTopLevel != 1) {
            if (lParam == kOrdinaryRepaint) {
                OnPaint();
            } else {
                OnPaintFirst();
            }
        }
        EndPaint(window, &paint);
        RepaintPending = 0;
        return;
    }
    RECT client{};
    GetClientRect(window, &client);
    CopyCompositeTo(dc, SIZE{client.right, client.bottom});
    EndPaint(window, &paint);
}

void LayeredWindow::OnTimerMessage(HWND window, WPARAM timerId) {
    if (FadeTimer == 0 || timerId != FadeTimer) return;
    FadeStep(FadeAlpha);
    if (FadeAlpha == 250) {
        // The tenth frame ends the cross-fade.
        SetPropValue(WindowHandle, kPropFadeRunning, 0);
        SetPropValue(WindowHandle, kPropFadeDC, 0);
        SetPropValue(WindowHandle, kPropFadeAlpha, 0);
        KillTimer(window, FadeTimer);
        FadeDC.Reset();
    }
    FadeAlpha += 25;
}

void LayeredWindow::SetDropHandler(EventRoutine routine) {
    DropRoutine = std::move(routine);
}

void LayeredWindow::OnDropFiles(HWND window, WPARAM wParam, LPARAM lParam) {
    // A window that takes no files never asked for a drop: the handle may be anybody's (any
    // process can post the message), so it is neither read nor freed. A window that takes files
    // releases every drop it gets, whether a routine reads it or not.
    if (AcceptFiles == 0) return;
    HDROP drop = reinterpret_cast<HDROP>(wParam);
    if (DropRoutine) {
        const EventRoutine routine = DropRoutine;
        const UINT count = QueryDroppedFile(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // The whole name, however long.
            const UINT length = QueryDroppedFile(drop, i, nullptr, 0);
            std::string name(length, '\0');
            const UINT copied = length ? QueryDroppedFile(drop, i, name.data(), length + 1) : 0;
            name.resize(copied);
            routine({ToArg(window), reinterpret_cast<std::intptr_t>(name.c_str()), static_cast<std::intptr_t>(lParam),
                     LastHoveredControl()});
        }
    }
    FinishDrop(drop);
}

void LayeredWindow::OnDestroyMessage(HWND window) {
    if (const EventRoutine destroyed = GetEventHandler(kEventDestroyed)) destroyed({ToArg(window)});
    // The controls that lie directly on the window; their containers destroy the others.
    // A destroyed control may destroy others: every entry is looked up afresh.
    LayeredWindowRecord* record = WindowRecordOf(window);
    for (int id = 1; record && id <= record->ControlCount(); ++id) {
        const ControlRecord* entry = record->Control(id);
        if (entry->ContainerId != 0 || entry->ControlId <= 0) continue;
        SendControlMessage(entry->ControlId, window, WM_DESTROY, 0, 0);
        if (ControlRecord* after = record->Control(id)) after->Surface.Reset();
        record = WindowRecordOf(window);
    }
}

void LayeredWindow::OnNcDestroyMessage(HWND window) {
    // The parent's picture loses the child.
    if (IsEmbeddedChild == 1 && IsLayeredWindow(OwnerWindow)) RepaintLayeredParent(OwnerWindow);
    if (window == WindowHandle) OnNcDestroy();
}

int LayeredWindow::PlayCloseEffect(HWND window, UINT, WPARAM, LPARAM) {
    // A close asked for while the close effect plays is the same close: it is not taken up twice.
    if (CloseEffectRunning) return 0;
    if (CloseVetoRoutine) {
        const EventRoutine routine = CloseVetoRoutine;
        if (routine({ToArg(window)}) != 1) return 0;
    }
    MoveShadow(window, false, true);
    PlayCloseAnimation();
    // The window may have gone while the effect played: then nothing is left to close.
    return WindowHandle == window ? 1 : 0;
}

}  // namespace toolkit
