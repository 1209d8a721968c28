#include "services/MainThread.h"

#include <algorithm>

namespace services {

void Mailbox::post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

std::vector<std::function<void()>> Mailbox::takeAll() {
    std::lock_guard lock(mutex_);
    return std::exchange(tasks_, {});
}

ServicePump::ServicePump(engine::World&) {}

std::vector<engine::FramePhase> ServicePump::phases() const {
    return {engine::FramePhase::Input};
}

void ServicePump::runPhase(engine::FramePhase, const engine::FrameTime& time) {
    now_ += time.unscaledDt;
    // Work posted while these run waits for the next frame, so a chain of callbacks advances
    // one step per frame like a real service's answers.
    std::vector<std::function<void()>> ready = std::exchange(nextFrame_, {});
    for (auto& task : mailbox_->takeAll())
        ready.push_back(std::move(task));
    for (auto& task : ready)
        task();
    runDueTimers();
}

void ServicePump::post(std::function<void()> task) {
    nextFrame_.push_back(std::move(task));
}

ServicePump::TimerId ServicePump::after(double seconds, std::function<void()> task) {
    const TimerId id = nextId_++;
    timers_.emplace(id, Timer{now_ + std::max(0.0, seconds), std::move(task)});
    return id;
}

void ServicePump::cancel(TimerId id) {
    timers_.erase(id);
}

bool ServicePump::pending(TimerId id) const {
    return timers_.contains(id);
}

void ServicePump::runDueTimers() {
    // Ids grow with scheduling order, so timers due in the same frame run in that order.
    // A small tolerance keeps "after 2 s" at 120 frames of 1/60 s despite rounding.
    constexpr double kTolerance = 1e-6;
    std::vector<TimerId> due;
    for (const auto& [id, timer] : timers_) {
        if (timer.due <= now_ + kTolerance)
            due.push_back(id);
    }
    for (TimerId id : due) {
        auto it = timers_.find(id);
        if (it == timers_.end())
            continue;
        std::function<void()> task = std::move(it->second.task);
        timers_.erase(it);
        task();
    }
}

ServicePump& pumpOf(engine::World& world) {
    return world.system<ServicePump>();
}

}  // namespace services
