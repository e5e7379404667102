// The control's operations handed out as plain routine addresses: the routines its window's
// callers look up (message, timers, notify, redraw) and the class's own operations by number.
#include "toolkit/controls/base/layered_control.h"
#include "toolkit/window/window_list.h"

namespace toolkit {

// The thunk for a kind is built on first use and cached in RecordRoutines; the answer is 0 for a
// kind out of range, or when the window list's entry for this control is missing, free or held by
// another object.
std::uintptr_t LayeredControl::LookupRecordRoutine(RecordRoutineKind kind) {
    if (kind >= kRecordRoutineCount) return 0;
    const ControlRecord* entry = ControlEntry(GetHostWindow(), GetControlId());
    if (!entry || entry->Free || entry->Control != this) return 0;
    MethodThunk& routine = RecordRoutines[kind];
    if (!routine) {
        switch (kind) {
            case kMessageRoutine: routine = MethodThunk(this, &LayeredObject::HandleMessage); break;
            case kTimerRoutine: routine = MethodThunk(this, &LayeredObject::OnTimer); break;
            case kAnimationTimerRoutine: routine = MethodThunk(this, &LayeredObject::OnAnimationTimer); break;
            case kNotifyRoutine: routine = MethodThunk(this, &LayeredObject::Notify); break;
            case kRedrawRoutine: routine = MethodThunk(this, &LayeredControl::RedrawRoutine); break;
            case kRecordRoutineCount: break;
        }
    }
    return routine.Address();
}

std::uintptr_t LayeredControl::GetMethodThunk(int n, int argumentCount) {
    // The thunk comes from CachedMethodThunk with ThunkCache, which builds through
    // MakeOwnMethodThunk; the base version of that returns an empty thunk.
    return CachedMethodThunk(ThunkCache, n, [&] { return MakeOwnMethodThunk(n, argumentCount); });
}

MethodThunk LayeredControl::MakeOwnMethodThunk(int, int) {
    return {};
}

void LayeredControl::ReleaseRoutines() {
    // Empties the numbered-thunk cache and releases each record routine thunk.
    ThunkCache.clear();
    for (MethodThunk& routine : RecordRoutines) routine.Release();
}

}  // namespace toolkit
