#include "engine/prefs/Database.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Another connection holds the write lock: in play that is the checkpoint worker starting
// the log over, for about one fsync. SQLite's own timeout sleeps 1, 2, 5, 10 ms... between
// tries, so a setter that met that commit slept a millisecond or three; here the first two
// milliseconds are polled finely, then every millisecond, and the wait ends after about 2 s.
constexpr int kFinePolls = 100;
constexpr std::chrono::microseconds kFinePoll{20};
constexpr int kCoarsePolls = 2000;
constexpr std::chrono::milliseconds kCoarsePoll{1};

int waitForTheLock(void*, int triesSoFar) {
    if (triesSoFar >= kFinePolls + kCoarsePolls)
        return 0;
    if (triesSoFar < kFinePolls)
        std::this_thread::sleep_for(kFinePoll);
    else
        std::this_thread::sleep_for(kCoarsePoll);
    return 1;
}

constexpr std::array<std::string_view, 3> kSideFiles{"-wal", "-shm", "-journal"};

enum class Verdict { Usable, Damaged, Unavailable };

struct Attempt {
    sqlite3* db = nullptr;
    Verdict verdict = Verdict::Usable;
    std::string reason;
};

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file.string() + std::string(suffix));
}

// Damage lives in the file itself; being locked, read-only or out of space does not, and a
// file in that state must be left alone.
Verdict verdictFor(int code, bool fileExisted) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Verdict::Damaged;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_IOERR:
            return fileExisted ? Verdict::Damaged : Verdict::Unavailable;
        default:
            return Verdict::Unavailable;
    }
}

Attempt fail(sqlite3* db, Verdict verdict, std::string reason) {
    sqlite3_close_v2(db);
    return {nullptr, verdict, std::move(reason)};
}

Attempt failWithCode(sqlite3* db, int code, bool fileExisted) {
    std::string reason = sqlite3_errstr(code);
    if (db && sqlite3_errmsg(db) != reason)
        reason += std::string(": ") + sqlite3_errmsg(db);
    return fail(db, verdictFor(code, fileExisted), std::move(reason));
}

// Runs a statement and returns its first column of every row, or the error code.
int singleColumnRows(sqlite3* db, std::string_view sql, std::vector<std::string>& rows) {
    Statement statement(db, sql);
    if (!statement.valid())
        return sqlite3_extended_errcode(db);
    Statement::Step step;
    while ((step = statement.step()) == Statement::Step::Row) {
        rows.push_back(statement.columnText(0));
    }
    return step == Statement::Step::Done ? SQLITE_OK : statement.lastError();
}

int runSql(sqlite3* db, std::string_view sql) {
    return sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, nullptr);
}

constexpr std::string_view kSchemaTable =
    "CREATE TABLE IF NOT EXISTS schema_version ("
    "module TEXT PRIMARY KEY NOT NULL, version INTEGER NOT NULL) WITHOUT ROWID";

Attempt tryOpen(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status)) {
        return fail(nullptr, Verdict::Damaged, "not a regular file");
    }
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return failWithCode(db, rc, existed);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_handler(db, &waitForTheLock, nullptr);
    // Closing a connection checkpoints its WAL into the main file; until the file has passed
    // the checks, closing must leave a damaged file and its WAL exactly as they were.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The first statement reads the header: a file that is no database fails here.
    std::vector<std::string> rows;
    if ((rc = singleColumnRows(db, "PRAGMA journal_mode=WAL", rows)) != SQLITE_OK) {
        return failWithCode(db, rc, existed);
    }
    if (rows.empty() || rows.front() != "wal") {
        return fail(db, Verdict::Unavailable, "cannot switch to the WAL journal");
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        return fail(db, Verdict::Unavailable, "the file is read-only");
    }
    rows.clear();
    if ((rc = singleColumnRows(db, "PRAGMA quick_check", rows)) != SQLITE_OK) {
        return failWithCode(db, rc, existed);
    }
    if (rows.size() != 1 || rows.front() != "ok") {
        return fail(db, Verdict::Damaged,
                    rows.empty() ? "quick_check gave no answer" : "quick_check: " + rows.front());
    }
    if ((rc = runSql(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK ||
        (rc = runSql(db, kSchemaTable)) != SQLITE_OK) {
        return failWithCode(db, rc, existed);
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {db, Verdict::Usable, {}};
}

std::string timestampForFileName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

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

}  // namespace

Database::Database(sqlite3* db, fs::path file, fs::path movedAsideTo)
    : db_(db), file_(std::move(file)), movedAsideTo_(std::move(movedAsideTo)) {
    if (persistent())
        checkpointer_ = std::make_unique<WalCheckpointer>(db_, file_);
}

Database::~Database() {
    checkpointer_.reset();
    sqlite3_close_v2(db_);
}

std::unique_ptr<Database> Database::open(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), ec);

    Attempt attempt = tryOpen(file);
    if (attempt.verdict == Verdict::Usable) {
        return std::unique_ptr<Database>(new Database(attempt.db, file, {}));
    }
    if (attempt.verdict == Verdict::Unavailable) {
        logInMemory(file, attempt.reason);
        return inMemory();
    }
    const fs::path target = freeAsideName(file);
    std::string problem;
    if (!moveAside(file, target, problem)) {
        logInMemory(file, attempt.reason + "; " + problem);
        return inMemory();
    }
    Log::error("database " + escapeForLog(file.string()) + " is damaged (" + attempt.reason +
               "); moved it aside to " + target.filename().string() + " and started afresh");
    Attempt fresh = tryOpen(file);
    if (fresh.verdict != Verdict::Usable) {
        logInMemory(file, fresh.reason);
        return inMemory();
    }
    return std::unique_ptr<Database>(new Database(fresh.db, file, target));
}

std::unique_ptr<Database> Database::inMemory() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_extended_result_codes(db, 1);
    runSql(db, kSchemaTable);
    return std::unique_ptr<Database>(new Database(db, {}, {}));
}

Statement Database::prepare(std::string_view sql) const {
    return Statement(db_, sql);
}

bool Database::execute(std::string_view sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        Log::error("sqlite: \"" + std::string(sql) +
                   "\" failed: " + (message ? message : sqlite3_errstr(rc)));
    }
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

int Database::schemaVersion(std::string_view module) const {
    Statement query = prepare("SELECT version FROM schema_version WHERE module = ?1");
    query.bind(1, module);
    return query.step() == Statement::Step::Row ? static_cast<int>(query.columnInt(0)) : 0;
}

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
        if (step.version <= previous) {
            Log::error("database: " + name + " migrations are out of order at version " +
                       std::to_string(step.version));
            return false;
        }
        previous = step.version;
        if (step.version <= current)
            continue;
        Statement record = prepare(
            "INSERT INTO schema_version (module, version) VALUES (?1, ?2) "
            "ON CONFLICT (module) DO UPDATE SET version = excluded.version");
        record.bind(1, module).bind(2, step.version);
        if (!execute("BEGIN IMMEDIATE"))
            return false;
        if (!execute(step.sql) || !record.run() || !execute("COMMIT")) {
            execute("ROLLBACK");
            Log::error("database: " + name + " could not move to version " +
                       std::to_string(step.version));
            return false;
        }
    }
    return true;
}

bool Database::checkpoint() {
    std::unique_lock<std::mutex> worker;
    if (checkpointer_)
        worker = checkpointer_->holdWorker();
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Log::warning(std::string("database: checkpoint: ") + sqlite3_errstr(rc));
    return rc == SQLITE_OK;
}

}  // namespace engine
