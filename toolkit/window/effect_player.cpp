/*
 * Drives an effect plan frame by frame through a presenter and a pacer; once Begin succeeds, End
 * is called whether or not every frame was shown.
 */
#include "toolkit/window/effect_player.h"

namespace toolkit {

void PumpingPacer::Wait(unsigned milliseconds) {
    if (quitSeen_) return;
    if (!PumpingWait(milliseconds, dispatch_)) quitSeen_ = true;
}

bool PlayEffect(const EffectPlan& plan, EffectPresenter& presenter, FramePacer& pacer) {
    if (plan.frames.empty() || !presenter.Begin(plan)) return false;
    bool complete = true;
    for (const EffectFrame& frame : plan.frames) {
        if (frame.IsPresented() && !presenter.Present(plan, frame)) {
            complete = false;
            break;
        }
        // The pause runs even for a skipped frame, so the effect keeps its full length.
        pacer.Wait(frame.delayMs);
    }
    presenter.End(plan);
    return complete;
}

}  // namespace toolkit
