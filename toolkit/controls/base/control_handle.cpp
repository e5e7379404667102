/*
 * Points a ControlHandle at a control, either by looking it up in a window's control table by id
 * or by taking an object directly; the handle never owns the control.
 */
#include "toolkit/controls/base/control_handle.h"

#include "toolkit/window/window_list.h"

namespace toolkit {

LayeredControl* ControlHandle::AttachById(HWND window, int id) {
    const ControlRecord* entry = ControlEntry(window, id);
    if (!entry || entry->Free) return nullptr;
    auto* control = dynamic_cast<LayeredControl*>(entry->Control);
    if (!control) return nullptr;
    LayeredControl* previous = control_;
    control_ = control;
    return previous;
}

bool ControlHandle::Assign(LayeredControl* control) {
    if (!control) return false;
    control_ = control;
    return true;
}

}  // namespace toolkit
