#pragma once

#include <string>
#include <vector>

namespace game {

// Every screen name the game's code loads: the first screen, the stage select, the tool,
// collection and developer screens and the sixteen stage screens "stage" + chapter + "-" +
// stage. Kept here, in one place, until the game names its screens in one header of its own.
inline constexpr const char* kFirstScreen = "000_MainScene";
std::vector<std::string> screensTheGameLoads();

}  // namespace game
