#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

// Keeps the WAL of the game's database short without the game's own connection ever
// checkpointing. SQLite's automatic checkpoint runs inside the commit that crosses its
// threshold, so one setter in about a thousand would copy the log into the main file and
// fsync it. Here the game's connection only reports, after each commit, how long the log is,
// and a worker thread with a connection of its own does the rest:
//
// - once the log has grown by kPagesBeforeCheckpoint pages, a passive checkpoint copies it
//   into the main file; a passive checkpoint never takes the write lock, so setters go on;
// - the log then starts over from its beginning, which writes and fsyncs its header while
//   holding the write lock. The worker makes that commit itself once the game has committed
//   nothing for kQuietTime, so no setter pays or waits for that fsync;
// - a game that never goes quiet gets its log started over by its own connection in the commit
//   that reaches kMaxPages: that one setter waits for the fsyncs, and the log's file never
//   grows past kMaxPages and one commit.
class WalCheckpointer {
  public:
    static constexpr int kPagesBeforeCheckpoint = 256;  // 1 MiB of 4 KiB pages
    static constexpr int kMaxPages = 8192;              // 32 MiB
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
    void committed(int pages);
    void startLogOverNow();
    void run();
    // Opens the worker's connection on first use; nullptr (logged) when it cannot.
    sqlite3* workerConnection();
    // Copies the log without the write lock: its length in frames once all of it is copied,
    // or -1 when not all of it could be.
    int copyLog(sqlite3* db);
    enum class Restart { Done, SetterCameFirst, Failed };
    Restart startLogOver(sqlite3* db);
    static int afterWorkerCommit(void* self, sqlite3* db, const char* schema, int pages);

    sqlite3* game_;
    std::filesystem::path file_;
    sqlite3* worker_ = nullptr;
    bool workerFailed_ = false;
    int workerCommitPages_ = 0;  // the log's length after the worker's last commit
    std::mutex working_;

    // Shared with the game's thread, under mutex_ (never held while SQLite works).
    std::mutex mutex_;
    std::condition_variable wakeUp_;
    Clock::time_point lastCommit_ = Clock::now();
    int pagesCopied_ = 0;  // the log's length at the last checkpoint
    bool copyDue_ = false;
    bool restartDue_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
