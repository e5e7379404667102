// Thread timers of the toolkit's objects (SetTimer with no window). Every such timer has the same
// timer routine, which finds the object that owns the tick's timer ID in one map and calls its
// OnTimer (a plain timer) or OnAnimationTimer (the fade timer of a control). The ticks come
// through any message loop of the thread, modal loops included. A tick for an ID that nobody owns
// any more kills its timer. User-interface thread only.
#pragma once

#include <windows.h>

#include <cstddef>

namespace toolkit {

class LayeredObject;

enum class ThreadTimerKind { Plain, Animation };

// Starts a thread timer for target; its ID, 0 when Windows refuses one.
UINT_PTR StartThreadTimer(LayeredObject& target, UINT period, ThreadTimerKind kind);
// Kills the timer and forgets it; KillTimer's result.
BOOL StopThreadTimer(UINT_PTR timerId);
// Kills every timer of target (its plain and its animation timers).
void StopThreadTimersOf(const LayeredObject& target);
// The owner of a timer ID; null when none.
LayeredObject* ThreadTimerOwner(UINT_PTR timerId);
// How many timers target owns.
std::size_t ThreadTimerCount(const LayeredObject& target);

}  // namespace toolkit
