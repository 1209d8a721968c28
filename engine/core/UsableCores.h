#pragma once

namespace engine {

// The CPUs this process may run on (its affinity mask), at least 1. A phone, a container or
// `taskset -c 0,1` gives fewer than the machine has, and a worker pool sized from the machine
// would fight the frame thread on them.
unsigned usableCores();

// How many workers a pool gets beside the frame thread on `cores` CPUs: one on one or two,
// half the rest above, at most `most`.
unsigned workersBesideTheFrame(unsigned cores, unsigned most);

}  // namespace engine
