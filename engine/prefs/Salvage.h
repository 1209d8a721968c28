#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/SavedModule.h"

struct sqlite3;

namespace engine {

// What was copied of one table of a damaged file.
struct SalvagedTable {
    std::string name;
    int rows = 0;
    bool complete = false;  // false when some of its rows could not be read
};

}  // namespace engine

namespace engine::detail {

// Copies every row that still reads from the damaged file `damaged` into the fresh database
// `fresh`, table by table in the modules' order (the player's progress first), each table
// committed on its own. A table is read from both ends, so one damaged page costs only the
// rows on it. The damaged file is only read.
std::vector<SalvagedTable> salvageRows(const std::filesystem::path& damaged, sqlite3* fresh,
                                       SavedModules modules);

}  // namespace engine::detail
