// Waiting on the user-interface thread without stopping it: the keyboard hook, timers, posted
// messages and paints keep running while an animation or a wait holds the caller.
//
// PumpingWait waits in MsgWaitForMultipleObjectsEx and hands every posted message (timers and
// hotkeys included), paint message and sent message that arrives meanwhile to the dispatcher.
// Keyboard and mouse input stays in the queue for the caller's own message loop, so no input
// reaches a window while it is animated. A WM_QUIT is posted again for the outer loop and ends
// the wait at once.
#pragma once

#include <windows.h>

#include <functional>

namespace toolkit {

// Hands one message to its window or timer routine; DispatchMessageA when empty.
using MessageDispatcher = std::function<void(const MSG&)>;

// Waits at least the given time while dispatching. False when a WM_QUIT arrived (it is posted again).
bool PumpingWait(DWORD milliseconds, const MessageDispatcher& dispatch = {});

}  // namespace toolkit
