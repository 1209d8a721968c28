#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace services {

// One background thread for blocking HTTP requests, so a slow or absent server never stalls
// a frame. A job touches no game state: it works on copies and posts its answer to the main
// thread's mailbox. Jobs run one at a time, in order; jobs not yet begun are dropped when the
// worker is destroyed. A job still running then gets kShutdownGrace to end; after that the
// thread is let go to end on its own (a server that accepted and never answers would hold the
// game's exit for the whole read timeout), and the answer it posts is dropped with the
// mailbox. What the job was sending stays queued for the next run.
class HttpWorker {
  public:
    static constexpr std::chrono::milliseconds kShutdownGrace{500};

    HttpWorker();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void run(std::function<void()> job);

  private:
    // Shared with the thread, which may outlive the worker.
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable idle;
        std::deque<std::function<void()>> jobs;
        bool stopping = false;
        bool busy = false;
    };

    static void loop(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::thread thread_;
};

}  // namespace services
