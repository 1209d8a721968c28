/*
 * Runs jobs through a pool of worker threads and collects their results from futures. A shared
 * atomic counter records how many jobs overlap, which is held against the pool size. The second
 * test destroys the pool while jobs wait in its queue, then reads the futures.
 */
#include "engine/sdl/DecodeWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Counts the jobs running at the same moment.
struct Overlap {
    std::atomic<int> running{0};
    std::atomic<int> most{0};

    int job(int value) {
        const int now = ++running;
        int seen = most.load();
        // A failed exchange reloads seen, so the loop ends once another thread has stored an equal
        // or higher peak.
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        --running;
        return value * 2;
    }
};

TEST(DecodeWorkers, EveryJobAnswersItsOwnFutureWithNoMoreAtOnceThanThereAreWorkers) {
    for (const unsigned count : {1u, 3u}) {
        SCOPED_TRACE(count);
        // Jobs refer to overlap, so it is declared before the pool and destroyed after it.
        Overlap overlap;
        DecodeWorkers workers(count);
        std::vector<std::future<int>> answers;
        for (int i = 0; i < 40; ++i)
            answers.push_back(workers.run([&overlap, i] { return overlap.job(i); }));
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(answers[i].get(), i * 2);
        EXPECT_GE(overlap.most.load(), 1);
        EXPECT_LE(overlap.most.load(), static_cast<int>(count));
    }
}

TEST(DecodeWorkers, JobsStillQueuedAreDoneBeforeTheWorkersGo) {
    std::vector<std::future<int>> answers;
    std::atomic<int> done{0};
    {
        DecodeWorkers workers(1);
        for (int i = 0; i < 10; ++i) {
            answers.push_back(workers.run([&done, i] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++done;
                return i;
            }));
        }
    }
    // Read without waiting on a future: the pool's destructor must have finished all ten.
    EXPECT_EQ(done.load(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(answers[i].get(), i);
}

}  // namespace
}  // namespace engine
