// What the title-bar buttons do, and the window's part of being shown and hidden.
//
// A title button's action is chosen by its tooltip text, so the buttons may be made in any order
// and any subset: "关闭" closes, "最小化" minimises, "最大化" maximises, "还原" restores (each
// unless the buttons are locked or the button's routine answers non-zero), "换肤" and "菜单"
// call their routines whatever the lock.
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {

std::optional<TitleButtonLook> MaximizeButtonLook(int style, bool maximized) {
    switch (style) {
        case 0:
            return maximized ? TitleButtonLook{23, 24, 25, 26, kTitleButtonRestore}
                             : TitleButtonLook{19, 20, 21, 22, kTitleButtonMaximize};
        case 1:
            return maximized ? TitleButtonLook{7, 8, 9, std::nullopt, kTitleButtonRestore}
                             : TitleButtonLook{4, 5, 6, std::nullopt, kTitleButtonMaximize};
        default:
            return std::nullopt;
    }
}

std::optional<POINT> TitleButtonsOrigin(int style, int clientWidth, int groupWidth, int borderWidth) {
    // Over a border the group reaches 2 pixels into it; without one it ends at the client area's
    // right edge, its top row (style 1) above the client area.
    const bool framed = borderWidth > 0;
    const int left = clientWidth - groupWidth - borderWidth + (framed ? 2 : 0);
    switch (style) {
        case 0:
            return POINT{left, borderWidth - (framed ? 2 : 0)};
        case 1:
            return POINT{left, borderWidth - (framed ? 3 : 1)};
        default:
            return std::nullopt;
    }
}

int LayeredWindow::PressTitleButton(int controlId, int buttonIndex) {
    if (GetPropInt(WindowHandle, kPropRecordNumber) <= 0) return 0;
    // A press that began elsewhere (on another control, on the window) and ends over the group
    // is no click. A press on one button of the group released over another acts as the button
    // under the release, as the group reports it.
    if (controlId != PressedControl) return 1;
    return RunTitleButtonAction(buttonIndex, TitleButtons ? TitleButtons->Tooltip(buttonIndex) : std::string());
}

int LayeredWindow::RunTitleButtonAction(int buttonIndex, std::string_view tooltip) {
    if (GetPropInt(WindowHandle, kPropRecordNumber) <= 0) return 0;
    const std::intptr_t window = ToArg(WindowHandle);
    // A window action goes ahead unless the buttons are locked or its routine answers non-zero.
    const auto vetoed = [&](const EventRoutine& routine, std::initializer_list<std::intptr_t> args) {
        if (TitleButtonsLocked == 1) return true;
        if (!routine) return false;
        const EventRoutine copy = routine;
        return copy(args) != 0;
    };
    if (tooltip == kTitleButtonClose) {
        if (!vetoed(CloseButtonRoutine, {window})) PostClose();
    } else if (tooltip == kTitleButtonMinimize) {
        if (!vetoed(MinimizeButtonRoutine, {window})) Minimize();
    } else if (tooltip == kTitleButtonMaximize) {
        MaximizeButtonIndex = buttonIndex;  // also while locked: the look is switched later
        if (!vetoed(MaximizeButtonRoutine, {window, 1})) Maximize();
    } else if (tooltip == kTitleButtonRestore) {
        MaximizeButtonIndex = buttonIndex;
        if (!vetoed(MaximizeButtonRoutine, {window, 0})) Restore();
    } else if (tooltip == kTitleButtonSkin) {
        if (SkinButtonRoutine) {
            const EventRoutine routine = SkinButtonRoutine;
            routine({window});
        }
    } else if (tooltip == kTitleButtonMenu) {
        if (MenuButtonRoutine) {
            const EventRoutine routine = MenuButtonRoutine;
            routine({window});
        }
    }
    return 1;
}

void LayeredWindow::OnShowWindow(HWND window, WPARAM shown, LPARAM) {
    // The controls that lie directly on the window hear of it; a control hidden by its own
    // setting is told again on hide and not shown on show. Entries are looked up afresh, as a
    // control's handler may change the table.
    for (int id = 1;; ++id) {
        const LayeredWindowRecord* record = WindowRecordOf(window);
        const ControlRecord* entry = record ? record->Control(id) : nullptr;
        if (!entry) break;
        if (entry->ContainerId != 0) continue;
        if (shown == 0) {
            SendControlMessage(entry->ControlId, window, WM_SHOWWINDOW, 0, entry->HiddenBySelf ? 0 : kShowFromContainer);
        } else if (!entry->HiddenBySelf) {
            SendControlMessage(entry->ControlId, window, WM_SHOWWINDOW, 1, 0);
        }
    }

    if (shown == 0) {
        for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
             child = FindWindowExA(window, child, nullptr, nullptr)) {
            if (GetPropInt(child, kPropEmbeddedChild) == 1) ShowWindow(child, SW_HIDE);
        }
        // A hidden window keeps no picture.
        PictureDC.Reset();
        SetPropValue(window, kPropPictureDC, 0);
        return;
    }

    if (IsEmbeddedChild == 1) {
        // An embedded child shows its own embedded children again, except those the program hid.
        for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
             child = FindWindowExA(window, child, nullptr, nullptr)) {
            if (GetPropInt(child, kPropEmbeddedChild) == 1 && GetPropInt(child, kPropHiddenByProgram) == 0) {
                ShowWindow(child, SW_SHOWNA);
            }
        }
    }
    if (IsEmbeddedChild == 1 && FirstPaintPending == 1) {
        // An embedded child completes its first show here.
        FirstPaintPending = 0;
        SetPropValue(WindowHandle, kPropFirstShown, 1);
        Repaint(0, 1);
    } else if (FirstPaintPending != 1) {
        Repaint(0, 0);
    }
    // A window still to have its first paint renders its picture there, frame and caption
    // included: rendered here as well, it would be rendered twice.
    RepaintPending = 1;
    if (GetPropInt(window, kPropLayered) == 1) PostMessageA(window, WM_PAINT, 0, 0);
}

}  // namespace toolkit
