/*
 * Runs the work inline, so the returned future is already ready.
 */
#include "engine/core/BesideTheFrame.h"

namespace engine {

std::future<void> runBesideTheFrame(std::function<void()> work) {
    std::packaged_task<void()> task(std::move(work));
    std::future<void> done = task.get_future();
    // An exception in work surfaces at done.get().
    task();
    return done;
}

}  // namespace engine
