#include "engine/prefs/WalCheckpointer.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/prefs/Statement.h"

namespace engine {
namespace {

using checkpoint::WorkerStep;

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
    const bool wake = checkpointer->recordCommit(pages);
    if (checkpoint::gameStartsOver(pages))
        checkpointer->startLogOverAtTheBound(pages);
    else if (wake)
        checkpointer->wakeUp_.notify_one();
    return SQLITE_OK;
}

bool WalCheckpointer::recordCommit(int pages) {
    std::lock_guard lock(mutex_);
    lastCommit_ = Clock::now();
    ++commits_;
    if (pages < pages_) {
        // The log started over without the worker (the game checkpointed it itself).
        pagesCopied_ = 0;
        ++logStarts_;
    }
    const bool startOverBecameDue =
        pages >= checkpoint::kPagesBeforeStartOver && pages_ < checkpoint::kPagesBeforeStartOver;
    pages_ = pages;
    gameTakesBound_ = checkpoint::gameStartsOver(pages);
    const bool retryAfterFailure = failedAtCommit_ != kNoFailure;
    failedAtCommit_ = kNoFailure;
    return startOverBecameDue || retryAfterFailure ||
           checkpoint::nextWorkerStep(logState()) != WorkerStep::Wait;
}

// Only a game that never pauses gets here. The worker cannot start the log over then: it
// would need the write lock between two setters and hold it for an fsync. So the game's
// connection does, right after this commit, at a moment the worker is not copying (a copy in
// flight lets the next commits try again, up to kMaxPages): the worker has copied all but
// the newest pages, and what is left is their short copy and the fsyncs. The file is not
// truncated (that alone costs tens of milliseconds for 32 MiB); it is written over from its
// start.
void WalCheckpointer::startLogOverAtTheBound(int pages) {
    std::unique_lock working(working_, std::try_to_lock);
    if (!working.owns_lock()) {
        if (pages < kMaxPages)
            return;
        working.lock();
    }
    const int rc =
        sqlite3_wal_checkpoint_v2(game_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::warning(std::string("database: checkpoint at the log's bound: ") + sqlite3_errstr(rc));
        return;
    }
    std::lock_guard lock(mutex_);
    logStartedOver();
    gameTakesBound_ = false;
}

void WalCheckpointer::logStartedOver() {
    pages_ = pagesCopied_ = 0;
    ++logStarts_;
}

// Under mutex_.
checkpoint::LogState WalCheckpointer::logState() const {
    return {pages_, pagesCopied_, Clock::now() >= lastCommit_ + kQuietTime, gameTakesBound_};
}

void WalCheckpointer::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // Without a connection of its own the worker leaves the log to the game's bound.
        const bool mayAct = failedAtCommit_ == kNoFailure && !workerFailed_;
        const WorkerStep step = mayAct ? checkpoint::nextWorkerStep(logState()) : WorkerStep::Wait;
        if (step != WorkerStep::Wait) {
            runStep(step, lock);
        } else if (mayAct && !gameTakesBound_ && pages_ >= checkpoint::kPagesBeforeStartOver) {
            wakeUp_.wait_until(lock, lastCommit_ + kQuietTime);
        } else {
            wakeUp_.wait(lock);
        }
    }
}

// Called and returns under `lock`, which it lets go while SQLite works.
void WalCheckpointer::runStep(WorkerStep step, std::unique_lock<std::mutex>& lock) {
    const std::uint64_t commitsBefore = commits_;
    const std::uint64_t logStartsBefore = logStarts_;
    const int copiedBefore = pagesCopied_;
    lock.unlock();
    sqlite3* db = workerConnection();
    Copy copy;
    Restart restart = Restart::Failed;
    if (step == WorkerStep::Copy)
        copy = copyLog(db);
    else
        restart = startLogOver(db, commitsBefore);
    lock.lock();
    if (logStarts_ != logStartsBefore)
        return;  // what was copied belongs to a log that is gone
    if (step == WorkerStep::Copy) {
        pagesCopied_ = std::max(pagesCopied_, copy.copiedFrames);
        // A copy that got nothing further waits for a commit (a reader may hold the log).
        if (copy.copiedFrames <= copiedBefore)
            failedAtCommit_ = commits_;
        return;
    }
    if (restart == Restart::Done) {
        logStartedOver();
    } else if (restart == Restart::Failed || commits_ == commitsBefore) {
        failedAtCommit_ = commits_;
    }
    // A setter that came first moved the quiet moment on; the worker waits for the next one.
}

sqlite3* WalCheckpointer::workerConnection() {
    if (worker_ || workerFailed_)
        return worker_;
    const int rc = sqlite3_open_v2(file_.c_str(), &worker_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        Log::warning("database checkpoint worker cannot open " + escapeForLog(file_.string()) +
                     ": " + sqlite3_errstr(rc) + "; the game empties the log at its bound");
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

WalCheckpointer::Copy WalCheckpointer::copyLog(sqlite3* db) {
    if (!db)
        return {};
    std::lock_guard working(working_);
    Copy copy;
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                             &copy.logFrames, &copy.copiedFrames);
    if (rc == SQLITE_BUSY)
        return {};  // another process checkpoints right now
    if (rc != SQLITE_OK) {
        Log::warning(std::string("database checkpoint worker: ") + sqlite3_errstr(rc));
        return {};
    }
    return copy;
}

// A setter that commits between the copy and the restart leaves new frames, and the log is
// simply started over at the next quiet moment.
WalCheckpointer::Restart WalCheckpointer::startLogOver(sqlite3* db, std::uint64_t commitsBefore) {
    const Copy copy = copyLog(db);
    if (copy.logFrames < 0)
        return Restart::Failed;
    if (copy.logFrames == 0)
        return Restart::Done;
    if (copy.copiedFrames < copy.logFrames)
        return Restart::SetterCameFirst;
    {
        // The game writes again: the write lock stays free for it.
        std::lock_guard lock(mutex_);
        if (commits_ != commitsBefore)
            return Restart::SetterCameFirst;
    }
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
    return workerCommitPages_ < copy.logFrames ? Restart::Done : Restart::SetterCameFirst;
}

}  // namespace engine
