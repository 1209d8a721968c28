#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

namespace engine::detail {

// A new in-memory connection holding everything the file holds, committed log included; an
// empty one when there is no file or nothing of it reads (`problem` then says why). The file
// is only read: on a full disk the log's index lives in memory, nothing is created beside it.
sqlite3* copyIntoMemory(const std::filesystem::path& file, std::string& problem);

// Swaps the file of `db` for an in-memory copy of what it holds, on the same connection, so
// prepared statements go on working. False (and `db` unchanged) when the file cannot be read.
bool moveIntoMemory(sqlite3* db, std::string& problem);

}  // namespace engine::detail
