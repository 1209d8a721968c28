#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace playthrough {

// How the bot decides where a player has a choice.
enum class StrategyKind {
    First,       // the first choice of every menu, the right note answer, the right card
    Random,      // every decision drawn from the seed
    Wrong,       // the last choice, every note answer wrong, every report card wrong
    Exhaustive,  // one stage, every path through its choices and note answers in turn
};

std::optional<StrategyKind> strategyNamed(const std::string& name);
const char* nameOf(StrategyKind kind);

// The decisions of one play. An exhaustive play follows a path of decisions given in advance
// and takes the first option past its end; every play records each decision it met and how
// many options it had, so the next path can be worked out.
class Decider {
  public:
    Decider(StrategyKind kind, std::uint64_t seed) : kind_(kind), random_(seed) {}

    // Which of `count` menu choices to take (0-based).
    int choice(int count);
    // Whether to answer a note right.
    bool answerNoteRight();
    // Which card of the carousel to submit, given whether each would be right; nothing to
    // skip the question.
    std::optional<int> card(const std::vector<bool>& right);

    // The path an exhaustive play follows.
    void follow(std::vector<int> path) { path_ = std::move(path); }
    const std::vector<int>& taken() const { return taken_; }
    const std::vector<int>& options() const { return options_; }
    // After a replay has been asked for, the decisions that solve: the right note answers and
    // the right cards.
    void solveFromNowOn(bool on) { solving_ = on; }
    StrategyKind kind() const { return kind_; }

  private:
    int decide(int count, int preferred);

    StrategyKind kind_;
    engine::Random random_;
    std::vector<int> path_;
    std::vector<int> taken_;
    std::vector<int> options_;
    bool solving_ = false;
};

// The path after `taken` (with `options` options at each decision), counting like an
// odometer from the last decision; nothing when every path has been played.
std::optional<std::vector<int>> nextPath(const std::vector<int>& taken,
                                         const std::vector<int>& options);

}  // namespace playthrough
