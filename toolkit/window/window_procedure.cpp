// LayeredWindow::HandleMessage: the window procedure of every toolkit window, reached through the
// window routine of its record (WindowProcedure: the class procedure of a created window, the
// installed procedure of a taken-over one) and, for the toolkit's in-process messages, through
// SendWindowMessage.
//
// Every message goes through the same steps:
// 1. the message hook, when it is set to run before the window's own handling;
// 2. a double click in the caption band maximises or restores the window (then goes on);
// 3. HasWindowCursorMessage answers at once; RedrawWindowMessage redraws the window and goes on;
// 4. the message's own handler: the private window messages below, keys and focus (this file),
//    mouse input (window_mouse_routing.cpp), geometry, painting and life cycle
//    (window_life_cycle.cpp). A handler may end the message with its own answer;
// 5. the message hook, when it is set to run after the window's own handling;
// 6. default processing: the replaced procedure of a taken-over window, DefWindowProcA for a
//    window of the toolkit's class.
//
// Values that arrive in Windows messages are checked before use: control IDs must name an entry
// of the control table; messages that carry or hand out addresses are served only in-process.
#include "toolkit/controls/base/control_kind.h"
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {
namespace {

// The toolkit's in-process messages are numbered above the 16-bit range of Windows messages.
constexpr UINT kLastWindowsMessage = 0xFFFF;

// Windows sends the messages of a window's creation and destruction from the window's own thread,
// inside CreateWindowEx and DestroyWindow. The same messages sent by another thread or process
// create or destroy nothing: they would release the record or the controls of a live window.
bool IsForeignLifeCycleMessage(UINT message) {
    switch (message) {
        case WM_NCCREATE:
        case WM_CREATE:
        case WM_DESTROY:
        case WM_NCDESTROY:
            return (InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_NOTIFY | ISMEX_CALLBACK)) != 0;
        default:
            return false;
    }
}

}  // namespace

std::intptr_t LayeredWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message > kLastWindowsMessage) return DefaultProcessing(window, message, wParam, lParam);
    if (IsForeignLifeCycleMessage(message)) return 0;
    return HandleMessage(window, message, wParam, lParam);
}

std::intptr_t LayeredWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (MessageHookMode == 0) CallMessageHook(window, message, wParam, lParam);
    if (message == WM_LBUTTONDBLCLK) OnCaptionDoubleClick(lParam);
    if (message == kHasWindowCursorMessage) return WindowCursor ? 1 : 0;
    if (message == kRedrawWindowMessage) RedrawAll();
    if (const std::optional<std::intptr_t> answer = RunMessageHandler(window, message, wParam, lParam)) {
        return *answer;
    }
    if (MessageHookMode == 1) CallMessageHook(window, message, wParam, lParam);
    return DefaultProcessing(window, message, wParam, lParam);
}

void LayeredWindow::SetMessageHook(EventRoutine routine, int mode) {
    MessageHookRoutine = std::move(routine);
    MessageHookMode = mode;
}

void LayeredWindow::CallMessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!MessageHookRoutine) return;
    // A copy: the hook may replace itself.
    const EventRoutine hook = MessageHookRoutine;
    hook({ToArg(window), HotControl, static_cast<std::intptr_t>(message), static_cast<std::intptr_t>(wParam),
          static_cast<std::intptr_t>(lParam)});
}

std::optional<std::intptr_t> LayeredWindow::RunMessageHandler(HWND window, UINT message, WPARAM wParam,
                                                               LPARAM lParam) {
    if (std::optional<std::intptr_t> answer = HandlePrivateMessage(window, message, wParam, lParam)) return answer;
    if (std::optional<std::intptr_t> answer = HandleKeyMessage(window, message, wParam, lParam)) return answer;
    if (std::optional<std::intptr_t> answer = HandleMouseMessage(window, message, wParam, lParam)) return answer;
    return HandleLifeCycleMessage(window, message, wParam, lParam);
}

std::optional<int> LayeredWindow::ControlIdFromMessage(WPARAM wParam, bool allowNone) const {
    const LayeredWindowRecord* record = WindowRecordOf(WindowHandle);
    const WPARAM count = record ? static_cast<WPARAM>(record->ControlCount()) : 0;
    if (wParam == 0 && allowNone) return 0;
    if (wParam < 1 || wParam > count) return std::nullopt;
    return static_cast<int>(wParam);
}

std::vector<int> LayeredWindow::ListControlIds() const {
    std::vector<int> ids;
    if (const LayeredWindowRecord* record = WindowRecordOf(WindowHandle)) {
        for (const ControlRecord& entry : record->ControlRecords) ids.push_back(entry.Free ? 0 : entry.ControlId);
    }
    return ids;
}

