#pragma once

#include <filesystem>
#include <iosfwd>

namespace services {

// `casebook events`: prints the analytics queue of the database file for support, one event
// a line, oldest first, then the batches waiting for the collector. Returns the program's
// exit code: 0, or 1 when there is no database file.
int printEventQueue(const std::filesystem::path& databaseFile, std::ostream& out,
                    std::ostream& err);

}  // namespace services
