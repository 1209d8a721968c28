#include "engine/sdl/DecodeWorkers.h"

namespace engine {

// A browser page has no threads to spare: the work is done on the frame thread when it is
// asked for, so every future is ready when it is handed out.
DecodeWorkers::DecodeWorkers(unsigned) {}

DecodeWorkers::~DecodeWorkers() = default;

unsigned DecodeWorkers::forThisMachine() {
    return 0;
}

void DecodeWorkers::queue(std::function<void()> job) {
    job();
}

}  // namespace engine
