#include "engine/prefs/HeldChanges.h"

// The system's SQLite is built with its session extension; its declarations are behind
// these two switches.
#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>

#include "engine/prefs/FileCheck.h"
#include "engine/prefs/Statement.h"

namespace engine {
namespace {

// The game's own tables and indexes, in the order they can be created.
constexpr std::string_view kOwnSchema =
    "SELECT name, sql FROM sqlite_schema WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%' "
    "ORDER BY type = 'index', rowid";

// Rows the file changed since the copy was made take the game's value: the game wrote it
// last. A change the file cannot take at all is left out rather than failing the rest.
int onConflict(void*, int conflict, sqlite3_changeset_iter*) {
    switch (conflict) {
        case SQLITE_CHANGESET_DATA:
        case SQLITE_CHANGESET_CONFLICT:
            return SQLITE_CHANGESET_REPLACE;
        default:
            return SQLITE_CHANGESET_OMIT;
    }
}

bool createMissingSchema(sqlite3* memory, sqlite3* file) {
    Statement own(memory, kOwnSchema);
    Statement has(file, "SELECT 1 FROM sqlite_schema WHERE name = ?1");
    Statement::Step step;
    while ((step = own.step()) == Statement::Step::Row) {
        const std::string name = own.columnText(0);
        const Statement::Step found = has.bind(1, name).step();
        has.reset();
        if (found == Statement::Step::Failed)
            return false;
        if (found == Statement::Step::Done && detail::runSql(file, own.columnText(1)) != SQLITE_OK)
            return false;
    }
    return step == Statement::Step::Done;
}

}  // namespace

HeldChanges::HeldChanges(sqlite3* memory) : memory_(memory) {
    startRecording();
}

HeldChanges::~HeldChanges() {
    if (session_)
        sqlite3session_delete(session_);
}

void HeldChanges::startRecording() {
    if (session_)
        sqlite3session_delete(session_);
    session_ = nullptr;
    if (sqlite3session_create(memory_, "main", &session_) == SQLITE_OK)
        sqlite3session_attach(session_, nullptr);
}

bool HeldChanges::empty() const {
    return session_ && sqlite3session_isempty(session_);
}

bool HeldChanges::writeInto(sqlite3* file, std::string& problem) {
    if (!session_) {
        problem = "the changes of this run could not be recorded";
        return false;
    }
    int size = 0;
    void* changes = nullptr;
    int rc = sqlite3session_changeset(session_, &size, &changes);
    if (rc == SQLITE_OK)
        rc = detail::runSql(file, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && !createMissingSchema(memory_, file))
        rc = sqlite3_extended_errcode(file) != SQLITE_OK ? sqlite3_extended_errcode(file)
                                                         : SQLITE_ERROR;
    if (rc == SQLITE_OK && size > 0)
        rc = sqlite3changeset_apply(file, size, changes, nullptr, &onConflict, nullptr);
    if (rc == SQLITE_OK)
        rc = detail::runSql(file, "COMMIT");
    sqlite3_free(changes);
    if (rc != SQLITE_OK) {
        problem = sqlite3_errstr(rc);
        if (!sqlite3_get_autocommit(file))
            detail::runSql(file, "ROLLBACK");
        return false;
    }
    startRecording();
    return true;
}

}  // namespace engine
