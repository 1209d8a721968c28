#pragma once

#include <functional>
#include <future>

namespace engine {

// Runs `work` beside the frame thread: on a thread of its own where the platform has threads
// to spare; in a browser page, which has none, at once on the caller's thread. The future is
// ready once the work is done (its destructor waits for it, as std::async's does).
std::future<void> runBesideTheFrame(std::function<void()> work);

}  // namespace engine
