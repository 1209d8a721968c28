#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace services {

// One background thread for blocking HTTP requests, so a slow or absent server never stalls
// a frame. A job touches no game state: it works on copies and posts its answer to the main
// thread's mailbox. Jobs run one at a time, in order; jobs not yet begun are dropped when the
// worker is destroyed, which waits for the one running (its timeouts bound the wait).
class HttpWorker {
  public:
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
