#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceRun.h"

namespace engine {

// A started sequence, as its starter may keep it. Safe to use after the sequence ended.
class SequenceHandle {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceRun> run) : run_(std::move(run)) {}

    bool running() const;
    // Ends the sequence: no further step runs and its coroutine frame is destroyed (at once,
    // or, when it stops itself, as soon as its current step returns).
    void stop() const;

  private:
    std::weak_ptr<SequenceRun> run_;
};

// Runs the timed sequences of the world's components. A sequence runs its first step at
// once when started, then resumes in FramePhase::Sequences (or FramePhase::EndOfFrame after
// endOfFrame()). It stops for good, its coroutine frame destroyed, when its owner is disabled
// or destroyed or the owner's node is deactivated, even if the owner is enabled again.
class SequenceSystem final : public FrameSystem {
  public:
    explicit SequenceSystem(World& world) : world_(world) {}

    std::vector<FramePhase> phases() const override {
        return {FramePhase::Sequences, FramePhase::EndOfFrame};
    }
    void runPhase(FramePhase phase, const FrameTime& time) override;

    // An owner that is not active and enabled cannot start one: logged, and the sequence is
    // dropped without running.
    SequenceHandle start(Component& owner, Sequence sequence);
    void stopAll(const Component& owner);

    std::size_t runningCount() const;
    std::size_t runningCount(const Component& owner) const;

  private:
    void resumeSequencesPhase(const FrameTime& time);
    void resumeEndOfFrame();
    void compact();

    World& world_;
    std::vector<std::shared_ptr<SequenceRun>> runs_;
    std::uint64_t endOfFramePasses_ = 0;
};

// The usual way in, from inside a component: startSequence(*this, waitForDestroy());
SequenceHandle startSequence(Component& owner, Sequence sequence);
void stopSequences(Component& owner);

}  // namespace engine
