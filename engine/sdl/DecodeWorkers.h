#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

// A few threads, started once, that decode pictures in the order asked. A thread started for
// each picture cost the frame that asked for a screen's pictures 0.2-0.5 ms each (fifty on a
// stage screen), and fifty decodes at once fought the frame thread for the memory system.
// Work still queued when the workers are destroyed is done first: every future is kept.
class DecodeWorkers {
  public:
    explicit DecodeWorkers(unsigned count);
    ~DecodeWorkers();
    DecodeWorkers(const DecodeWorkers&) = delete;
    DecodeWorkers& operator=(const DecodeWorkers&) = delete;

    // How many workers a renderer gets on this machine: some, never all the cores.
    static unsigned forThisMachine();

    template <class Work>
    std::future<std::invoke_result_t<Work>> run(Work work) {
        auto task =
            std::make_shared<std::packaged_task<std::invoke_result_t<Work>()>>(std::move(work));
        std::future<std::invoke_result_t<Work>> result = task->get_future();
        queue([task] { (*task)(); });
        return result;
    }

  private:
    void queue(std::function<void()> job);
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
