#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/playthrough/Coverage.h"
#include "app/playthrough/LayoutCheck.h"
#include "app/playthrough/Strategy.h"

namespace playthrough {

struct PlayThroughOptions {
    StrategyKind strategy = StrategyKind::First;
    std::uint64_t seed = 1;
    // The stage an exhaustive play explores: chapter and stage number.
    std::optional<std::pair<int, int>> stage;
    // A fresh temporary folder when empty; a given one must hold no progress yet.
    std::filesystem::path dataDir;
    // Where a screenshot of a stuck play goes (the data folder when empty), and a picture of
    // each layout problem (none when empty).
    std::filesystem::path shotsDir;
    std::filesystem::path content;
};

// An exhaustive play stops after this many paths through one stage, and says so.
inline constexpr int kMaxExhaustivePaths = 256;

struct PlayThroughResult {
    bool ok = false;
    // When play could not go on, or an outcome was not what the strategy must reach.
    std::string failure;
    Coverage coverage;
    int stagesPlayed = 0;
    int paths = 0;          // exhaustive: the paths played
    bool pathsCut = false;  // exhaustive: the bound stopped it
    // What the screens showed broken just before the player's taps, each problem once.
    std::vector<LayoutProblem> layoutProblems;
};

// Plays the game from its first screen through all sixteen stages and four case reports (or,
// exhaustive, every path through one stage) and checks the outcomes from the stored progress:
// `first` leaves every chapter done or complete; `wrong` ends every case unsolved, after which
// the chapter is replayed to solve it, which opens the next one; `random` replays an unsolved
// chapter the same way.
PlayThroughResult playThrough(const PlayThroughOptions& options);

}  // namespace playthrough
