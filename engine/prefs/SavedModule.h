#pragma once

#include <span>
#include <string_view>

namespace engine {

// One module's tables in the game's database, as the opening of a damaged file needs to know
// them: which rows matter most when a damaged file is copied into a fresh one, and which
// tables a damaged page may cost on their own.
struct SavedModule {
    // The name its migrations record in schema_version.
    std::string_view module;
    std::span<const std::string_view> tables;
    // Tables the game can rebuild or play without (reading aids): a damaged page in one of
    // them empties this module's tables and keeps the rest of the file as it is.
    bool expendable = false;
};

// Modules in the order their rows are copied out of a damaged file: the player's progress
// first. Tables of no module listed come after them.
using SavedModules = std::span<const SavedModule>;

}  // namespace engine