std::optional<std::intptr_t> LayeredWindow::HandlePrivateMessage(HWND, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case kSetFocusControlMessage: {
            const std::optional<int> id = ControlIdFromMessage(wParam, false);
            return id && SetFocusControl(*id) != 0 ? 1 : 0;
        }
        case kGetBackColorWindowMessage:
            return BackColor;
        case kGetBackAlphaWindowMessage:
            return BackAlpha;
        case kGetFocusControlMessage:
            return GetFocusControl();
        case kRequestRepaintMessage:
            RepaintPending = 1;
            return 0;
        case kGetHotControlMessage:
            return HotControl;
        case kGetFocusIndexMessage:
            return FocusedControl;
        case kSetFocusIndexMessage:
            // Moves the mark only, without telling the controls.
            if (const std::optional<int> id = ControlIdFromMessage(wParam, true)) FocusedControl = *id;
            return std::nullopt;
        case kSetHotControlMessage:
            if (const std::optional<int> id = ControlIdFromMessage(wParam, true)) HotControl = *id;
            return std::nullopt;
        case kListControlIdsMessage: {
            const std::vector<int> ids = ListControlIds();
            return reinterpret_cast<std::intptr_t>(IntArrayToGlobal(ids));
        }
        case kGetUserTextMessage:
            return reinterpret_cast<std::intptr_t>(UserText.c_str());
        case kSetUserTextMessage:
            UserText = TextFromAddress(static_cast<std::intptr_t>(wParam));
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::optional<std::intptr_t> LayeredWindow::HandleKeyMessage(HWND window, UINT message, WPARAM wParam,
                                                              LPARAM lParam) {
    const auto toFocused = [&](UINT forwarded, WPARAM w, LPARAM l) -> std::intptr_t {
        return FocusedControl > 0 ? SendControlMessage(FocusedControl, window, forwarded, w, l) : -1;
    };
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            KeyDownSeen = 1;
            if (const EventRoutine routine = GetEventHandler(kEventKeyDown)) {
                if (routine({ToArg(window), static_cast<std::intptr_t>(wParam), ModifierBits()}) == 0) return 0;
            }
            if (toFocused(message, wParam, lParam) == 0) return 0;
            return std::nullopt;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            if (const EventRoutine routine = GetEventHandler(kEventKeyUp)) {
                const int bits = ModifierBits();
                // A key-up whose key-down went to another window fires nothing.
                if (KeyDownSeen == 1) {
                    KeyDownSeen = 0;
                    if (routine({ToArg(window), static_cast<std::intptr_t>(wParam), bits}) == 0) return 0;
                }
            }
            if (wParam == VK_TAB) TabToNextControl();
            // Read after the Tab walk: the newly focused control gets the Tab's release.
            if (toFocused(message, wParam, lParam) == 0) return 0;
            return std::nullopt;
        }
        case WM_CHAR:
        case WM_IME_COMPOSITION:
        case WM_HOTKEY:
        case WM_SETCURSOR:
        case WM_KILLFOCUS:
            toFocused(message, wParam, lParam);
            return std::nullopt;
        case WM_SETFOCUS:
            SetForegroundWindow(window);
            toFocused(message, wParam, lParam);
            return std::nullopt;
        case WM_IME_CHAR:
            // Without a focused control, default processing turns it into WM_CHAR messages.
            if (FocusedControl <= 0) return std::nullopt;
            toFocused(message, wParam, lParam);
            return 1;
        case WM_ACTIVATE:
            OnActivate(window, wParam, lParam);
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

void LayeredWindow::OnActivate(HWND window, WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        if (FocusedControl > 0) SendControlMessage(FocusedControl, window, WM_KILLFOCUS, wParam, lParam);
        if (const EventRoutine routine = GetEventHandler(kEventDeactivated)) routine({ToArg(window)});
        return;
    }
    if (FocusedControl > 0) {
        SetFocus(window);
        SendControlMessage(FocusedControl, window, WM_SETFOCUS, wParam, lParam);
    }
    if (const EventRoutine routine = GetEventHandler(kEventActivated)) routine({ToArg(window)});
}

int LayeredWindow::SetFocusControl(int controlId) {
    LayeredWindowRecord* record = WindowRecordOf(WindowHandle);
    if (!record) return 0;
    const ControlRecord* entry = record->Control(controlId);
    // A hidden control takes no focus: typed text would go to a box nobody sees. The control's own
    // disabled flag is not looked at, only its container's: a disabled control given the focus
    // holds it.
    if (!entry || entry->Free || !entry->TabStop || !entry->Shown) return 0;
    if (entry->ContainerId > 0) {
        const ControlRecord* container = record->Control(entry->ContainerId);
        if (container && container->Disabled) return 0;
    }
    // A native child window that holds the keyboard gives it back to the window.
    if (HWND focus = GetFocus(); focus && focus != WindowHandle && GetParent(focus) == WindowHandle) {
        SetFocus(WindowHandle);
    }
    const int old = FocusedControl;
    FocusedControl = controlId;
    if (old > 0 && old != controlId) SendControlMessage(old, WindowHandle, WM_KILLFOCUS, 0, 0);
    SendControlMessage(controlId, WindowHandle, WM_SETFOCUS, 0, 0);
    return 1;
}

void LayeredWindow::TabToNextControl() {
    const LayeredWindowRecord* record = WindowRecordOf(WindowHandle);
    if (!record) return;
    if (const ControlRecord* focused = record->Control(FocusedControl); focused && focused->Kind == kKindTabOrderEnd) {
        return;
    }
    const auto containerDisabled = [record](const ControlRecord& entry) {
        if (entry.ContainerId <= 0) return false;
        const ControlRecord* container = record->Control(entry.ContainerId);
        return container && container->Disabled;
    };
    int first = 0;
    for (const ControlRecord& entry : record->ControlRecords) {
        if (!entry.TabStop || entry.Disabled || !entry.Shown || entry.Free) continue;
        if (first == 0) first = entry.ControlId;
        if (entry.ControlId > FocusedControl) {
            if (containerDisabled(entry)) continue;
            SetFocusControl(entry.ControlId);
            return;
        }
    }
    // Wrap to the first; SetFocusControl refuses it when its container is disabled.
    if (first > 0) SetFocusControl(first);
}

}  // namespace toolkit
