/*
 * Drives one sequence from wait to wait. resume() runs the stored coroutine until it registers a
 * new wait through suspend() or leaves none, and the readiness checks decide when the next step
 * comes. Ending is put off while a step is executing.
 */
#include "engine/sequence/SequenceRun.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TimeTolerance.h"

namespace engine {

SequenceRun::SequenceRun(World& world, const std::uint64_t& endOfFramePasses, Component& owner,
                         Sequence sequence)
    : world_(world),
      endOfFramePasses_(endOfFramePasses),
      owner_(&owner),
      ownerName_(owner.type().name),
      disableCountAtStart_(owner.disableCount()),
      root_(std::move(sequence)) {
    root_.coroutine().promise().run = this;
}

bool SequenceRun::ownerStillRunning() const {
    const Component* owner = owner_.get();
    return owner && owner->isActiveAndEnabled() && owner->disableCount() == disableCountAtStart_;
}

void SequenceRun::start() {
    resumeAt_ = root_.coroutine();
    resume();
}

bool SequenceRun::readyInSequencesPhase(const FrameTime& time) {
    // A wait begun in frame 10 is first looked at in frame 11, so the dt of frame 10 is not
    // counted.
    if (time.frame <= waitFrame_)
        return false;
    switch (wait_.kind) {
        case SequenceWait::Kind::NextFrame:
            return true;
        case SequenceWait::Kind::ScaledSeconds:
            waited_ += time.dt;
            return timeReached(waited_, wait_.seconds);
        case SequenceWait::Kind::UnscaledSeconds:
            waited_ += time.unscaledDt;
            return timeReached(waited_, wait_.seconds);
        case SequenceWait::Kind::Until:
            return wait_.condition();
        case SequenceWait::Kind::EndOfFrame:
        case SequenceWait::Kind::None:
            return false;
    }
    return false;
}

bool SequenceRun::readyAtEndOfFrame(std::uint64_t pass) const {
    // A wait asked for during pass 5 records 5 and fails 5 < 5, so it resumes in pass 6.
    return wait_.kind == SequenceWait::Kind::EndOfFrame && endOfFramePass_ < pass;
}

void SequenceRun::resume() {
    if (finished_ || !resumeAt_)
        return;
    // Emptied before the step, so a handle found here afterwards can only come from a new
    // suspend(); none means nothing is left to resume.
    coro::coroutine_handle<> at = std::exchange(resumeAt_, {});
    wait_ = SequenceWait{};
    stepping_ = true;
    at.resume();
    stepping_ = false;
    // A step that disabled its own owner, or stopped its own sequences, ends here too.
    if (root_.done() || stopAfterStep_ || !resumeAt_ || !ownerStillRunning())
        end();
}

void SequenceRun::stop() {
    // A coroutine frame must not be destroyed while it is executing; resume() ends the run once
    // the step returns.
    if (stepping_) {
        stopAfterStep_ = true;
        return;
    }
    end();
}

void SequenceRun::suspend(SequenceWait wait, coro::coroutine_handle<> at) {
    wait_ = std::move(wait);
    resumeAt_ = at;
    waitFrame_ = world_.time().frame;
    endOfFramePass_ = endOfFramePasses_;
    waited_ = 0;
}

void SequenceRun::fail(const std::string& why) {
    Log::error("a sequence of " + ownerName_ + " stopped: " + why);
    stopAfterStep_ = true;
}

// Marked finished first: destructors inside the frame may reach back into the sequences.
void SequenceRun::end() {
    if (finished_)
        return;
    finished_ = true;
    resumeAt_ = {};
    wait_ = SequenceWait{};
    // A nested sequence is held by an awaiter inside its parent's frame, so destroying the root's
    // frame destroys the whole chain.
    root_.reset();
}

}  // namespace engine
