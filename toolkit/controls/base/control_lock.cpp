/*
 * Tries and leaves a control's optional critical section without waiting; a null lock counts as
 * taken.
 */
#include "toolkit/controls/base/control_lock.h"

namespace toolkit {

int TryLockControl(CRITICAL_SECTION* lock) {
    if (lock == nullptr) return 1;
    return TryEnterCriticalSection(lock) ? 1 : 0;
}

void UnlockControl(CRITICAL_SECTION* lock) {
    if (lock != nullptr) LeaveCriticalSection(lock);
}

}  // namespace toolkit
