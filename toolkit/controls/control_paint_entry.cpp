// The control's present, which the control surfaces of the window painting fill in: until then a
// control's surface reaches the screen only with its window's own painting.
#include "toolkit/controls/layered_control.h"

namespace toolkit {

void LayeredControl::Present() {}

}  // namespace toolkit
