#pragma once

#include <filesystem>
#include <memory>

#include "engine/prefs/Database.h"

namespace game {

// The game's database file in the player's data folder.
inline constexpr std::string_view kDatabaseFileName = "casebook.db";

// The modules that keep tables in the game's database, in the order a damaged file's rows
// are copied into a fresh one: progress first, then the dialogue save slots, then the
// reading aids (transcripts and resume points, which a damaged page may cost on their own),
// then the analytics queue.
engine::SavedModules savedModules();

// Opens (or creates) the game's database in `dataFolder`.
std::unique_ptr<engine::Database> openGameDatabase(const std::filesystem::path& dataFolder);

}  // namespace game
