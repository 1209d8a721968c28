#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/Salvage.h"
#include "engine/prefs/SavedModule.h"
#include "engine/prefs/Statement.h"
#include "engine/prefs/WalCheckpointer.h"

struct sqlite3;

namespace engine {

class HeldChanges;

// The game's one SQLite database file (preferences, dialogue save slots, analytics queue).
//
// Opening never fails, never crashes and never loses what the file holds:
// - A file that is not a database or fails its integrity check is damaged: every row that
//   still reads is copied into a fresh file (the modules' order says which rows go first),
//   and the damaged file is moved aside under a timestamped name
//   (casebook.db.damaged-20261223-021530, with its -wal and -shm files beside it). Damage
//   that lies only in the tables of an expendable module (a reading aid) empties those
//   tables and keeps the file.
// - A file that cannot be used right now (full disk, I/O error, locked by another program,
//   read-only) is left exactly as it is: the game plays on a copy of it in memory, and its
//   changes wait there and go into the file as soon as it takes writes again. The same
//   happens when a write fails that way during play.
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

    static std::unique_ptr<Database> open(const std::filesystem::path& file,
                                          SavedModules modules = {});
    static std::unique_ptr<Database> inMemory();

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // False when the database lives in memory only (nothing is kept after the run).
    bool persistent() const { return !file_.empty(); }
    // False while the file cannot take writes: changes wait in memory until it can (the game
    // tells the player).
    bool saving() const { return saving_; }
    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved when this database was opened; empty when none was.
    const std::filesystem::path& movedAsideTo() const { return movedAsideTo_; }
    // The tables copied out of that damaged file.
    const std::vector<SalvagedTable>& salvaged() const { return salvaged_; }
    // Expendable modules whose damaged tables were emptied on opening.
    const std::vector<std::string>& emptiedModules() const { return emptiedModules_; }

    Statement prepare(std::string_view sql) const;
    // Runs SQL written in the code (never text from outside); logs and returns false on error.
    bool execute(std::string_view sql);

    // Runs one change of a module (its statements up to their commit); `change` returns true
    // when it committed. When the file refuses it (full disk, I/O error, lock, read-only),
    // the game goes on in memory and `change` runs again there. True when the change is
    // kept: in the file, or in memory until the file takes it.
    bool write(const std::function<bool()>& change);
    // write() of one transaction: `body` runs between BEGIN IMMEDIATE and COMMIT, and a body
    // that returns false is rolled back.
    bool transaction(const std::function<bool()>& body);

    // Applies the steps whose version is above the module's recorded one, each in its own
    // transaction together with the new version number. Steps come in increasing version.
    bool migrate(std::string_view module, std::span<const Migration> steps);
    // 0 when the module has no tables yet.
    int schemaVersion(std::string_view module) const;

    // Copies the WAL into the main file and empties it (fsyncs both), on the calling thread;
    // changes waiting in memory are tried first. Nothing committed depends on it; it makes
    // the file power-safe and small, e.g. when the game is paused.
    bool checkpoint();

    sqlite3* handle() const { return db_; }

  private:
    Database(sqlite3* db, std::filesystem::path file, bool held);
    static std::unique_ptr<Database> openDamaged(const std::filesystem::path& file,
                                                 SavedModules modules, const std::string& why);

    // Swaps the file for a copy in memory after a write failed with `why`.
    bool holdInMemory(const std::string& why);
    // Tries to write the changes waiting in memory into the file; `patient` waits for
    // another connection's lock as long as a setter does, otherwise only briefly.
    bool writeHeldChanges(bool patient);
    void savingStopped(const std::string& why);
    void savingResumed();

    sqlite3* db_;
    std::filesystem::path file_;
    std::filesystem::path movedAsideTo_;
    std::vector<SalvagedTable> salvaged_;
    std::vector<std::string> emptiedModules_;
    mutable int lastFailure_ = 0;
    bool saving_ = true;
    // While held: the game's connection is a copy in memory; changes wait in held_ and reach
    // the file through fileConnection_ (opened once the file can be used).
    std::unique_ptr<HeldChanges> held_;
    sqlite3* fileConnection_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;
};

}  // namespace engine
