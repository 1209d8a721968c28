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
    Statement(sqlite3* db, std::string_view sql);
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

    // The extended result code of the last failed step (0 when none failed).
    int lastError() const { return lastError_; }

  private:
    void logFailure(int code) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    int lastError_ = 0;
};

}  // namespace engine
