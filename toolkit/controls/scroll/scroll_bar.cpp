/*
 * Looks up a control's container in the host window's control table.
 */
#include "toolkit/controls/scroll/scroll_bar.h"

#include "toolkit/window/window_list.h"

namespace toolkit {

int GetContainerControl(HWND host, int id) {
    const ControlRecord* entry = ControlEntry(host, id);
    return entry && !entry->Free ? entry->ContainerId : -1;
}

}  // namespace toolkit
