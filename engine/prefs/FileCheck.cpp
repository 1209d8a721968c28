#include "engine/prefs/FileCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/Statement.h"

namespace engine::detail {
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

constexpr std::string_view kSchemaTable =
    "CREATE TABLE IF NOT EXISTS schema_version ("
    "module TEXT PRIMARY KEY NOT NULL, version INTEGER NOT NULL) WITHOUT ROWID";

Opened fail(sqlite3* db, Verdict verdict, std::string reason) {
    sqlite3_close_v2(db);
    return {nullptr, verdict, std::move(reason), {}};
}

Opened failWithCode(sqlite3* db, int code) {
    std::string reason = sqlite3_errstr(code);
    if (db && sqlite3_errmsg(db) != reason)
        reason += std::string(": ") + sqlite3_errmsg(db);
    return fail(db, isUnavailable(code) ? Verdict::Unavailable : Verdict::Damaged,
                std::move(reason));
}

// The tables whose own check fails (a damaged page is found in the table it belongs to).
std::set<std::string> damagedTables(sqlite3* db) {
    std::vector<std::string> tables;
    firstColumn(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", tables);
    std::set<std::string> damaged;
    for (const std::string& table : tables) {
        std::vector<std::string> verdict;
        const int rc = firstColumn(db, "PRAGMA quick_check(" + quotedName(table) + ")", verdict);
        if (rc != SQLITE_OK || verdict.size() != 1 || verdict.front() != "ok")
            damaged.insert(table);
    }
    return damaged;
}

// The expendable modules that own every damaged table, or nothing when a damaged table
// belongs to no expendable module.
std::vector<const SavedModule*> modulesToEmpty(const std::set<std::string>& damaged,
                                               SavedModules modules) {
    std::vector<const SavedModule*> owners;
    for (const std::string& table : damaged) {
        auto owner = std::find_if(modules.begin(), modules.end(), [&](const SavedModule& m) {
            return m.expendable &&
                   std::find(m.tables.begin(), m.tables.end(), table) != m.tables.end();
        });
        if (owner == modules.end())
            return {};
        if (std::find(owners.begin(), owners.end(), &*owner) == owners.end())
            owners.push_back(&*owner);
    }
    return owners;
}

// Dropping a table walks its pages and stops at a damaged one; such a table is taken out of
// the schema instead, and VACUUM then writes the file anew without its pages.
bool emptyModule(sqlite3* db, const SavedModule& module) {
    bool needsVacuum = false;
    for (std::string_view table : module.tables) {
        if (runSql(db, "DROP TABLE IF EXISTS " + quotedName(table)) == SQLITE_OK)
            continue;
        runSql(db, "PRAGMA writable_schema = ON");
        Statement forget(db, "DELETE FROM sqlite_schema WHERE tbl_name = ?1");
        const bool forgotten = forget.bind(1, table).run();
        runSql(db, "PRAGMA writable_schema = OFF");
        if (!forgotten)
            return false;
        needsVacuum = true;
    }
    Statement unrecord(db, "DELETE FROM schema_version WHERE module = ?1");
    if (!unrecord.bind(1, module.module).run())
        return false;
    return !needsVacuum || runSql(db, "VACUUM") == SQLITE_OK;
}

Opened openOnce(const fs::path& file, SavedModules modules, bool mayEmptyModules);

Opened emptyDamagedModules(sqlite3* db, const fs::path& file, SavedModules modules,
                           const std::string& reason) {
    const std::vector<const SavedModule*> owners = modulesToEmpty(damagedTables(db), modules);
    if (owners.empty())
        return fail(db, Verdict::Damaged, reason);
    std::vector<std::string> names;
    for (const SavedModule* module : owners) {
        if (!emptyModule(db, *module))
            return fail(db, Verdict::Damaged, reason + "; its damaged tables cannot be emptied");
        names.emplace_back(module->module);
    }
    sqlite3_close_v2(db);
    Opened again = openOnce(file, modules, false);
    again.emptiedModules = std::move(names);
    if (again.verdict == Verdict::Usable)
        again.reason = reason;
    return again;
}

Opened openOnce(const fs::path& file, SavedModules modules, bool mayEmptyModules) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return fail(nullptr, Verdict::Damaged, "not a regular file");
    }
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return failWithCode(db, rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_handler(db, &waitForTheLock, nullptr);
    // Closing a connection checkpoints its WAL into the main file; until the file has passed
    // the checks, closing must leave a damaged file and its WAL exactly as they were.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The first statement reads the header: a file that is no database fails here, and on a
    // full disk the log's index cannot be made ("disk I/O error"), which is no damage.
    std::vector<std::string> rows;
    if ((rc = firstColumn(db, "PRAGMA journal_mode=WAL", rows)) != SQLITE_OK) {
        return failWithCode(db, rc);
    }
    if (rows.empty() || rows.front() != "wal") {
        return fail(db, Verdict::Unavailable, "cannot switch to the WAL journal");
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        return fail(db, Verdict::Unavailable, "the file is read-only");
    }
    rows.clear();
    rc = firstColumn(db, "PRAGMA quick_check", rows);
    if (rc != SQLITE_OK && isUnavailable(rc))
        return failWithCode(db, rc);
    if (rc != SQLITE_OK || rows.size() != 1 || rows.front() != "ok") {
        std::string reason = rc != SQLITE_OK ? std::string("quick_check: ") + sqlite3_errstr(rc)
                             : rows.empty()  ? "quick_check gave no answer"
                                             : "quick_check: " + rows.front();
        return mayEmptyModules ? emptyDamagedModules(db, file, modules, reason)
                               : fail(db, Verdict::Damaged, reason);
    }
    if ((rc = runSql(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK ||
        (rc = runSql(db, kSchemaTable)) != SQLITE_OK) {
        return failWithCode(db, rc);
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {db, Verdict::Usable, {}, {}};
}

}  // namespace

Opened openChecked(const fs::path& file, SavedModules modules) {
    return openOnce(file, modules, true);
}

bool isUnavailable(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return false;
        default:
            return true;
    }
}

int waitForTheLock(void*, int triesSoFar) {
    if (triesSoFar >= kFinePolls + kCoarsePolls)
        return 0;
    if (triesSoFar < kFinePolls)
        std::this_thread::sleep_for(kFinePoll);
    else
        std::this_thread::sleep_for(kCoarsePoll);
    return 1;
}

int runSql(sqlite3* db, std::string_view sql) {
    return sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, nullptr);
}

// Not logged: the caller reports what the file's state means, once.
int firstColumn(sqlite3* db, std::string_view sql, std::vector<std::string>& rows) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        rc = SQLITE_OK;
    }
    if (rc == SQLITE_DONE)
        rc = SQLITE_OK;
    else if (rc != SQLITE_OK)
        rc = sqlite3_extended_errcode(db);
    sqlite3_finalize(statement);
    return rc;
}

std::string quotedName(std::string_view identifier) {
    std::string text = "\"";
    for (char c : identifier) {
        text += c;
        if (c == '"')
            text += '"';
    }
    return text + "\"";
}

}  // namespace engine::detail
