#include "engine/sequence/SequenceSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

bool SequenceHandle::running() const {
    const auto run = run_.lock();
    return run && !run->finished();
}

void SequenceHandle::stop() const {
    if (const auto run = run_.lock())
        run->stop();
}

SequenceHandle SequenceSystem::start(Component& owner, Sequence sequence) {
    if (!sequence.valid() || sequence.done()) {
        Log::error("a sequence of " + owner.type().name + " was started empty or twice");
        return {};
    }
    if (!owner.isActiveAndEnabled()) {
        Log::warning("a sequence of " + owner.type().name +
                     " cannot start: the component is disabled or its node inactive");
        return {};
    }
    auto run = std::make_shared<SequenceRun>(world_, endOfFramePasses_, owner, std::move(sequence));
    runs_.push_back(run);
    run->start();
    return SequenceHandle(run);
}

void SequenceSystem::stopAll(const Component& owner) {
    // Stopping destroys coroutine frames, whose destructors may start or stop sequences.
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const std::shared_ptr<SequenceRun> run = runs_[i];
        if (run->owner() == &owner)
            run->stop();
    }
}

void SequenceSystem::runPhase(FramePhase phase, const FrameTime& time) {
    if (phase == FramePhase::Sequences) {
        resumeSequencesPhase(time);
    } else if (phase == FramePhase::EndOfFrame) {
        resumeEndOfFrame();
    }
    compact();
}

// Steps may start sequences while this runs: those have just run their first step and wait
// at least until the next frame, so stepping them by index here is harmless.
void SequenceSystem::resumeSequencesPhase(const FrameTime& time) {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const std::shared_ptr<SequenceRun> run = runs_[i];
        if (run->finished())
            continue;
        if (!run->ownerStillRunning()) {
            run->stop();
        } else if (run->readyInSequencesPhase(time)) {
            run->resume();
        }
    }
}

// Only the sequences that asked before this pass began resume in it; one that asks again
// during it waits for the end of the next frame.
void SequenceSystem::resumeEndOfFrame() {
    const std::uint64_t pass = ++endOfFramePasses_;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const std::shared_ptr<SequenceRun> run = runs_[i];
        if (run->finished())
            continue;
        if (!run->ownerStillRunning()) {
            run->stop();
        } else if (run->readyAtEndOfFrame(pass)) {
            run->resume();
        }
    }
}

void SequenceSystem::compact() {
    std::erase_if(runs_, [](const std::shared_ptr<SequenceRun>& run) { return run->finished(); });
}

std::size_t SequenceSystem::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(runs_.begin(), runs_.end(),
                      [](const std::shared_ptr<SequenceRun>& run) { return !run->finished(); }));
}

std::size_t SequenceSystem::runningCount(const Component& owner) const {
    return static_cast<std::size_t>(std::count_if(
        runs_.begin(), runs_.end(), [&owner](const std::shared_ptr<SequenceRun>& run) {
            return !run->finished() && run->owner() == &owner;
        }));
}

SequenceHandle startSequence(Component& owner, Sequence sequence) {
    World* world = owner.world();
    if (!world) {
        Log::error("a sequence of " + owner.type().name + " cannot start: no node");
        return {};
    }
    return world->system<SequenceSystem>().start(owner, std::move(sequence));
}

void stopSequences(Component& owner) {
    if (World* world = owner.world()) {
        if (auto* system = world->findSystem<SequenceSystem>())
            system->stopAll(owner);
    }
}

}  // namespace engine
