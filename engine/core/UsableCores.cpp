/*
 * Sizes worker pools from the CPUs the scheduler lets this process use, falling back to the
 * hardware count when the mask cannot be read.
 */
#include "engine/core/UsableCores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace engine {

unsigned usableCores() {
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
#endif
    // Elsewhere the machine's count is the best there is.
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned workersBesideTheFrame(unsigned cores, unsigned most) {
    if (cores <= 2)
        return 1;
    // With 8 cores and `most` 3 this gives 3; a `most` of 0 counts as 1, which keeps clamp's
    // bounds in order.
    return std::clamp(cores / 2, 1u, std::max(most, 1u));
}

}  // namespace engine
