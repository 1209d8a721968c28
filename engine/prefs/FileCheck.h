#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/SavedModule.h"

struct sqlite3;

namespace engine::detail {

// What opening the database file found. Damage lives in the file itself; a locked, read-only
// or full disk, or an I/O error, says nothing about the file and leaves it as it is.
enum class Verdict { Usable, Damaged, Unavailable };

struct Opened {
    sqlite3* db = nullptr;  // set when usable
    Verdict verdict = Verdict::Usable;
    std::string reason;
    // Expendable modules whose damaged tables were emptied on the way.
    std::vector<std::string> emptiedModules;
};

// Opens the file in WAL mode and checks it; a file whose only damage lies in the tables of
// expendable modules has those modules' tables emptied and is usable.
Opened openChecked(const std::filesystem::path& file, SavedModules modules);

// True for the results that say the file could not be used right now (not that it is damaged).
bool isUnavailable(int code);

// The game's wait for another connection's write lock (about 2 s, polled finely at first).
int waitForTheLock(void*, int triesSoFar);

int runSql(sqlite3* db, std::string_view sql);

// Runs a statement and collects the first column of every row; returns the result code
// (nothing is logged).
int firstColumn(sqlite3* db, std::string_view sql, std::vector<std::string>& rows);

// SQL identifiers read from a file are quoted before they go into a statement.
std::string quotedName(std::string_view identifier);

}  // namespace engine::detail
