#pragma once

#include <cstdint>
#include <string>

namespace game {

// The three kinds of collectible card share one shape. BuyPrice is the change buying a card
// makes to the coins: -8, shown with its minus sign.

// A knowledge card: explains a term that comes up in the cases.
struct GoldenCard {
    int32_t ID = 0;
    std::string Name;
    std::string Intro;
    int32_t BuyPrice = 0;
};

// A medal card: a humorous badge for a moment or a character of the story.
struct MedalCard {
    int32_t ID = 0;
    std::string Name;
    std::string Intro;
    int32_t BuyPrice = 0;
};

// A special card: marks a milestone of the story.
struct SpecialCard {
    int32_t ID = 0;
    std::string Name;
    std::string Intro;
    int32_t BuyPrice = 0;
};

}  // namespace game
