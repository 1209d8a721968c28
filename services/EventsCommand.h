#pragma once

#include <filesystem>
#include <iosfwd>

namespace services {

// `casebook events`: prints the analytics queue of the database file for support, one event
// a line, oldest first, then the batches waiting for the collector and those it refused for
// good. The file is opened read-only and nothing beside it is created, moved or changed, so
// it can be run on a player's data while the game runs. Returns the program's exit code: 0,
// or 1 with the reason on `err` when there is no file or it cannot be read.
int printEventQueue(const std::filesystem::path& databaseFile, std::ostream& out,
                    std::ostream& err);

}  // namespace services
