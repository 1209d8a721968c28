#include "app/playthrough/Strategy.h"

namespace playthrough {

std::optional<StrategyKind> strategyNamed(const std::string& name) {
    for (StrategyKind kind : {StrategyKind::First, StrategyKind::Random, StrategyKind::Wrong,
                              StrategyKind::Exhaustive}) {
        if (name == nameOf(kind))
            return kind;
    }
    return std::nullopt;
}

const char* nameOf(StrategyKind kind) {
    switch (kind) {
        case StrategyKind::First:
            return "first";
        case StrategyKind::Random:
            return "random";
        case StrategyKind::Wrong:
            return "wrong";
        case StrategyKind::Exhaustive:
            return "exhaustive";
    }
    return "?";
}

int Decider::decide(int count, int preferred) {
    int pick = preferred;
    if (kind_ == StrategyKind::Exhaustive) {
        pick = taken_.size() < path_.size() ? path_[taken_.size()] : 0;
    } else if (kind_ == StrategyKind::Random && !solving_) {
        pick = random_.range(0, count);
    }
    if (pick < 0 || pick >= count)
        pick = 0;
    taken_.push_back(pick);
    options_.push_back(count);
    return pick;
}

int Decider::choice(int count) {
    return decide(count, kind_ == StrategyKind::Wrong ? count - 1 : 0);
}

bool Decider::answerNoteRight() {
    // Option 0 is the right answer, 1 the wrong one.
    const bool wrong = kind_ == StrategyKind::Wrong && !solving_;
    return decide(2, wrong ? 1 : 0) == 0;
}

std::optional<int> Decider::card(const std::vector<bool>& right) {
    std::vector<int> wanted;
    const bool wantRight = solving_ || kind_ != StrategyKind::Wrong;
    for (std::size_t i = 0; i < right.size(); ++i) {
        if (right[i] == wantRight)
            wanted.push_back(static_cast<int>(i));
    }
    if (kind_ == StrategyKind::Random && !solving_) {
        // Any card, or the skip button as one more option.
        const int pick = random_.range(0, static_cast<int>(right.size()) + 1);
        if (pick == static_cast<int>(right.size()))
            return std::nullopt;
        return pick;
    }
    // No card of the kind wanted: a player who means to get it wrong skips; one who means to
    // get it right and has no right card skips too.
    if (wanted.empty())
        return std::nullopt;
    return wanted.front();
}

std::optional<std::vector<int>> nextPath(const std::vector<int>& taken,
                                         const std::vector<int>& options) {
    for (std::size_t i = taken.size(); i-- > 0;) {
        if (taken[i] + 1 < options[i]) {
            std::vector<int> next(taken.begin(), taken.begin() + static_cast<std::ptrdiff_t>(i));
            next.push_back(taken[i] + 1);
            return next;
        }
    }
    return std::nullopt;
}

}  // namespace playthrough
