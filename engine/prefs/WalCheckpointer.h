#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/prefs/CheckpointSchedule.h"

struct sqlite3;

namespace engine {

// Keeps the WAL of the game's database short without the game's own connection ever
// checkpointing in play. SQLite's automatic checkpoint runs inside the commit that crosses
// its threshold, so one setter in about a thousand would copy the log into the main file and
// fsync it. Here the game's connection only reports, after each commit, how long the log is,
// and a worker thread with a connection of its own does the rest (CheckpointSchedule.h says
// when):
//
// - a passive checkpoint copies the log into the main file; it never takes the write lock,
//   so setters go on, but its fsyncs can hold up a setter's write in the file system, so it
//   runs in quiet moments, and in a game that keeps writing only every so many pages;
// - the log then starts over from its beginning, which writes and fsyncs its header while
//   holding the write lock. The worker makes that commit itself once the game has committed
//   nothing for kQuietTime, so no setter pays for that fsync;
// - a game that never goes quiet gets its log started over by its own connection from a
//   little before kMaxPages on, at a commit where the worker is not copying: the worker has
//   copied all but the newest few pages, and that one setter pays their copy and two short
//   fsyncs (the next one the header's). The log's file never grows past kMaxPages and one
//   commit.
class WalCheckpointer {
  public:
    static constexpr int kMaxPages = checkpoint::kMaxPages;
    static constexpr std::chrono::milliseconds kQuietTime{50};

    // `game` is the game's connection to `file`: its automatic checkpoint is switched off and
    // its commits report the log's length here.
    WalCheckpointer(sqlite3* game, std::filesystem::path file);
    // Stops the worker (after the step it may be running) and gives the game's connection
    // its automatic checkpoint back.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Keeps the worker out of the log while the holder checkpoints on another connection
    // (two checkpoints at once would fail with SQLITE_BUSY).
    std::unique_lock<std::mutex> holdWorker() { return std::unique_lock(working_); }

  private:
    using Clock = std::chrono::steady_clock;

    static int afterCommit(void* self, sqlite3* db, const char* schema, int pages);
    // Records a commit of the game's; true when the worker has something to do now.
    bool recordCommit(int pages);
    void startLogOverAtTheBound(int pages);
    void run();
    checkpoint::LogState logState() const;
    // Under mutex_: the log starts from its beginning again.
    void logStartedOver();
    void runStep(checkpoint::WorkerStep step, std::unique_lock<std::mutex>& lock);
    // Opens the worker's connection on first use; nullptr (logged) when it cannot.
    sqlite3* workerConnection();
    struct Copy {
        int logFrames = -1;     // -1: the checkpoint failed
        int copiedFrames = -1;  // of them, in the main file now
    };
    // Copies the log into the main file without the write lock.
    Copy copyLog(sqlite3* db);
    enum class Restart { Done, SetterCameFirst, Failed };
    Restart startLogOver(sqlite3* db, std::uint64_t commitsBefore);
    static int afterWorkerCommit(void* self, sqlite3* db, const char* schema, int pages);

    sqlite3* game_;
    std::filesystem::path file_;
    sqlite3* worker_ = nullptr;
    bool workerFailed_ = false;
    int workerCommitPages_ = 0;  // the log's length after the worker's last commit
    std::mutex working_;

    // Shared with the game's thread, under mutex_ (never held while SQLite works).
    mutable std::mutex mutex_;
    std::condition_variable wakeUp_;
    Clock::time_point lastCommit_ = Clock::now();
    std::uint64_t commits_ = 0;
    int pages_ = 0;                // the log's length after the game's last commit
    int pagesCopied_ = 0;          // how many of them are in the main file
    std::uint64_t logStarts_ = 0;  // how many times the log started over
    bool gameTakesBound_ = false;
    // A step that failed is not tried again before the game's next commit.
    static constexpr std::uint64_t kNoFailure = UINT64_MAX;
    std::uint64_t failedAtCommit_ = kNoFailure;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
