/*
 * Runs queued jobs one by one on a single thread: run() appends and wakes the loop, and the
 * destructor sets the flag, empties the queue and joins. `mutex_` guards both queue and flag.
 */
#include "services/HttpWorker.h"

namespace services {

HttpWorker::HttpWorker() : thread_([this] { loop(); }) {}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    thread_.join();
}

void HttpWorker::run(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void HttpWorker::loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs with the mutex released, so run() can queue more meanwhile.
        job();
    }
}

}  // namespace services
