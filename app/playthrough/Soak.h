#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace playthrough {

struct SoakOptions {
    long frames = 5000;
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;  // a fresh temporary folder when empty
    std::filesystem::path content;
    // Resident memory may grow this much (in kilobytes, or this share of the warm size,
    // whichever is more) between the warm-up and the end before it counts as a leak; judged
    // for runs of 100 000 frames or more.
    long rssMarginKb = 32 * 1024;
    double rssMarginShare = 0.2;
};

struct SoakResult {
    bool ok = false;
    std::string failure;
    long frames = 0;
    long taps = 0;
    long backKeys = 0;
    long screenChanges = 0;
    long restarts = 0;  // the game quit through its own dialog and was started again
    // Restarts that began without the progress, which the game could only hold in memory (a
    // data folder it cannot write).
    long freshStarts = 0;
    long rssStartKb = 0;
    long rssWarmKb = 0;
    long rssEndKb = 0;
};

// A seeded random play: taps on whatever a player can press on top, back keys now and then,
// the screens those lead to; after every frame the invariants (coins, tickets, status moves,
// one stage controller, registered components alive), and resident memory sampled through
// the run: it must be flat once warm. A restart whose game could only hold the progress in
// memory begins afresh, as a player's would: the status moves are judged from there.
SoakResult soak(const SoakOptions& options);

// Resident memory of this process in kilobytes; 0 where the system does not say.
long residentKb();

}  // namespace playthrough
