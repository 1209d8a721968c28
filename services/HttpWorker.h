#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace services {

// One background thread for blocking HTTP requests, so a slow or absent server never stalls
// a frame. A job touches no game state: it works on copies and posts its answer to the main
// thread's mailbox. Jobs run one at a time, in order; jobs not yet begun are dropped when the
// worker is destroyed. A job still running then is waited for: its request (sent with
// sendHttpRequest) gives up on a server that stops answering well within kShutdownBound, so
// the game's exit waits at most that long and no request outlives what it uses. What the job
// was sending stays queued for the next run; the answer it posts is dropped with the mailbox.
class HttpWorker {
  public:
    static constexpr std::chrono::seconds kShutdownBound{4};

    HttpWorker();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void run(std::function<void()> job);

  private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace services
