#pragma once

#include <optional>

#include "engine/core/World.h"

namespace game {

// What `casebook --stage C-S [--entry ID]` asks for: a stage opened at once, with the progress
// a player has on reaching it (giveProgressOnReaching), without the loading cover or the
// resume offer, its conversation jumped to entry ID once it starts.
struct StageShortcut {
    int chapter = 1;
    int stage = 1;
    std::optional<int> entry;
};

// Writes the progress and loads the stage's screen; false (logged) when it does not load.
bool openStageDirectly(engine::World& world, const StageShortcut& shortcut);

// Loads the screen that shows now again (its layout was edited) and puts the player back where
// they were: on a stage screen, without the cover or the resume offer, in the same conversation
// at the same entry with what it knew. Between frames only. False (logged) when it does not load.
bool reloadScreenInPlace(engine::World& world);

}  // namespace game
