/*
 * Runs a SQLite database that keeps accepting writes when its file cannot: it works either
 * directly on the file or on a copy in memory whose changes are carried over later. Opening
 * chooses between the file, a fresh one filled with salvaged rows, and such a copy. In play every
 * change is meant to pass through write(), which reads the code in lastFailure_ to decide whether
 * to move into memory and then offers the waiting changes to the file. held_ marks the memory
 * mode, and once set it stays until the database closes, even while saving works again.
 */
#include "engine/prefs/Database.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/prefs/FileCheck.h"
#include "engine/prefs/HeldChanges.h"
#include "engine/prefs/MemoryCopy.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using detail::runSql;

constexpr std::array<std::string_view, 3> kSideFiles{"-wal", "-shm", "-journal"};

// While changes wait in memory, a write that meets another program's lock on the file gives
// up after about 50 ms instead of the setter's 2 s: the change stays waiting for the next one.
constexpr int kBriefPolls = 150;

// A SQLite busy handler: returning 0 ends the waiting and lets the statement fail with
// SQLITE_BUSY. Tries 0 to 149 are passed to the patient handler, try 150 gives up.
int waitBriefly(void* context, int triesSoFar) {
    return triesSoFar < kBriefPolls ? detail::waitForTheLock(context, triesSoFar) : 0;
}

constexpr std::string_view kSchemaTable =
    "CREATE TABLE IF NOT EXISTS schema_version ("
    "module TEXT PRIMARY KEY NOT NULL, version INTEGER NOT NULL) WITHOUT ROWID";

// The results that say the storage refused a write, as opposed to a write that is wrong.
bool isStorageTrouble(int code) {
    // Extended result codes keep the primary code in their low byte, so the mask lets one case
    // cover a whole family: SQLITE_IOERR_WRITE is 778, and 778 & 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_PROTOCOL:
            return true;
        default:
            return false;
    }
}

// Appends to the whole name instead of replacing the extension, since SQLite names its side files
// that way: casebook.db gives casebook.db-wal.
fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file.string() + std::string(suffix));
}

std::string timestampForFileName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

// The plain timestamped name is tried first, then the same with -2, -3 and so on, which matters
// when two files are set aside within one second. A leftover -wal also rules a name out, because
// renaming onto it would replace it.
fs::path freeAsideName(const fs::path& file) {
    const std::string base = file.string() + ".damaged-" + timestampForFileName();
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 2; fs::exists(candidate, ec) || fs::exists(withSuffix(candidate, "-wal"), ec);
         ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// A WAL left behind would be replayed into the fresh file, so the side files move with the
// main one; one that cannot be moved must at least be removed.
bool moveAside(const fs::path& file, const fs::path& target, std::string& problem) {
    // The main file goes first: if its rename fails, nothing has moved yet and it still lies
    // beside its side files.
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        problem = "cannot move it aside: " + ec.message();
        return false;
    }
    for (std::string_view suffix : kSideFiles) {
        const fs::path side = withSuffix(file, suffix);
        if (!fs::exists(side, ec))
            continue;
        fs::rename(side, withSuffix(target, suffix), ec);
        // The removal overwrites ec, so the message gives the reason the removal failed, not the
        // rename.
        if (ec && !fs::remove(side, ec)) {
            problem = "cannot move " + side.filename().string() + " aside: " + ec.message();
            return false;
        }
    }
    return true;
}

void logInMemory(const fs::path& file, const std::string& reason) {
    Log::error("database " + escapeForLog(file.string()) + " cannot be used (" + reason +
               "); this run keeps its data in memory only");
}

// Gives a text such as "saves 12, prefs 3 (some rows unreadable)" for the log.
std::string describe(const std::vector<SalvagedTable>& tables) {
    std::string text;
    for (const SalvagedTable& table : tables) {
        text += (text.empty() ? "" : ", ") + table.name + " " + std::to_string(table.rows) +
                (table.complete ? "" : " (some rows unreadable)");
    }
    return text.empty() ? "nothing was readable" : text;
}

}  // namespace

// Takes over the connection and closes it in the destructor. A held database gets no checkpointer
// here, because db_ is then the memory copy; one without a file gets neither helper.
Database::Database(sqlite3* db, fs::path file, bool held) : db_(db), file_(std::move(file)) {
    if (held)
        held_ = std::make_unique<HeldChanges>(db_);
    else if (persistent())
        checkpointer_ = std::make_unique<WalCheckpointer>(db_, file_);
}

// The last chance for waiting changes, so it waits patiently for a lock. The helpers were given
// the connections and must go before these are closed; fileConnection_ may still be null, which
// sqlite3_close_v2 accepts.
Database::~Database() {
    if (held_ && !held_->empty() && !writeHeldChanges(true)) {
        Log::error("database " + escapeForLog(file_.string()) +
                   ": changes of this run could not be saved before closing");
    }
    checkpointer_.reset();
    held_.reset();
    sqlite3_close_v2(fileConnection_);
    sqlite3_close_v2(db_);
}

