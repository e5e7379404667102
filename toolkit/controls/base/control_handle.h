// ControlHandle: what the application holds for a control. A handle designates one control object
// (or none) without owning it; several handles may designate the same object. The object must
// outlive the use of every handle that designates it.
#pragma once

#include <windows.h>

#include "toolkit/controls/base/layered_control.h"

namespace toolkit {

class ControlHandle {
public:
    ControlHandle() = default;
    explicit ControlHandle(LayeredControl* control) : control_(control) {}

    LayeredControl* Get() const { return control_; }
    LayeredControl* operator->() const { return control_; }
    explicit operator bool() const { return control_ != nullptr; }

    // The handle designates the control entered under id in the window's control table (the
    // object itself, no copy). Answers the control designated so far (null when none was). A
    // window that is no toolkit window, or an id that names no control entered in its table,
    // changes nothing and answers null.
    LayeredControl* AttachById(HWND window, int id);
    // The handle designates control; false, and nothing changes, for null.
    bool Assign(LayeredControl* control);

private:
    LayeredControl* control_ = nullptr;
};

}  // namespace toolkit
