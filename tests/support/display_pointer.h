// The display's own pointer, moved with xdotool for tests that need real pointer input.
#pragma once

#include <windows.h>

#include <string>

#include "tests/support/gui_support.h"
#include "tests/support/test_support.h"

namespace sbtest {

// Puts the pointer on a screen point and waits until the program sees it there; false when it
// cannot be moved or does not arrive in time.
inline bool MovePointerTo(int x, int y, DWORD timeoutMs = 3000) {
    if (!StartHostProgram("/usr/bin/xdotool mousemove " + std::to_string(x) + " " + std::to_string(y))) return false;
    return PumpMessagesUntil(
        [&] {
            POINT at{};
            GetCursorPos(&at);
            return at.x == x && at.y == y;
        },
        timeoutMs);
}

// Parks the pointer away from where a test's windows stand (the screen's corner) and waits until
// it is there: a park still on its way when the next case moves the pointer would land in the
// middle of that case (the host program starts late on a busy machine).
inline void ParkPointer() { MovePointerTo(5, 5); }

}  // namespace sbtest
