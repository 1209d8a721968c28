#include "engine/prefs/MemoryCopy.h"

#include <sqlite3.h>

#include "engine/prefs/FileCheck.h"

namespace engine::detail {
namespace {

namespace fs = std::filesystem;

// Bytes 18 and 19 of the header name the journal; a copy in memory cannot keep a WAL, so it
// is marked as an ordinary rollback-journal database.
constexpr std::size_t kJournalBytes = 18;

sqlite3* newMemoryConnection() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_extended_result_codes(db, 1);
    return db;
}

bool deserializeInto(sqlite3* db, unsigned char* bytes, sqlite3_int64 size, std::string& problem) {
    if (size > static_cast<sqlite3_int64>(kJournalBytes + 1)) {
        bytes[kJournalBytes] = 1;
        bytes[kJournalBytes + 1] = 1;
    }
    const int rc =
        sqlite3_deserialize(db, "main", bytes, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    if (rc != SQLITE_OK) {
        problem = std::string("cannot hold it in memory: ") + sqlite3_errstr(rc);
        return false;
    }
    return true;
}

// Reads the whole file through a connection of its own. The plain way needs the log's index
// beside the file; when that cannot be made (a full disk), exclusive locking keeps the index
// in memory.
unsigned char* readWholeFile(const fs::path& file, sqlite3_int64& size, std::string& problem) {
    for (const bool exclusive : {false, true}) {
        sqlite3* reader = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_db_config(reader, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            if (exclusive)
                rc = runSql(reader, "PRAGMA locking_mode=EXCLUSIVE");
        }
        if (rc == SQLITE_OK)
            rc = runSql(reader, "SELECT count(*) FROM sqlite_schema");
        unsigned char* bytes =
            rc == SQLITE_OK ? sqlite3_serialize(reader, "main", &size, 0) : nullptr;
        if (!bytes && rc == SQLITE_OK)
            rc = SQLITE_NOMEM;
        if (!bytes)
            problem = std::string("cannot read it: ") + sqlite3_errstr(rc);
        sqlite3_close_v2(reader);
        if (bytes) {
            problem.clear();
            return bytes;
        }
    }
    return nullptr;
}

}  // namespace

sqlite3* copyIntoMemory(const fs::path& file, std::string& problem) {
    sqlite3* db = newMemoryConnection();
    std::error_code ec;
    if (!fs::exists(file, ec) || fs::file_size(file, ec) == 0)
        return db;
    sqlite3_int64 size = 0;
    unsigned char* bytes = readWholeFile(file, size, problem);
    if (bytes)
        deserializeInto(db, bytes, size, problem);
    return db;
}

bool moveIntoMemory(sqlite3* db, std::string& problem) {
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
    if (!bytes) {
        problem = "cannot read it into memory";
        return false;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return deserializeInto(db, bytes, size, problem);
}

}  // namespace engine::detail