std::unique_ptr<Database> Database::open(const fs::path& file, SavedModules modules) {
    std::error_code ec;
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), ec);

    detail::Opened opened = detail::openChecked(file, modules);
    if (opened.verdict == detail::Verdict::Usable) {
        auto database = std::unique_ptr<Database>(new Database(opened.db, file, false));
        for (const std::string& module : opened.emptiedModules) {
            Log::error("database " + escapeForLog(file.string()) + " has damage in the tables of " +
                       module + " (" + opened.reason +
                       "); emptied them and kept the rest of the file");
        }
        database->emptiedModules_ = std::move(opened.emptiedModules);
        return database;
    }
    if (opened.verdict == detail::Verdict::Damaged)
        return openDamaged(file, modules, opened.reason);
    // Neither usable nor damaged: the file stays in place and the game starts on a copy of it,
    // with saving marked as stopped from the outset.
    std::string problem;
    sqlite3* copy = detail::copyIntoMemory(file, problem);
    auto database = std::unique_ptr<Database>(new Database(copy, file, true));
    runSql(copy, kSchemaTable);
    database->savingStopped(opened.reason + (problem.empty() ? "" : "; " + problem));
    return database;
}

std::unique_ptr<Database> Database::openDamaged(const fs::path& file, SavedModules modules,
                                                const std::string& why) {
    const fs::path target = freeAsideName(file);
    std::string problem;
    if (!moveAside(file, target, problem)) {
        logInMemory(file, why + "; " + problem);
        return inMemory();
    }
    detail::Opened fresh = detail::openChecked(file, modules);
    std::unique_ptr<Database> database;
    if (fresh.verdict == detail::Verdict::Usable) {
        database.reset(new Database(fresh.db, file, false));
    } else {
        // No fresh file can be made now (a full disk, say): what is salvaged waits in memory.
        database.reset(new Database(detail::copyIntoMemory(fs::path(), problem), file, true));
        runSql(database->db_, kSchemaTable);
        database->savingStopped(fresh.reason);
    }
    // Salvage reads from the new name, as the old one may already hold the fresh file. It fills
    // db_ in both cases, whether that is the fresh file or memory.
    database->movedAsideTo_ = target;
    database->salvaged_ = detail::salvageRows(target, database->db_, modules);
    Log::error(
        "database " + escapeForLog(file.string()) + " is damaged (" + why +
        "); moved it aside to " + escapeForLog(target.filename().string()) +
        " and started afresh with the rows that still read: " + describe(database->salvaged_));
    // Rows salvaged into memory are offered to the file at once instead of waiting for the game's
    // first write.
    if (database->held_)
        database->writeHeldChanges(true);
    return database;
}

// The empty path makes persistent() false, so write() never tries to move this database into
// memory and no checkpointer is started.
std::unique_ptr<Database> Database::inMemory() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_extended_result_codes(db, 1);
    runSql(db, kSchemaTable);
    return std::unique_ptr<Database>(new Database(db, {}, false));
}

// The statement receives the address of lastFailure_, which is mutable so that this method can be
// const.
Statement Database::prepare(std::string_view sql) const {
    return Statement(db_, sql, &lastFailure_);
}

// The copy into a std::string supplies the terminating zero that sqlite3_exec needs and a
// string_view does not promise.
bool Database::execute(std::string_view sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        lastFailure_ = sqlite3_extended_errcode(db_);
        Log::error("sqlite: \"" + std::string(sql) +
                   "\" failed: " + (message ? message : sqlite3_errstr(rc)));
    }
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// `change` can run twice, the second time against the memory copy, so it must prepare its
// statements inside itself and bear being repeated. The code is cleared first, or an old storage
// failure could trigger the move after a change that failed for its own reasons.
bool Database::write(const std::function<bool()>& change) {
    lastFailure_ = SQLITE_OK;
    bool kept = change();
    if (!kept && !held_ && persistent() && isStorageTrouble(lastFailure_)) {
        // A transaction left open by the failed change is ended before the database is copied.
        // runSql is used instead of execute(), which could overwrite the code that the next line
        // reports.
        if (!sqlite3_get_autocommit(db_))
            runSql(db_, "ROLLBACK");
        if (holdInMemory(sqlite3_errstr(lastFailure_)))
            kept = change();
    }
    // The result is ignored on purpose: a change that the file still refuses is kept in memory and
    // counts as kept.
    if (kept && held_)
        writeHeldChanges(false);
    return kept;
}

bool Database::transaction(const std::function<bool()>& body) {
    return write([&] {
        // Without a transaction there is nothing to roll back, so a failed BEGIN returns at once.
        if (!execute("BEGIN IMMEDIATE"))
            return false;
        if (body() && execute("COMMIT"))
            return true;
        execute("ROLLBACK");
        return false;
    });
}

