/*
 * Wraps a plain routine address as an EventRoutine; address 0 gives the empty routine.
 */
#include "toolkit/window/event_routine.h"

namespace toolkit {

EventRoutine EventRoutine::FromAddress(std::uintptr_t routine) {
    if (routine == 0) return {};
    return EventRoutine([routine](EventArgsView args) { return drawing::CallWithArguments(routine, args); });
}

}  // namespace toolkit
