#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/prefs/Statement.h"
#include "engine/prefs/WalCheckpointer.h"

struct sqlite3;

namespace engine {

// The game's one SQLite database file (preferences, dialogue save slots, analytics queue).
//
// Opening never fails and never crashes: a file that is damaged or cannot be read is moved
// aside under a timestamped name (casebook.db.damaged-20261223-021530, with its -wal and
// -shm files beside it), the reason is logged, and a fresh database takes its place. When no
// file can be used at all (locked by another copy of the game, read-only folder, full disk)
// the database lives in memory for this run and the file is left untouched.
//
// Journal: WAL with synchronous=NORMAL. A commit appends to the WAL with write(2) before it
// returns, so a committed transaction survives the process being killed at any moment; only
// an operating-system crash or power loss can drop the newest commits (the file still stays
// consistent). FULL would add an fsync to every commit for protection against power loss
// alone, which costs more than the whole budget of a setter on phone storage.
//
// The game's connection does not checkpoint in play (SQLite's automatic checkpoint would stall
// one commit in about a thousand): a file-backed database keeps the log short on a worker
// thread (WalCheckpointer), which leaves the game's connection only the restart of a log that
// reaches its bound, and checkpoint() empties it at moments such as the game going to the
// background.
//
// Each module keeps its own tables and brings them up to date with migrate(); the versions
// are recorded per module in the table schema_version.
class Database {
  public:
    struct Migration {
        int version;
        std::string_view sql;
    };

    static std::unique_ptr<Database> open(const std::filesystem::path& file);
    static std::unique_ptr<Database> inMemory();

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // False when the database lives in memory (nothing is kept after the run).
    bool persistent() const { return !file_.empty(); }
    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved when this database was opened; empty when none was.
    const std::filesystem::path& movedAsideTo() const { return movedAsideTo_; }

    Statement prepare(std::string_view sql) const;
    // Runs SQL written in the code (never text from outside); logs and returns false on error.
    bool execute(std::string_view sql);

    // Applies the steps whose version is above the module's recorded one, each in its own
    // transaction together with the new version number. Steps come in increasing version.
    bool migrate(std::string_view module, std::span<const Migration> steps);
    // 0 when the module has no tables yet.
    int schemaVersion(std::string_view module) const;

    // Copies the WAL into the main file and empties it (fsyncs both), on the calling thread.
    // Nothing committed depends on it; it makes the file power-safe and small, e.g. when the
    // game is paused.
    bool checkpoint();

    sqlite3* handle() const { return db_; }

  private:
    Database(sqlite3* db, std::filesystem::path file, std::filesystem::path movedAsideTo);

    sqlite3* db_;
    std::filesystem::path file_;
    std::filesystem::path movedAsideTo_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
};

}  // namespace engine
