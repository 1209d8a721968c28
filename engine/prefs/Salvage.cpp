/*
 * Rescues what still reads from a damaged database into a fresh one, table by table. The schema is
 * read first and sorted so that the modules' tables come in their declared order and the version
 * table last. Each table is then created if need be, filled from the front and, if that pass
 * breaks off, from the back as well, and given its indexes. At the end, modules with a missing
 * table are reset so that their migrations can rebuild them.
 */
#include "engine/prefs/Salvage.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/prefs/FileCheck.h"
#include "engine/prefs/Statement.h"

namespace engine::detail {
namespace {

struct TableSchema {
    std::string name;
    std::string sql;
    std::vector<std::string> indexes;
};

// Only single CREATE TABLE and CREATE INDEX statements are taken from a damaged file's
// schema: it is outside input, and nothing else may run from it.
bool isCreateStatement(sqlite3* fresh, const std::string& sql, std::string_view kind) {
    std::string upper;
    // 24 characters are enough for the longest prefix compared, CREATE UNIQUE INDEX with its 19.
    for (char c : sql.substr(0, 24))
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool named = upper.starts_with(std::string("CREATE ") + std::string(kind)) ||
                       (kind == "INDEX" && upper.starts_with("CREATE UNIQUE INDEX"));
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    // Preparing compiles the first statement without running it and leaves `tail` at the rest. For
    // "CREATE TABLE a(x); DROP TABLE b" the rest is " DROP TABLE b", so the text is refused. It
    // also fails for a name `fresh` already has, or for an index whose table is not there yet.
    const int rc = sqlite3_prepare_v2(fresh, sql.c_str(), -1, &statement, &tail);
    sqlite3_finalize(statement);
    const bool single =
        tail && std::string_view(tail).find_first_not_of(" \t\r\n;") == std::string_view::npos;
    return named && single && rc == SQLITE_OK;
}

// Indexes are attached to a table already read; views and triggers are left behind. A read error
// ends the loop like the last row does, so the entries read before it are kept.
std::vector<TableSchema> readSchema(sqlite3* damaged) {
    std::vector<TableSchema> tables;
    Statement schema(damaged,
                     "SELECT type, name, tbl_name, sql FROM sqlite_schema "
                     "WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%' ORDER BY rowid");
    while (schema.step() == Statement::Step::Row) {
        const std::string type = schema.columnText(0);
        if (type == "table") {
            tables.push_back({schema.columnText(1), schema.columnText(3), {}});
            continue;
        }
        auto owner = std::find_if(tables.begin(), tables.end(), [&](const TableSchema& t) {
            return t.name == schema.columnText(2);
        });
        if (type == "index" && owner != tables.end())
            owner->indexes.push_back(schema.columnText(3));
    }
    return tables;
}

// Gives the place in the copying order. With modules holding {a, b} and {c}, the ranks are a 0, b
// 1, c 2, any unlisted table 3 and schema_version 4, so versions are copied after the tables they
// speak for.
int rankOf(const std::string& table, SavedModules modules) {
    int rank = 0;
    for (const SavedModule& module : modules) {
        for (std::string_view name : module.tables) {
            if (name == table)
                return rank;
            ++rank;
        }
    }
    return table == "schema_version" ? rank + 1 : rank;
}

// The primary key's columns in key order, so a table can be read from either end.
std::string keyOrder(sqlite3* damaged, const std::string& table, bool backwards) {
    Statement columns(damaged, "SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk");
    columns.bind(1, table);
    std::string order;
    while (columns.step() == Statement::Step::Row) {
        order += (order.empty() ? "" : ", ") + quotedName(columns.columnText(0)) +
                 (backwards ? " DESC" : "");
    }
    // A table without a primary key cannot be WITHOUT ROWID, so it has a rowid to order by.
    if (order.empty())
        order = backwards ? "rowid DESC" : "rowid";
    return order;
}

// Copies rows in one direction until the end or the first row that does not read.
bool copyRows(sqlite3* damaged, sqlite3* fresh, const std::string& table, bool backwards,
              int& copied) {
    Statement read(damaged, "SELECT * FROM " + quotedName(table) + " ORDER BY " +
                                keyOrder(damaged, table, backwards));
    if (!read.valid())
        return false;
    const int count = sqlite3_column_count(read.raw());
    std::string marks;
    for (int i = 1; i <= count; ++i)
        marks += (i > 1 ? ", ?" : "?") + std::to_string(i);
    // Values go in by position, with marks such as "?1, ?2, ?3" for three columns. OR IGNORE
    // passes over a row that is already there or breaks a constraint, and the change count then
    // stays 0, so `copied` counts just the rows that went in.
    Statement write(fresh,
                    "INSERT OR IGNORE INTO " + quotedName(table) + " VALUES (" + marks + ")");
    Statement::Step step;
    while ((step = read.step()) == Statement::Step::Row) {
        for (int i = 0; i < count; ++i)
            sqlite3_bind_value(write.raw(), i + 1, sqlite3_column_value(read.raw(), i));
        if (write.step() == Statement::Step::Done && sqlite3_changes(fresh) > 0)
            ++copied;
        write.reset();
    }
    return step == Statement::Step::Done;
}

// A table `fresh` already has keeps its own definition and only receives rows.
SalvagedTable salvageTable(sqlite3* damaged, sqlite3* fresh, const TableSchema& table) {
    SalvagedTable result{table.name, 0, false};
    Statement exists(fresh, "SELECT 1 FROM sqlite_schema WHERE name = ?1");
    const bool present = exists.bind(1, table.name).step() == Statement::Step::Row;
    if (!present &&
        (!isCreateStatement(fresh, table.sql, "TABLE") || runSql(fresh, table.sql) != SQLITE_OK)) {
        return result;
    }
    runSql(fresh, "BEGIN IMMEDIATE");
    // If rows 5 and 6 of 10 sit on a damaged page, the forward pass brings 1 to 4 and the backward
    // pass 10 down to 7. The table still counts as incomplete, whatever the second pass returns.
    result.complete = copyRows(damaged, fresh, table.name, false, result.rows);
    if (!result.complete)
        copyRows(damaged, fresh, table.name, true, result.rows);
    // Indexes come after the rows, so one that cannot be built costs only itself and not the rows.
    for (const std::string& index : table.indexes) {
        if (isCreateStatement(fresh, index, "INDEX"))
            runSql(fresh, index);
    }
    runSql(fresh, "COMMIT");
    return result;
}

// A module whose version came through but not every one of its tables would never make
// the missing ones: it loses its version and its migrations run again.
void forgetModulesWithoutTheirTables(sqlite3* fresh, SavedModules modules) {
    Statement has(fresh, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1");
    Statement forget(fresh, "DELETE FROM schema_version WHERE module = ?1");
    for (const SavedModule& module : modules) {
        bool whole = true;
        for (std::string_view table : module.tables) {
            whole = whole && has.bind(1, table).step() == Statement::Step::Row;
            has.reset();
        }
        if (whole)
            continue;
        // The tables that did come through go too, with their rows: a migration that runs again
        // with a plain CREATE TABLE would fail on one still standing.
        for (std::string_view table : module.tables)
            runSql(fresh, "DROP TABLE IF EXISTS " + quotedName(table));
        forget.bind(1, module.module).run();
    }
}

}  // namespace

std::vector<SalvagedTable> salvageRows(const std::filesystem::path& damaged, sqlite3* fresh,
                                       SavedModules modules) {
    sqlite3* reader = nullptr;
    std::vector<SalvagedTable> salvaged;
    if (sqlite3_open_v2(damaged.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_extended_result_codes(reader, 1);
        std::vector<TableSchema> tables = readSchema(reader);
        // A stable sort leaves tables of equal rank, those no module lists, in schema order.
        std::stable_sort(tables.begin(), tables.end(),
                         [&](const TableSchema& a, const TableSchema& b) {
                             return rankOf(a.name, modules) < rankOf(b.name, modules);
                         });
        for (const TableSchema& table : tables)
            salvaged.push_back(salvageTable(reader, fresh, table));
        forgetModulesWithoutTheirTables(fresh, modules);
    }
    // Stands outside the branch because a failed open can still hand back a connection to close;
    // closing null does nothing.
    sqlite3_close_v2(reader);
    return salvaged;
}

}  // namespace engine::detail
