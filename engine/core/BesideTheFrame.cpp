/*
 * Uses std::launch::async so the work starts now, not when the future is waited on.
 */
#include "engine/core/BesideTheFrame.h"

namespace engine {

std::future<void> runBesideTheFrame(std::function<void()> work) {
    return std::async(std::launch::async, std::move(work));
}

}  // namespace engine
