#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace services {

// Where other threads leave work for the main thread. Shared, so a worker that finishes after
// the game has shut down drops its result instead of touching freed memory.
class Mailbox {
  public:
    void post(std::function<void()> task);
    std::vector<std::function<void()>> takeAll();

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

// Runs the outside services' callbacks on the game's main thread, at the start of each frame
// of the World, before the components' updates. Timers count unscaled time: a service keeps
// its own pace while the game is paused (time scale 0), as the real services do.
class ServicePump : public engine::FrameSystem {
  public:
    using TimerId = std::uint64_t;

    explicit ServicePump(engine::World& world);

    std::vector<engine::FramePhase> phases() const override;
    void runPhase(engine::FramePhase phase, const engine::FrameTime& time) override;

    // Main thread: runs the task in the next frame, never inside the call that asked for it,
    // as a real service answers later.
    void post(std::function<void()> task);
    // Main thread: runs the task in the first frame at least `seconds` from now.
    TimerId after(double seconds, std::function<void()> task);
    void cancel(TimerId id);
    bool pending(TimerId id) const;

    // For workers: a mailbox whose tasks run in the next frame.
    std::shared_ptr<Mailbox> mailbox() const { return mailbox_; }

    // Unscaled seconds the pump has seen pass.
    double now() const { return now_; }

  private:
    struct Timer {
        double due;
        std::function<void()> task;
    };

    void runDueTimers();

    std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
    std::vector<std::function<void()>> nextFrame_;
    std::map<TimerId, Timer> timers_;
    TimerId nextId_ = 1;
    double now_ = 0;
};

// Wraps the callbacks an object hands to the pump or to a worker so that they do nothing once
// the object is gone. Declare it as the object's last member: it dies first.
class Lifeline {
  public:
    template <class F>
    auto wrap(F f) const {
        return [alive = std::weak_ptr<char>(token_), f = std::move(f)](auto&&... args) {
            if (alive.lock())
                f(std::forward<decltype(args)>(args)...);
        };
    }

  private:
    std::shared_ptr<char> token_ = std::make_shared<char>('\0');
};

// The pump of a World, made on first use.
ServicePump& pumpOf(engine::World& world);

}  // namespace services
