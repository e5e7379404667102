/*
 * Keeps a thread-local chain of scopes with the innermost on top: DeferRedraw appends to the top
 * scope's list, a new scope first flushes the one it nests in, and a scope's end flushes its own
 * list before unlinking itself.
 */
#include "toolkit/window/deferred_redraw.h"

#include "toolkit/window/layered_object.h"
#include "toolkit/window/window_list.h"

namespace toolkit {
namespace {

// Each scope links to the one below it through outer_, so scopes must end in the reverse order
// they began.
thread_local DeferredRedrawScope* innermost = nullptr;

}  // namespace

DeferredRedrawScope::DeferredRedrawScope() : outer_(innermost) {
    if (outer_) outer_->Flush();
    innermost = this;
}

DeferredRedrawScope::~DeferredRedrawScope() {
    Flush();
    innermost = outer_;
}

void DeferredRedrawScope::Flush() {
    // A redraw may queue another (or begin a nested scope): the list is taken whole each round.
    while (!pending_.empty()) {
        std::vector<Pending> due;
        due.swap(pending_);
        for (const Pending& p : due) {
            ControlRecord* entry = ControlEntry(p.host, p.controlId);
            // Redraws only if the slot still holds the control that queued it; a freed slot, or a
            // different control now under the same ID, is skipped.
            if (entry && !entry->Free && entry->Control && entry->Control == p.control) {
                entry->Control->Redraw(p.reason, p.value1, p.value2);
            }
        }
    }
}

bool DeferRedraw(HWND host, int controlId, int reason, int value1, int value2) {
    if (!innermost) return false;
    const ControlRecord* entry = ControlEntry(host, controlId);
    if (!entry || entry->Free || !entry->Control) return false;
    const DeferredRedrawScope::Pending wanted{host, controlId, entry->Control, reason, value1, value2};
    for (const DeferredRedrawScope::Pending& p : innermost->pending_) {
        if (p.host == host && p.controlId == controlId && p.control == wanted.control && p.reason == reason &&
            p.value1 == value1 && p.value2 == value2) {
            return true;
        }
    }
    innermost->pending_.push_back(wanted);
    return true;
}

}  // namespace toolkit
