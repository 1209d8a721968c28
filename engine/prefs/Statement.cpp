/*
 * Wraps a SQLite statement from preparation to finalizing, with failures logged and kept as
 * extended result codes. A null stmt_ marks a statement that did not prepare or was moved from:
 * binds skip it and step() reports Failed. Column reads belong between a step() that returned Row
 * and the next step() or reset().
 */
#include "engine/prefs/Statement.h"

#include <sqlite3.h>

#include <utility>

#include "engine/core/Log.h"

namespace engine {

// `failures` is borrowed and must outlive each step made through this statement or one moved from
// it. Success never clears it, so it keeps the latest failure.
Statement::Statement(sqlite3* db, std::string_view sql, int* failures)
    : db_(db), failures_(failures) {
    const int rc =
        sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        lastError_ = sqlite3_extended_errcode(db);
        if (failures_)
            *failures_ = lastError_;
        Log::error("sqlite: cannot prepare \"" + std::string(sql) + "\": " + sqlite3_errmsg(db));
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      stmt_(std::exchange(other.stmt_, nullptr)),
      lastError_(other.lastError_),
      failures_(std::exchange(other.failures_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // The statement held so far is finalized before its pointer is overwritten, or it would
        // leak.
        sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
        lastError_ = other.lastError_;
        failures_ = std::exchange(other.failures_, nullptr);
    }
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (stmt_)
        sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    if (stmt_) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so `value` may be a
        // temporary.
        sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
    }
    return *this;
}

Statement::Step Statement::step() {
    if (!stmt_)
        return Step::Failed;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return Step::Row;
    if (rc == SQLITE_DONE)
        return Step::Done;
    lastError_ = sqlite3_extended_errcode(db_);
    if (failures_)
        *failures_ = lastError_;
    logFailure(rc);
    return Step::Failed;
}

// A statement that yields a row gives false here, with nothing logged. The reset leaves
// lastError() readable.
bool Statement::run() {
    const Step result = step();
    reset();
    return result == Step::Done;
}

void Statement::reset() {
    if (!stmt_)
        return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnType(int column) const {
    return sqlite3_column_type(stmt_, column);
}

std::int64_t Statement::columnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string Statement::columnText(int column) const {
    // Fetched before the byte count, because this call may convert the value to UTF-8 and change
    // its length.
    const auto* text = sqlite3_column_text(stmt_, column);
    const int bytes = sqlite3_column_bytes(stmt_, column);
    // SQL NULL reads as an empty string; columnType() tells the two apart.
    if (!text)
        return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

void Statement::logFailure(int code) const {
    Log::error(std::string("sqlite: \"") + sqlite3_sql(stmt_) +
               "\" failed: " + sqlite3_errstr(code) + " (" + sqlite3_errmsg(db_) + ")");
}

}  // namespace engine
