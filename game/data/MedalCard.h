#pragma once

#include <cstdint>
#include <string>

namespace game {

// A medal card: a humorous badge for a moment or character of the story.
struct MedalCard {
    int32_t ID = 0;
    std::string Name;
    std::string Intro;
    // The change buying it makes to the coins: -8, shown with its minus sign.
    int32_t BuyPrice = 0;
};

}  // namespace game
