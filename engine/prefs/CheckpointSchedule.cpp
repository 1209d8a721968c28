#include "engine/prefs/CheckpointSchedule.h"

namespace engine::checkpoint {

WorkerStep nextWorkerStep(const LogState& log) {
    // A copy in flight would make the game's connection wait for it at the bound.
    if (log.gameTakesBound)
        return WorkerStep::Wait;
    if (log.quiet)
        return log.pages >= kPagesBeforeStartOver ? WorkerStep::CopyAndStartOver : WorkerStep::Wait;
    const int uncopied = log.pages - log.pagesCopied;
    if (uncopied >= kPagesBetweenBusyCopies)
        return WorkerStep::Copy;
    if (log.pages >= kMaxPages - kRunUpPages && uncopied >= kRunUpStep)
        return WorkerStep::Copy;
    return WorkerStep::Wait;
}

}  // namespace engine::checkpoint
