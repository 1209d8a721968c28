#pragma once

#include <cstdint>
#include <string>
#include "engine/sequence/Coroutine.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/sequence/Sequence.h"

namespace engine {

class World;

// One started sequence: its coroutine, its owner and what it waits for. It ends when the
// coroutine returns, fails, is stopped, or its owner was disabled (its node deactivated
// counts) or destroyed since the start; ending destroys the coroutine frame.
class SequenceRun {
  public:
    // `endOfFramePasses` counts the EndOfFrame phases run so far.
    SequenceRun(World& world, const std::uint64_t& endOfFramePasses, Component& owner,
                Sequence sequence);
    SequenceRun(const SequenceRun&) = delete;
    SequenceRun& operator=(const SequenceRun&) = delete;

    bool finished() const { return finished_; }
    // Failed or stopped during its current step: it goes no further.
    bool stopping() const { return stopAfterStep_; }
    const Component* owner() const { return owner_.get(); }
    const std::string& ownerName() const { return ownerName_; }
    bool ownerStillRunning() const;
    const SequenceWait& wait() const { return wait_; }

    // Runs the first step.
    void start();
    // Whether the wait is over in this frame's Sequences phase; counts the frame's time.
    bool readyInSequencesPhase(const FrameTime& time);
    bool readyAtEndOfFrame(std::uint64_t pass) const;
    // Runs the next step, up to the next wait or the end.
    void resume();
    // Ends the run now, or right after its current step if it is running.
    void stop();

    // Called by the waits of a suspended coroutine.
    void suspend(SequenceWait wait, coro::coroutine_handle<> at);
    // Called when a step throws: the run ends after the step.
    void fail(const std::string& why);

  private:
    void end();

    World& world_;
    const std::uint64_t& endOfFramePasses_;
    Handle<Component> owner_;
    std::string ownerName_;
    std::uint32_t disableCountAtStart_;
    Sequence root_;
    coro::coroutine_handle<> resumeAt_;
    SequenceWait wait_;
    std::uint64_t waitFrame_ = 0;  // the frame the wait began in
    std::uint64_t endOfFramePass_ = 0;
    double waited_ = 0;
    bool stepping_ = false;
    bool stopAfterStep_ = false;
    bool finished_ = false;
};

}  // namespace engine