// The checkpointer works on the file's connection and is stopped before that is swapped out. If
// the move fails, it is started again and the database goes on with the file.
bool Database::holdInMemory(const std::string& why) {
    checkpointer_.reset();
    std::string problem;
    if (!detail::moveIntoMemory(db_, problem)) {
        Log::error("database " + escapeForLog(file_.string()) + ": a write failed (" + why +
                   ") and " + problem);
        checkpointer_ = std::make_unique<WalCheckpointer>(db_, file_);
        return false;
    }
    held_ = std::make_unique<HeldChanges>(db_);
    savingStopped(why);
    return true;
}

// The file is opened on the first attempt that finds it usable, and that connection then serves
// all later attempts. Until then each call checks the file anew, and the changes stay in held_.
bool Database::writeHeldChanges(bool patient) {
    if (!fileConnection_) {
        detail::Opened opened = detail::openChecked(file_, {});
        if (opened.verdict != detail::Verdict::Usable) {
            savingStopped(opened.reason);
            return false;
        }
        fileConnection_ = opened.db;
        checkpointer_ = std::make_unique<WalCheckpointer>(fileConnection_, file_);
    }
    // Set on every call because the connection is shared by brief attempts after a write and
    // patient ones at closing or checkpoint().
    sqlite3_busy_handler(fileConnection_, patient ? &detail::waitForTheLock : &waitBriefly,
                         nullptr);
    std::string problem;
    if (!held_->writeInto(fileConnection_, problem)) {
        savingStopped(problem);
        return false;
    }
    savingResumed();
    return true;
}

// Only the change from saving to not saving is logged: ten refused writes in a row give one
// message, and savingResumed() gives one when they get through.
void Database::savingStopped(const std::string& why) {
    if (!saving_)
        return;
    saving_ = false;
    Log::error("進度暫時無法儲存: database " + escapeForLog(file_.string()) +
               " cannot take writes (" + why +
               "); the game plays on from memory, the file is left as it is, and the changes "
               "are saved as soon as it takes writes again");
}

void Database::savingResumed() {
    if (saving_)
        return;
    saving_ = true;
    Log::info("進度又可以儲存了: the changes waiting in memory are in " +
              escapeForLog(file_.string()));
}

int Database::schemaVersion(std::string_view module) const {
    Statement query = prepare("SELECT version FROM schema_version WHERE module = ?1");
    query.bind(1, module);
    return query.step() == Statement::Step::Row ? static_cast<int>(query.columnInt(0)) : 0;
}

// With version 2 recorded and steps 1, 2 and 3, only step 3 runs. When a step fails, those before
// it stay committed, so the next call continues from there.
bool Database::migrate(std::string_view module, std::span<const Migration> steps) {
    const std::string name(module);
    const int current = schemaVersion(module);
    const int newest = steps.empty() ? 0 : steps.back().version;
    if (current > newest) {
        Log::warning("database: " + name + " tables are at version " + std::to_string(current) +
                     ", newer than this game knows (" + std::to_string(newest) +
                     "); they are used as they are");
        return true;
    }
    int previous = 0;
    for (const Migration& step : steps) {
        // Checked before the skip below, so a wrong order is reported even among steps already
        // applied. As `previous` starts at 0, versions begin at 1.
        if (step.version <= previous) {
            Log::error("database: " + name + " migrations are out of order at version " +
                       std::to_string(step.version));
            return false;
        }
        previous = step.version;
        if (step.version <= current)
            continue;
        // The step and its version number commit together, so a step is never recorded without its
        // effect. `record` is prepared inside the body so that a second run in memory uses the
        // connection of that moment.
        const bool moved = transaction([&] {
            Statement record = prepare(
                "INSERT INTO schema_version (module, version) VALUES (?1, ?2) "
                "ON CONFLICT (module) DO UPDATE SET version = excluded.version");
            record.bind(1, module).bind(2, step.version);
            return execute(step.sql) && record.run();
        });
        if (!moved) {
            Log::error("database: " + name + " could not move to version " +
                       std::to_string(step.version));
            return false;
        }
    }
    return true;
}

// While held, the waiting changes must reach the file first; success there also means that
// fileConnection_ is open for the choice below.
bool Database::checkpoint() {
    if (held_ && !writeHeldChanges(true))
        return false;
    sqlite3* file = held_ ? fileConnection_ : db_;
    // Declared outside the condition so that the lock lasts to the end of the function and covers
    // the checkpoint itself.
    std::unique_lock<std::mutex> worker;
    if (checkpointer_)
        worker = checkpointer_->holdWorker();
    const int rc =
        sqlite3_wal_checkpoint_v2(file, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Log::warning(std::string("database: checkpoint: ") + sqlite3_errstr(rc));
    return rc == SQLITE_OK;
}

}  // namespace engine
