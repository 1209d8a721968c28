/*
 * Runs queued jobs one after another on a single thread, with the queue and its flags in a state
 * block that the thread co-owns.
 */
#include "services/HttpWorker.h"

namespace services {

// The thread gets its own shared_ptr copy, so the state survives a detach; state_ must stay
// declared before thread_ to exist by then.
HttpWorker::HttpWorker() : thread_([state = state_] { loop(state); }) {}

HttpWorker::~HttpWorker() {
    bool ended = false;
    {
        std::unique_lock lock(state_->mutex);
        state_->stopping = true;
        state_->jobs.clear();
        state_->wake.notify_one();
        // Waiting releases the mutex, which the running job's thread needs to clear `busy`; with
        // no job running this returns at once.
        ended = state_->idle.wait_for(lock, kShutdownGrace, [this] { return !state_->busy; });
    }
    if (ended)
        thread_.join();
    else
        thread_.detach();
}

void HttpWorker::run(std::function<void()> job) {
    {
        std::lock_guard lock(state_->mutex);
        state_->jobs.push_back(std::move(job));
    }
    state_->wake.notify_one();
}

void HttpWorker::loop(const std::shared_ptr<State>& state) {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(state->mutex);
            state->wake.wait(lock, [&] { return state->stopping || !state->jobs.empty(); });
            if (state->stopping)
                return;
            job = std::move(state->jobs.front());
            state->jobs.pop_front();
            state->busy = true;
        }
        // Runs without the lock, so run() can queue more work meanwhile.
        job();
        std::lock_guard lock(state->mutex);
        state->busy = false;
        state->idle.notify_all();
    }
}

}  // namespace services
