#include "engine/core/UsableCores.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

namespace engine {
namespace {

// A thread narrowed to one CPU, as `taskset -c 0` narrows a process, sees one core however
// many the machine has.
TEST(UsableCores, FollowsTheAffinityMask) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(usableCores(), static_cast<unsigned>(CPU_COUNT(&allowed)));
    int first = 0;
    while (!CPU_ISSET(first, &allowed))
        ++first;
    unsigned narrowed = 0;
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        if (sched_setaffinity(0, sizeof one, &one) == 0)
            narrowed = usableCores();
    }).join();
    EXPECT_EQ(narrowed, 1u);
}

TEST(UsableCores, OneWorkerOnOneOrTwoCoresHalfTheRestAbove) {
    struct Case {
        unsigned cores, most, workers;
    };
    for (const Case& c : {Case{1, 6, 1}, Case{2, 6, 1}, Case{3, 6, 1}, Case{4, 6, 2}, Case{8, 6, 4},
                          Case{15, 6, 6}, Case{64, 6, 6}, Case{15, 2, 2}, Case{15, 0, 1}}) {
        EXPECT_EQ(workersBesideTheFrame(c.cores, c.most), c.workers)
            << c.cores << " cores, at most " << c.most;
    }
}

}  // namespace
}  // namespace engine
