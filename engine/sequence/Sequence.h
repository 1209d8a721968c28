#pragma once

#include <utility>
#include "engine/sequence/Coroutine.h"

#include "engine/sequence/Wait.h"

namespace engine {

class SequencePromise;
class SequenceRun;
using SequenceCoroutine = coro::coroutine_handle<SequencePromise>;

// A timed sequence: a coroutine that a component runs over several frames.
//   engine::Sequence Coin::waitForDestroy() {
//       co_await engine::waitSeconds(15);
//       node()->destroy();
//   }
//   engine::startSequence(*this, waitForDestroy());
// It can co_await the waits of Wait.h and other sequences (co_await fadeIn(); runs fadeIn to
// its end inside this one). Nothing happens until it is started; a Sequence never started
// is simply dropped.
class Sequence {
  public:
    using promise_type = SequencePromise;

    Sequence() = default;
    explicit Sequence(SequenceCoroutine coroutine) : coroutine_(coroutine) {}
    Sequence(Sequence&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(coroutine_); }
    SequenceCoroutine coroutine() const { return coroutine_; }
    bool done() const { return coroutine_ && coroutine_.done(); }
    // Destroys the coroutine frame and everything in it.
    void reset();

  private:
    SequenceCoroutine coroutine_;
};

// Suspends a sequence on one of the waits and tells its runner what it waits for.
struct SequenceWaitAwaiter {
    SequenceWait wait;
    bool await_ready() const;
    void await_suspend(SequenceCoroutine waiting);
    void await_resume() const {}
};

// Runs a nested sequence to its end, then goes on.
struct SequenceNestedAwaiter {
    Sequence child;
    bool await_ready() const { return !child.valid(); }
    coro::coroutine_handle<> await_suspend(SequenceCoroutine parent);
    void await_resume() const {}
};

// Hands control back to the parent of a nested sequence, or to the runner.
struct SequenceFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    coro::coroutine_handle<> await_suspend(SequenceCoroutine finished) noexcept;
    void await_resume() const noexcept {}
};

class SequencePromise {
  public:
    SequenceRun* run = nullptr;             // set when started, or by the parent
    coro::coroutine_handle<> continuation;  // the parent of a nested sequence

    Sequence get_return_object() { return Sequence(SequenceCoroutine::from_promise(*this)); }
    coro::suspend_always initial_suspend() const noexcept { return {}; }
    SequenceFinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() const noexcept;

    // Only the engine's waits and other sequences can be awaited.
    SequenceWaitAwaiter await_transform(NextFrameWait) const;
    SequenceWaitAwaiter await_transform(SecondsWait wait) const;
    SequenceWaitAwaiter await_transform(EndOfFrameWait) const;
    SequenceWaitAwaiter await_transform(UntilWait wait) const;
    SequenceNestedAwaiter await_transform(Sequence&& child) const { return {std::move(child)}; }
};

}  // namespace engine
