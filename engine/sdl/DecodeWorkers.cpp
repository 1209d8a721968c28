/*
 * Runs queued jobs on a fixed set of threads, at least one even for a count of 0. queue() and the
 * destructor change the shared state under mutex_ and notify after releasing it; work() sleeps
 * until either gives it something to do.
 */
#include "engine/sdl/DecodeWorkers.h"

#include <algorithm>

#include "engine/core/UsableCores.h"

namespace engine {

DecodeWorkers::DecodeWorkers(unsigned count) {
    threads_.reserve(std::max(count, 1u));
    for (unsigned i = 0; i < std::max(count, 1u); ++i)
        threads_.emplace_back([this] { work(); });
}

DecodeWorkers::~DecodeWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

// The frame thread and the rest of the program keep the other cores.
unsigned DecodeWorkers::forThisMachine() {
    return workersBesideTheFrame(usableCores(), 6);
}

void DecodeWorkers::queue(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void DecodeWorkers::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping alone ends no worker: with two jobs left, both are still taken first.
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs unlocked, so other workers can take jobs meanwhile.
        job();
    }
}

}  // namespace engine
