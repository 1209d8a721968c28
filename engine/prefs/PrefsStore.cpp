/*
 * Keeps integers and texts in one table, one row per key, on a connection it borrows and never
 * owns. Writes go through the database's write wrapper and share one prepared upsert, while reads
 * share one prepared select behind a common lookup. That lookup steps to the row, hands it to the
 * caller's function and resets the statement. Type and range are checked on reading, so a mismatch
 * costs a default and a warning, never the stored row.
 */
#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <array>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

// Version 1: one row per key. The value column has no declared type so SQLite keeps the
// integer or text exactly as written; WITHOUT ROWID keeps a write to a single b-tree.
constexpr std::array<Database::Migration, 1> kMigrations{{
    {1,
     "CREATE TABLE prefs ("
     "key TEXT PRIMARY KEY NOT NULL, "
     "value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))) WITHOUT ROWID"},
}};

constexpr std::string_view kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

bool fitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

// The migration has to come first: both statements name the prefs table, and preparing them fails
// while it does not exist.
PrefsStore::PrefsStore(Database& database) : database_(database) {
    database_.migrate(kModule, kMigrations);
    upsert_ = database_.prepare(kUpsert);
    select_ = database_.prepare("SELECT value FROM prefs WHERE key = ?1");
}

PrefsStore::~PrefsStore() {
    Prefs::release(this);
}

bool PrefsStore::setInt(std::string_view key, std::int32_t value) {
    return database_.write([&] { return upsert_.bind(1, key).bind(2, std::int64_t{value}).run(); });
}

bool PrefsStore::setText(std::string_view key, std::string_view value) {
    return database_.write([&] { return upsert_.bind(1, key).bind(2, value).run(); });
}

// The row is current only between step and reset, so `read` must take what it needs before it
// returns. A failed step counts as not found.
bool PrefsStore::lookUp(std::string_view key,
                        const std::function<void(const Statement&)>& read) const {
    select_.bind(1, key);
    const bool found = select_.step() == Statement::Step::Row;
    if (found)
        read(select_);
    // A select left on its row would keep its read transaction open and hold back the checkpoint.
    select_.reset();
    return found;
}

std::int32_t PrefsStore::getInt(std::string_view key, std::int32_t fallback) const {
    std::int32_t result = fallback;
    lookUp(key, [&](const Statement& row) {
        if (row.columnType(0) != SQLITE_INTEGER) {
            warnOnce(key, "holds a text, not an integer");
        } else if (!fitsInt32(row.columnInt(0))) {
            warnOnce(key, "holds an integer outside 32 bits");
        } else {
            result = static_cast<std::int32_t>(row.columnInt(0));
        }
    });
    return result;
}

std::string PrefsStore::getText(std::string_view key) const {
    std::string result;
    lookUp(key, [&](const Statement& row) {
        if (row.columnType(0) != SQLITE_TEXT) {
            warnOnce(key, "holds an integer, not a text");
        } else {
            result = row.columnText(0);
        }
    });
    return result;
}

// Looks at presence only: a key whose value getInt refuses still counts as there.
bool PrefsStore::hasKey(std::string_view key) const {
    return lookUp(key, [](const Statement&) {});
}

bool PrefsStore::eraseAll() {
    return database_.write([&] { return database_.prepare("DELETE FROM prefs").run(); });
}

bool PrefsStore::save() {
    return database_.checkpoint();
}

void PrefsStore::warnOnce(std::string_view key, std::string_view problem) const {
    if (warnedKeys_.contains(key))
        return;
    warnedKeys_.emplace(key);
    Log::warning("preferences: key \"" + std::string(key) + "\" " + std::string(problem) +
                 "; the default is used");
}

}  // namespace engine
