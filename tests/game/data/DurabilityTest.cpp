/*
 * Checks that a preference whose setter has returned is still there after its process is killed.
 * Each round forks a child that writes rising numbers through the setters and reports each one
 * over a pipe; the parent kills it, drains the pipe and compares the reopened file with what was
 * reported. The store in use is a process-wide pointer, so whoever installs one with Prefs::use
 * must clear it before that store is destroyed.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/PlayerPrefHelper.h"
#include "tests/engine/prefs/TempFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using P = PlayerPrefHelper;

// Both sides deal in numbers, so a key holding a text can be compared like the others.
struct Slot {
    std::function<void(int)> write;
    std::function<int()> read;
};

// The keys the writer cycles through: value v goes to slot v % size.
const std::vector<Slot>& slots() {
    // There are nine slots, so value 1000 goes to slot 1, the tickets, and 1007 to slot 8, the
    // text.
    static const std::vector<Slot> all{
        {P::SetGameCoin, P::GetGameCoin},
        {P::SetTickets, P::GetTickets},
        {P::SetExp, P::GetExp},
        {P::SetLevel, P::GetLevel},
        {[](int v) { P::SetNoteTip(6, v); }, [] { return P::GetNoteTip(6); }},
        {[](int v) { P::SetNowStageID(2, v); }, [] { return P::GetNowStageID(2); }},
        {[](int v) { P::SetToolBag(1, v); }, [] { return P::GetToolBag(1); }},
        {[](int v) { P::SetFirstClickPlay(3, 2, v); }, [] { return P::GetFirstClickPlay(3, 2); }},
        {[](int v) { P::SetSlot8Choice("選項" + std::to_string(v)); },
         [] {
             // The prefix is cut off by its byte length, so "選項1007" gives 1007. An empty text
             // gives -1, which no write produces, because stoi would throw on it.
             const std::string text = P::GetSlot8Choice();
             return text.empty() ? -1 : std::stoi(text.substr(std::string("選項").size()));
         }},
    };
    return all;
}

// What a slot reads before anything was written to it.
std::map<std::size_t, int> freshValues() {
    auto db = engine::Database::inMemory();
    engine::PrefsStore store(*db);
    engine::Prefs::use(&store);
    std::map<std::size_t, int> values;
    for (std::size_t i = 0; i < slots().size(); ++i)
        values[i] = slots()[i].read();
    engine::Prefs::use(nullptr);
    return values;
}

// Runs in the child until it is killed: every value is reported once its setter returned.
[[noreturn]] void writeUntilKilled(const fs::path& file, int firstValue, int reportFd) {
    engine::Log::setStderrEnabled(false);
    auto db = engine::Database::open(file);
    engine::PrefsStore store(*db);
    engine::Prefs::use(&store);
    // The numbers rise without gaps, so the parent can tell from the last report which write came
    // next.
    for (int value = firstValue;; ++value) {
        slots()[static_cast<std::size_t>(value) % slots().size()].write(value);
        // The report follows the setter; sent earlier, it would promise a write that might not
        // have happened. A failed report ends the child normally, which the parent's WIFSIGNALED
        // check turns into a test failure.
        if (write(reportFd, &value, sizeof value) != sizeof value)
            _exit(3);
    }
}

std::vector<int> readReports(int fd) {
    std::vector<int> values;
    int value = 0;
    // Reports already in the pipe outlive the child. The loop ends when read returns 0, which
    // needs every write end closed.
    while (read(fd, &value, sizeof value) == sizeof value)
        values.push_back(value);
    return values;
}

std::string integrityCheck(engine::Database& db) {
    engine::Statement check = db.prepare("PRAGMA integrity_check");
    return check.step() == engine::Statement::Step::Row ? check.columnText(0) : "no answer";
}

TEST(Durability, EveryReturnedWriteSurvivesTheProcessBeingKilled) {
    constexpr int kKills = 200;
    constexpr int kKillsPerFile = 25;
    constexpr auto kTimeLimit = std::chrono::seconds(90);
    engine::Log::setStderrEnabled(false);
    engine::test::TempFolder folder;
    const fs::path file = folder / "casebook.db";
    const std::map<std::size_t, int> fresh = freshValues();
    // The fixed seed repeats the same delays on each run, though where a kill lands still varies.
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicros(0, 8000);

    std::map<std::size_t, int> expected = fresh;
    int nextValue = 1000;
    int kills = 0, killsMidWrite = 0;
    long confirmedWrites = 0;
    const auto started = std::chrono::steady_clock::now();
    while (kills < kKills && std::chrono::steady_clock::now() - started < kTimeLimit) {
        // Now and then a new file, so that kills also land while the file is being created.
        if (kills % kKillsPerFile == 0) {
            // SQLite's side files go with the database, or an old log could meet a new file.
            for (const char* suffix : {"", "-wal", "-shm"})
                fs::remove(file.string() + suffix);
            expected = fresh;
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(file, nextValue, fds[1]);
        }
        // The parent's own copy of the write end must go, or readReports would wait forever.
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting ensures the child is gone before its file is opened again.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        const std::vector<int> reported = readReports(fds[0]);
        close(fds[0]);
        ++kills;
        killsMidWrite += reported.empty() ? 0 : 1;
        confirmedWrites += static_cast<long>(reported.size());

        for (int value : reported)
            expected[static_cast<std::size_t>(value) % slots().size()] = value;
        // The one write that may have been under way when the kill came.
        const int inFlight = reported.empty() ? nextValue : reported.back() + 1;

        auto db = engine::Database::open(file);
        ASSERT_TRUE(db->movedAsideTo().empty()) << "a killed writer left a file taken as damaged";
        ASSERT_EQ(integrityCheck(*db), "ok");
        engine::PrefsStore store(*db);
        engine::Prefs::use(&store);
        for (std::size_t i = 0; i < slots().size(); ++i) {
            const int actual = slots()[i].read();
            // With 1004 reported last, 1005 was in flight, so slot 6 may hold either 1005 or its
            // earlier value.
            const bool wasInFlight = static_cast<std::size_t>(inFlight) % slots().size() == i;
            if (!(actual == expected[i] || (wasInFlight && actual == inFlight))) {
                ADD_FAILURE() << "kill " << kills << ", slot " << i << ": read " << actual
                              << ", expected " << expected[i];
            }
            // An unreported write that did reach the file is what the next round must find.
            expected[i] = actual;
        }
        engine::Prefs::use(nullptr);
        // The number in flight is skipped because it may already be stored.
        nextValue = inFlight + 1;
    }
    std::cout << "[ durability ] " << kills << " kills (" << killsMidWrite
              << " in the middle of writing), " << confirmedWrites << " writes confirmed\n";
    EXPECT_EQ(kills, kKills);
}

}  // namespace
}  // namespace game
