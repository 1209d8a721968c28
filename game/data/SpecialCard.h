#pragma once

#include <cstdint>
#include <string>

namespace game {

// A special card: marks a milestone of the story.
struct SpecialCard {
    int32_t ID = 0;
    std::string Name;
    std::string Intro;
    // The change buying it makes to the coins: -8, shown with its minus sign.
    int32_t BuyPrice = 0;
};

}  // namespace game
