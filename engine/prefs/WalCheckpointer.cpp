#include "engine/prefs/WalCheckpointer.h"

#include <sqlite3.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Statement.h"

namespace engine {
namespace {

// The worker may wait for a setter's commit; the game's thread does not wait for the worker
// except at kMaxPages.
constexpr int kWorkerBusyTimeoutMs = 2000;
constexpr int kSqliteDefaultAutoCheckpointPages = 1000;

bool runOn(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        Log::warning("database checkpoint worker: \"" + sql +
                     "\" failed: " + (message ? message : sqlite3_errstr(rc)));
    }
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

}  // namespace

WalCheckpointer::WalCheckpointer(sqlite3* game, std::filesystem::path file)
    : game_(game), file_(std::move(file)) {
    // Installing a hook replaces SQLite's automatic checkpoint on this connection.
    sqlite3_wal_hook(game_, &WalCheckpointer::afterCommit, this);
    thread_ = std::thread([this] { run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wakeUp_.notify_one();
    thread_.join();
    sqlite3_close_v2(worker_);
    sqlite3_wal_autocheckpoint(game_, kSqliteDefaultAutoCheckpointPages);
}

int WalCheckpointer::afterCommit(void* self, sqlite3*, const char*, int pages) {
    auto* checkpointer = static_cast<WalCheckpointer*>(self);
    if (pages >= kMaxPages)
        checkpointer->startLogOverNow();
    else
        checkpointer->committed(pages);
    return SQLITE_OK;
}

void WalCheckpointer::committed(int pages) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        lastCommit_ = Clock::now();
        if (pages < pagesCopied_)
            pagesCopied_ = 0;  // the log started over
        if (!copyDue_ && pages - pagesCopied_ >= kPagesBeforeCheckpoint)
            wake = copyDue_ = true;
    }
    if (wake)
        wakeUp_.notify_one();
}

// Only a game that never pauses gets here. The worker cannot start the log over then: it
// would need the write lock between two setters, and a setter loop hands it over too rarely.
// So the game's connection takes it once, right after this commit: the worker has copied
// all but the newest pages, and what is left is that short copy and the fsyncs. The file
// is not truncated (that alone costs tens of milliseconds for 32 MiB); it is written over
// from its start.
void WalCheckpointer::startLogOverNow() {
    {
        std::lock_guard working(working_);
        const int rc =
            sqlite3_wal_checkpoint_v2(game_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
        if (rc != SQLITE_OK)
            Log::warning(std::string("database: checkpoint at the log's bound: ") +
                         sqlite3_errstr(rc));
    }
    std::lock_guard lock(mutex_);
    lastCommit_ = Clock::now();
    pagesCopied_ = 0;
    copyDue_ = restartDue_ = false;
}

void WalCheckpointer::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (copyDue_) {
            copyDue_ = false;
            lock.unlock();
            const int copied = copyLog(workerConnection());
            lock.lock();
            if (copied >= 0) {
                pagesCopied_ = copied;
                restartDue_ = true;
            }
            continue;
        }
        const Clock::time_point quietFrom = lastCommit_ + kQuietTime;
        if (restartDue_ && Clock::now() >= quietFrom) {
            restartDue_ = false;
            lock.unlock();
            const Restart restart = startLogOver(workerConnection());
            lock.lock();
            if (restart == Restart::Done)
                pagesCopied_ = 0;
            // A setter committed in between: the restart waits for the next quiet moment.
            restartDue_ = restart == Restart::SetterCameFirst;
            continue;
        }
        if (restartDue_)
            wakeUp_.wait_until(lock, quietFrom);
        else
            wakeUp_.wait(lock);
    }
}

sqlite3* WalCheckpointer::workerConnection() {
    if (worker_ || workerFailed_)
        return worker_;
    const int rc = sqlite3_open_v2(file_.c_str(), &worker_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        Log::warning("database checkpoint worker cannot open " + file_.string() + ": " +
                     sqlite3_errstr(rc) + "; the game empties the log at its bound");
        sqlite3_close_v2(worker_);
        worker_ = nullptr;
        workerFailed_ = true;
        return nullptr;
    }
    sqlite3_extended_result_codes(worker_, 1);
    sqlite3_busy_timeout(worker_, kWorkerBusyTimeoutMs);
    sqlite3_wal_hook(worker_, &WalCheckpointer::afterWorkerCommit, this);
    runOn(worker_, "PRAGMA synchronous=NORMAL");
    return worker_;
}

int WalCheckpointer::afterWorkerCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<WalCheckpointer*>(self)->workerCommitPages_ = pages;
    return SQLITE_OK;
}

int WalCheckpointer::copyLog(sqlite3* db) {
    if (!db)
        return -1;
    std::lock_guard working(working_);
    int logFrames = 0;
    int copiedFrames = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                             &copiedFrames);
    if (rc == SQLITE_BUSY)
        return -1;  // the game checkpoints itself right now
    if (rc != SQLITE_OK) {
        Log::warning(std::string("database checkpoint worker: ") + sqlite3_errstr(rc));
        return -1;
    }
    return copiedFrames == logFrames ? logFrames : -1;
}

// A setter that commits between the copy and the restart leaves new frames, and the log is
// simply started over at the next quiet moment.
WalCheckpointer::Restart WalCheckpointer::startLogOver(sqlite3* db) {
    const int frames = copyLog(db);
    if (frames < 0)
        return Restart::Failed;
    if (frames == 0)
        return Restart::Done;
    std::lock_guard working(working_);
    // The first commit after a full copy starts the log over; writing the header's page back
    // unchanged is the smallest commit (the game keeps its versions in schema_version).
    Statement read(db, "PRAGMA user_version");
    if (!runOn(db, "BEGIN IMMEDIATE"))
        return Restart::Failed;
    const bool readIt = read.step() == Statement::Step::Row;
    const std::string version = readIt ? std::to_string(read.columnInt(0)) : "0";
    read.reset();
    if (!readIt || !runOn(db, "PRAGMA user_version = " + version) || !runOn(db, "COMMIT")) {
        runOn(db, "ROLLBACK");
        return Restart::Failed;
    }
    return workerCommitPages_ < frames ? Restart::Done : Restart::SetterCameFirst;
}

}  // namespace engine
