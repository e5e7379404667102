// Redraws that wait until a mouse release has been handled, so that what the release starts (a
// sound, say) is not kept waiting behind a picture. While a DeferredRedrawScope lives on this
// thread, DeferRedraw queues a control's redraw; the scope's end runs what was queued, in order,
// each control looked up afresh (one that went meanwhile is skipped). A scope that begins inside
// another (a routine that pumps messages and handles another release) first runs what the outer
// one queued, so nothing waits on a nested loop.
#pragma once

#include <windows.h>

#include <vector>

namespace toolkit {

class DeferredRedrawScope {
public:
    DeferredRedrawScope();
    ~DeferredRedrawScope();
    DeferredRedrawScope(const DeferredRedrawScope&) = delete;
    DeferredRedrawScope& operator=(const DeferredRedrawScope&) = delete;

    // Runs the queued redraws now.
    void Flush();

private:
    friend bool DeferRedraw(HWND host, int controlId, int reason, int value1, int value2);
    struct Pending {
        HWND host;
        int controlId;
        const void* control;  // the control that asked: another in the same entry is skipped
        int reason;
        int value1;
        int value2;
    };
    DeferredRedrawScope* outer_;
    std::vector<Pending> pending_;
};

// Queues the redraw of control controlId of host (Redraw(reason, value1, value2)) in the innermost
// scope of this thread; false (nothing queued) when no scope runs or the ID names no control: the
// caller redraws at once. The same redraw queued twice runs once.
bool DeferRedraw(HWND host, int controlId, int reason, int value1 = 0, int value2 = 0);

}  // namespace toolkit
