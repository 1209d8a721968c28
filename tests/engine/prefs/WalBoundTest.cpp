#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/WalCheckpointer.h"
#include "tests/engine/prefs/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 300;

std::string keyFor(int write) {
    return "NOTE" + std::to_string(write % kKeys);
}

std::uintmax_t sizeOf(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

class WalBound : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderrEnabled(false);
        Log::clear();
    }
    void TearDown() override { Log::setStderrEnabled(true); }

    test::TempFolder folder;
    fs::path file = folder / "casebook.db";
    fs::path wal = folder / "casebook.db-wal";
};

// Without any checkpoint 40,000 writes without a pause would leave a log of about 160 MB. The
// worker copies it but cannot start it over while setters keep coming; the commit that
// reaches kMaxPages empties it, so the file never holds more than that and one commit.
TEST_F(WalBound, TheLogStaysShortOverManyWritesWithoutAPauseAndHoldsEveryValue) {
    constexpr int kWrites = 40000;
    constexpr std::uintmax_t kFrameBytes = 4096 + 24;
    constexpr std::uintmax_t kFramesOfOneCommit = 16;
    constexpr std::uintmax_t kBound =
        32 + (WalCheckpointer::kMaxPages + kFramesOfOneCommit) * kFrameBytes;
    std::uintmax_t largest = 0;
    {
        auto db = Database::open(file);
        ASSERT_TRUE(db->persistent());
        PrefsStore store(*db);
        for (int i = 0; i < kWrites; ++i) {
            ASSERT_TRUE(store.setInt(keyFor(i), i));
            if (i % 100 == 0)
                largest = std::max(largest, sizeOf(wal));
        }
        largest = std::max(largest, sizeOf(wal));
    }
    EXPECT_GT(largest, 0u);
    EXPECT_LT(largest, kBound);
    auto db = Database::open(file);
    PrefsStore store(*db);
    for (int i = kWrites - kKeys; i < kWrites; ++i)
        EXPECT_EQ(store.getInt(keyFor(i), -1), i) << keyFor(i);
    EXPECT_FALSE(Log::contains("checkpoint"));
}

int recordLogPages(void* pages, sqlite3*, const char*, int count) {
    *static_cast<int*>(pages) = count;
    return SQLITE_OK;
}

// After a burst of writes the game goes quiet and the worker starts the log over: the next
// commit (made here on a connection of the test's own) finds a log a few frames long.
TEST_F(WalBound, TheLogStartsOverWhenTheGameGoesQuiet) {
    auto db = Database::open(file);
    PrefsStore store(*db);
    for (int i = 0; i < 2 * checkpoint::kPagesBeforeStartOver; ++i)
        ASSERT_TRUE(store.setInt(keyFor(i), i));
    sqlite3* probe = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &probe, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(probe, 2000);
    int logPages = -1;
    sqlite3_wal_hook(probe, &recordLogPages, &logPages);
    constexpr int kSmallLog = 4;
    for (int attempt = 0; attempt < 100 && (logPages < 0 || logPages > kSmallLog); ++attempt) {
        std::this_thread::sleep_for(WalCheckpointer::kQuietTime * 2);
        ASSERT_EQ(sqlite3_exec(probe, "PRAGMA user_version = 0", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    sqlite3_close_v2(probe);
    EXPECT_LE(logPages, kSmallLog);
    EXPECT_GE(logPages, 1);
}

// A child process writes and tells the parent after each setter returns; the parent kills it
// mid-stream (checkpoints included) and finds every value the child was told was written.
TEST_F(WalBound, AKilledGameLosesNothingItWrote) {
    int toParent[2];
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(toParent[0]);
        auto db = Database::open(file);
        PrefsStore store(*db);
        for (int i = 0;; ++i) {
            if (!store.setInt(keyFor(i), i) || write(toParent[1], &i, sizeof i) != sizeof i)
                _exit(1);
        }
    }
    close(toParent[1]);
    constexpr int kWritesBeforeKill = 6000;
    int written = -1;
    int value = 0;
    while (written < kWritesBeforeKill && read(toParent[0], &value, sizeof value) == sizeof value)
        written = value;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(toParent[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(written, kWritesBeforeKill);

    auto db = Database::open(file);
    ASSERT_TRUE(db->persistent());
    EXPECT_TRUE(db->movedAsideTo().empty());
    PrefsStore store(*db);
    // The child may have written more after its last report: each key holds the value
    // reported or a later one of the same key.
    for (int i = written - kKeys + 1; i <= written; ++i) {
        const int held = store.getInt(keyFor(i), -1);
        EXPECT_TRUE(held >= i && held % kKeys == i % kKeys) << keyFor(i) << " holds " << held;
    }
}

}  // namespace
}  // namespace engine
