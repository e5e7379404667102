// A control's position and size. The control sends its changes to itself as window messages, so
// that its class's handler and the default processing see every one.
#include "toolkit/controls/layered_control.h"
#include "toolkit/window/message_delivery.h"
#include "toolkit/window/private_messages.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

// Sends the control a WM_MOVE whose lParam is the address of its rectangle relative to its
// container with the new left or top in it. The rectangle stays valid until the next move of the
// same kind (one per property, as the message's readers expect).
void SendMove(LayeredControl& control, RECT& rect, int left, int top) {
    rect = RECT{left, top, left + control.LayeredObject::Width(), top + control.LayeredObject::Height()};
    SendControlMessage(control.GetControlId(), control.GetHostWindow(), WM_MOVE, 1, reinterpret_cast<LPARAM>(&rect));
}

// After a size change: the control's picture is recomposed where it lies.
void RepaintAfterResize(const LayeredControl& control) {
    const HWND host = control.GetHostWindow();
    if (control.GetContainer() < 1) {
        SendWindowMessage(host, kRequestRepaintMessage, 0, 0);
        SendMessageA(host, WM_PAINT, 0, 5);
    } else {
        SendControlMessage(control.GetContainer(), host, kRepaintChildMessage, 0, 0);
    }
}

LPARAM SizeParameter(int width, int height) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(height) << 16) | (static_cast<std::uint32_t>(width) & 0xFFFF));
}

}  // namespace

int LayeredControl::Left(std::optional<int> value) {
    if (GetControlId() == 0) return 0;
    if (value) {
        static RECT moved;
        SendMove(*this, moved, *value, LayeredObject::Top());
    }
    return LayeredObject::Left();
}

int LayeredControl::Top(std::optional<int> value) {
    if (GetControlId() == 0) return 0;
    if (value) {
        static RECT moved;
        SendMove(*this, moved, LayeredObject::Left(), *value);
    }
    return LayeredObject::Top();
}

int LayeredControl::Width(std::optional<int> value) {
    if (GetControlId() == 0) return 0;
    if (value && *value != LayeredObject::Width()) {
        LayeredObject::Width(*value);
        if (ControlRecord* entry = ControlEntry(GetHostWindow(), GetControlId()); entry && entry->Control == this) {
            entry->Rect.right = entry->Rect.left + *value;
        }
        SendControlMessage(GetControlId(), GetHostWindow(), WM_SIZE, 1, SizeParameter(*value, LayeredObject::Height()));
        RepaintAfterResize(*this);
    }
    return LayeredObject::Width();
}

int LayeredControl::Height(std::optional<int> value) {
    if (GetControlId() == 0) return 0;
    if (value && *value != LayeredObject::Height()) {
        LayeredObject::Height(*value);
        if (ControlRecord* entry = ControlEntry(GetHostWindow(), GetControlId()); entry && entry->Control == this) {
            entry->Rect.bottom = entry->Rect.top + *value;
        }
        SendControlMessage(GetControlId(), GetHostWindow(), WM_SIZE, 1, SizeParameter(LayeredObject::Width(), *value));
        RepaintAfterResize(*this);
    }
    return LayeredObject::Height();
}

}  // namespace toolkit
