#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::ScreenNames {

// Every screen the game loads by name; the layouts in content/screens carry the same names.
inline constexpr const char* kMainScene = "000_MainScene";
inline constexpr const char* kLevelScene = "000_LevelScene";
inline constexpr const char* kTool = "000_Tool";
inline constexpr const char* kCollection = "000_Collection";
inline constexpr const char* kDeveloperPanel = "_BS";

// The screen of one stage: "stage2-3" for stage 3 of chapter 2.
std::string Stage(int chapter, int stage);

// "2-3" (as writers and the command line name a stage): chapter 2, stage 3; nothing unless
// both are whole numbers within the game's chapters and stages.
std::optional<std::pair<int, int>> StageNamed(std::string_view text);

// Every name above, with the sixteen stage screens: what `validate` expects in content/screens.
std::vector<std::string> All();

}  // namespace game::ScreenNames
