/*
 * Checks that HttpWorker runs its jobs one after another on a single thread of its own, and that
 * destroying it ends in bounded time. The first test destroys a worker stuck in a request to a
 * server that stays silent. The second records the order and the thread of three jobs.
 */
#include "services/HttpWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

#include "services/HttpRequest.h"
#include "tests/services/ServiceTestSupport.h"

namespace services {
namespace {

using test::SilentServer;

TEST(HttpWorker, AJobWaitingOnAServerThatNeverAnswersEndsByItsTimeoutsAndIsWaitedFor) {
    SilentServer server("/never");
    std::atomic<bool> requestEnded{false};
    // Starts at -1, so the status 0 expected below can only come from the job's own assignment.
    HttpReply reply{-1, {}, {}};
    auto worker = std::make_unique<HttpWorker>();
    worker->run([&, origin = server.origin()] {
        HttpRequest request;
        request.url = Url{origin, "/never", false};
        reply = sendHttpRequest(request);
        requestEnded = true;
    });
    worker->run([] { ADD_FAILURE() << "a job not yet begun runs after the shutdown"; });
    // Once the request has arrived, the first job is running and the second must still be queued.
    while (server.requests() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    auto shutdown = std::async(std::launch::async, [&] { worker.reset(); });
    const bool ended = shutdown.wait_for(HttpWorker::kShutdownBound + std::chrono::seconds(2)) ==
                       std::future_status::ready;
    shutdown.wait();
    EXPECT_TRUE(ended) << "the request outlasted its own timeouts";
    // Waited for, not let go: the job was over when the worker was gone.
    EXPECT_TRUE(requestEnded);
    EXPECT_EQ(reply.status, 0);
    EXPECT_FALSE(reply.error.empty());
}

TEST(HttpWorker, JobsRunInOrderOnOneThread) {
    std::promise<void> allRan;
    std::vector<int> order;
    std::thread::id first, last;
    {
        HttpWorker worker;
        worker.run([&] { order.push_back(1), first = std::this_thread::get_id(); });
        worker.run([&] { order.push_back(2); });
        worker.run([&] {
            order.push_back(3), last = std::this_thread::get_id();
            allRan.set_value();
        });
        // Destruction drops jobs not yet begun, so the last one has to run before the block ends.
        allRan.get_future().wait();
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(first, last);
    EXPECT_NE(first, std::this_thread::get_id());
}

}  // namespace
}  // namespace services
