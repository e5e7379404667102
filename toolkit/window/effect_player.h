// The effect player: runs the frames of an effect plan through a presenter, pausing after each
// frame for the frame's delay through a pacer.
//
// The presenter draws and shows the frames (LayeredEffectPresenter pushes them to a layered
// window; tests record them). The pacer waits: PumpingPacer waits on the user-interface thread
// while it keeps handling the thread's messages (see pumping_wait.h); tests pass one that only
// notes the delays.
#pragma once

#include <utility>

#include "toolkit/window/pumping_wait.h"
#include "toolkit/window/window_effects.h"

namespace toolkit {

class EffectPresenter {
public:
    virtual ~EffectPresenter() = default;
    // Before the first frame. False when the effect cannot be shown at all: then nothing else is
    // called and nothing is left changed.
    virtual bool Begin(const EffectPlan& plan) = 0;
    // One frame whose screen rectangle is not empty. False when no further frame can be shown (the
    // window is gone): the player stops and calls End.
    virtual bool Present(const EffectPlan& plan, const EffectFrame& frame) = 0;
    // After the last frame, once for every Begin that succeeded.
    virtual void End(const EffectPlan& plan) = 0;
};

class FramePacer {
public:
    virtual ~FramePacer() = default;
    virtual void Wait(unsigned milliseconds) = 0;
};

// Waits with PumpingWait. Once the thread has been asked to quit, every later wait returns at once,
// so that an effect under way finishes without holding up the end of the program.
class PumpingPacer final : public FramePacer {
public:
    explicit PumpingPacer(MessageDispatcher dispatch = {}) : dispatch_(std::move(dispatch)) {}
    void Wait(unsigned milliseconds) override;
    bool QuitSeen() const { return quitSeen_; }

private:
    MessageDispatcher dispatch_;
    bool quitSeen_ = false;
};

// Plays the plan: frames with an empty screen rectangle are skipped, the pause after every frame
// is kept. True when every frame was played; false when the plan has no frames, the presenter
// could not begin (no pause is made then) or it stopped early.
bool PlayEffect(const EffectPlan& plan, EffectPresenter& presenter, FramePacer& pacer);

}  // namespace toolkit
