// LayeredWindow::HandleMessage: the window procedure of every toolkit window, reached through the
// window routine of its record (the class procedure of a created window, the installed procedure
// of a taken-over one) and through SendWindowMessage.
//
// Handled here: the life cycle of the window and its record (creation, the modal close, the
// destruction of its controls, the release on WM_NCDESTROY) and the paint protocol (a repaint
// asked for by RequestRepaintMessage, done by WM_PAINT). Every other message then goes on to default
// processing: DefWindowProcA for a window of the toolkit's class, the replaced procedure for a
// taken-over window.
#include "toolkit/window/layered_window.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"
#include "toolkit/window/window_properties.h"

namespace toolkit {

std::intptr_t LayeredWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate(window);
            if (CreatedRoutine) CreatedRoutine({ToArg(window)});
            break;
        case WM_CLOSE:
            if (OldWindowProc && ClassName.empty()) {
                SetPropValue(window, kPropOldProcedure, reinterpret_cast<std::intptr_t>(OldWindowProc));
            }
            ReenableOtherWindows();
            if (CloseRoutine) CloseRoutine({ToArg(window)});
            break;
        case WM_DESTROY: {
            if (const EventRoutine& destroyed = GetEventHandler(kEventDestroyed)) destroyed({ToArg(window)});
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
            break;
        }
        case WM_NCDESTROY:
            if (window == WindowHandle) OnNcDestroy();
            break;
        // The paint protocol: a repaint is asked for, then done by the next WM_PAINT.
        case kRequestRepaintMessage:
            RepaintPending = 1;
            return 1;
        case WM_PAINT:
            if (window != WindowHandle) break;
            HandlePaintMessage(lParam);
            return 0;
        default:
            break;
    }
    return DefaultProcessing(window, message, wParam, lParam);
}

}  // namespace toolkit
