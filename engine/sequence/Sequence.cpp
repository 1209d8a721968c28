/*
 * Connects co_await inside a sequence to the run that drives it. Each wait becomes a SequenceWait,
 * handed to the run with the coroutine that asked, so the run later resumes exactly there. A
 * nested sequence borrows its parent's run, and control passes directly into it and back out at
 * its end.
 */
#include "engine/sequence/Sequence.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

#include "engine/sequence/SequenceRun.h"

namespace engine {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        reset();
        coroutine_ = std::exchange(other.coroutine_, {});
    }
    return *this;
}

void Sequence::reset() {
    if (coroutine_)
        std::exchange(coroutine_, {}).destroy();
}

bool SequenceWaitAwaiter::await_ready() const {
    // Only a condition that already holds skips the suspension; a wait of 0 s still suspends.
    return wait.kind == SequenceWait::Kind::Until && wait.condition();
}

void SequenceWaitAwaiter::await_suspend(SequenceCoroutine waiting) {
    waiting.promise().run->suspend(std::move(wait), waiting);
}

coro::coroutine_handle<> SequenceNestedAwaiter::await_suspend(SequenceCoroutine parent) {
    SequencePromise& promise = child.coroutine().promise();
    // Set before the child's first step, because its waits and failures go through this pointer.
    promise.run = parent.promise().run;
    promise.continuation = parent;
    return child.coroutine();
}

coro::coroutine_handle<> SequenceFinalAwaiter::await_suspend(SequenceCoroutine finished) noexcept {
    const SequencePromise& promise = finished.promise();
    // A nested sequence that failed or was stopped must not let its parent go on; control returns
    // to SequenceRun::resume(), which then ends the whole chain.
    if (promise.continuation && !promise.run->stopping())
        return promise.continuation;
    return coro::noop_coroutine();
}

void SequencePromise::unhandled_exception() const noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        run->fail(e.what());
    } catch (...) {
        run->fail("an unknown exception");
    }
}

SequenceWaitAwaiter SequencePromise::await_transform(NextFrameWait) const {
    return {SequenceWait{SequenceWait::Kind::NextFrame, 0, {}}};
}

SequenceWaitAwaiter SequencePromise::await_transform(SecondsWait wait) const {
    // Written as a negation so that NaN is caught along with negative values.
    if (!(wait.seconds >= 0)) {
        Log::warning("a sequence of " + run->ownerName() + " waits " +
                     std::to_string(wait.seconds) + " s; it waits for the next frame");
        wait.seconds = 0;
    }
    const auto kind =
        wait.unscaled ? SequenceWait::Kind::UnscaledSeconds : SequenceWait::Kind::ScaledSeconds;
    return {SequenceWait{kind, wait.seconds, {}}};
}

SequenceWaitAwaiter SequencePromise::await_transform(EndOfFrameWait) const {
    return {SequenceWait{SequenceWait::Kind::EndOfFrame, 0, {}}};
}

// A wait without a condition could never end; it is taken as already over.
SequenceWaitAwaiter SequencePromise::await_transform(UntilWait wait) const {
    if (!wait.condition)
        wait.condition = [] { return true; };
    return {SequenceWait{SequenceWait::Kind::Until, 0, std::move(wait.condition)}};
}

}  // namespace engine
