#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One prepared SQL statement. Values always go in through bound parameters, never through
// the SQL text. Errors are logged with the statement's SQL; a statement that failed to
// prepare stays invalid and every step on it reports failure.
class Statement {
  public:
    enum class Step { Row, Done, Failed };

    Statement() = default;
    // A failed step also records its result code in `failures` when one is given (the
    // database that prepared it learns why a write failed).
    Statement(sqlite3* db, std::string_view sql, int* failures = nullptr);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool valid() const { return stmt_ != nullptr; }

    // Parameters count from 1, as in SQL's ?1, ?2.
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view value);

    Step step();
    // Runs a statement that returns no rows; true when it completed.
    bool run();
    // Ready for the next use: clears the bindings as well.
    void reset();

    // Column accessors for the current row; columns count from 0.
    int columnType(int column) const;
    std::int64_t columnInt(int column) const;
    std::string columnText(int column) const;

    // For the SQLite calls this class does not wrap (copying values between statements).
    sqlite3_stmt* raw() const { return stmt_; }

    // The extended result code of the last failed step (0 when none failed).
    int lastError() const { return lastError_; }

  private:
    void logFailure(int code) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    int lastError_ = 0;
    int* failures_ = nullptr;
};

}  // namespace engine
