/*
 * Prints the analytics queue of a database file without writing to it. printEventQueue() opens the
 * file read-only, reads everything into one snapshot, and prints the events first and then the
 * batches from it. Failures go to `err` with exit code 1, before anything is written to `out`.
 */
#include "services/EventsCommand.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <iomanip>
#include <memory>
#include <ostream>

#include "engine/core/LogText.h"
#include "services/AnalyticsQueue.h"

namespace services {
namespace {

namespace fs = std::filesystem;

// The division drops the milliseconds: 1500 prints as 1970-01-01T00:00:01Z.
std::string utcTime(std::int64_t milliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// A file name as an SQLite URI path: every byte but letters, digits and "/-._~" escaped.
std::string uriPath(const fs::path& file) {
    std::string uri;
    // The byte has to be unsigned: isalnum() is undefined for negative values, and %02X would
    // print a sign-extended one with more than two digits. Escaping also keeps a "?" or "#" in a
    // file name from ending the path; a space becomes %20.
    for (const unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) ||
            std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
            uri += static_cast<char>(c);
        } else {
            // Room for "%", two hex digits and the terminating zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;

// Read-only. While a game runs on the file its WAL holds the newest events and the shared
// memory file beside it exists, so both are read as they are. Without a WAL the file is read
// as immutable: SQLite then makes no -wal or -shm file of its own.
Connection openReadOnly(const fs::path& file, std::string& problem) {
    std::error_code ec;
    // With an error code passed in, a failed lookup does not throw but counts as no WAL.
    const bool walInUse = fs::exists(file.string() + "-wal", ec);
    const std::string uri =
        "file:" + uriPath(file) + (walInUse ? "?mode=ro" : "?mode=ro&immutable=1");
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // Takes ownership before rc is checked, because SQLite can return a handle even when opening
    // fails, and that handle must be closed too.
    Connection connection(db, &sqlite3_close_v2);
    if (rc != SQLITE_OK) {
        // Without a handle there is no connection to ask, so the text comes from the result code.
        problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return Connection(nullptr, &sqlite3_close_v2);
    }
    return connection;
}

void printEvent(const QueuedEvent& e, std::ostream& out) {
    out << std::setw(6) << e.id << "  " << utcTime(e.recordedAt) << "  " << e.kind;
    if (!e.status.empty())
        out << " " << e.status;
    out << "  " << engine::escapeForLog(e.name) << "  批次 "
        << (e.batchId.empty() ? "-" : e.batchId) << "\n";
}

void printBatches(const QueueSnapshot& snapshot, std::ostream& out) {
    int parked = 0;
    std::size_t parkedEvents = 0;
    for (const EventBatch& batch : snapshot.batches) {
        if (batch.refusedWith == 0) {
            out << "待上傳批次 " << batch.batchId << ": 已失敗 " << batch.attempts << " 次\n";
            continue;
        }
        // The snapshot's batches come without their events, so they are counted by matching batch
        // ids. Two parked batches with 3 and 5 events make the last line report 2 batches and 8
        // events.
        std::size_t events = 0;
        for (const QueuedEvent& e : snapshot.events)
            events += e.batchId == batch.batchId ? 1 : 0;
        out << "擱置批次 " << batch.batchId << ": 收集端以 HTTP " << batch.refusedWith << " 拒收, "
            << events << " 筆事件保留\n";
        ++parked;
        parkedEvents += events;
    }
    if (parked > 0)
        out << "擱置: " << parked << " 批, " << parkedEvents << " 筆事件\n";
}

}  // namespace

int printEventQueue(const fs::path& databaseFile, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (!fs::is_regular_file(databaseFile, ec)) {
        err << "沒有資料庫檔案: " << databaseFile.string() << "\n";
        return 1;
    }
    std::string problem;
    const Connection db = openReadOnly(databaseFile, problem);
    QueueSnapshot snapshot;
    // The null test comes first, so the snapshot is never read through a missing connection;
    // `problem` holds the reason from whichever step failed. A file without analytics tables is no
    // failure and prints a count of 0.
    if (!db || !readQueueSnapshot(db.get(), snapshot, problem)) {
        err << "讀不了資料庫 " << databaseFile.string() << ": " << problem << "\n";
        return 1;
    }
    out << "分析事件佇列: " << snapshot.events.size() << " 筆\n";
    for (const QueuedEvent& e : snapshot.events)
        printEvent(e, out);
    printBatches(snapshot, out);
    return 0;
}

}  // namespace services
