/*
 * Drives the game through long unattended runs and checks the rules they are judged by. Two tests
 * fill SoakOptions, run soak() and read its SoakResult; the one with the read-only folder moves
 * the run into a forked child when the test is root and gets the result back as text over a pipe.
 * The others use Invariants directly: the allowed status moves as tables, then check(), which
 * compares the stored values with what the same object saw before.
 */
#include "app/playthrough/Soak.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/playthrough/Invariants.h"
#include "engine/core/Log.h"
#include "game/data/PlayerPrefHelper.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/game/shell/StoreFixture.h"

namespace playthrough {
namespace {

using game::ChapterStatus;
using game::StageStatus;
using P = game::PlayerPrefHelper;

TEST(Soak, AFewThousandFramesOfRandomTapsKeepEveryInvariant) {
    engine::Log::setStderrEnabled(false);
    SoakOptions options;
    options.frames = 4000;
    options.seed = 3;
    options.content = CASEBOOK_CONTENT_DIR;
    const SoakResult result = soak(options);
    EXPECT_TRUE(result.ok) << result.failure;
    EXPECT_EQ(result.frames, 4000);
    EXPECT_GT(result.taps, 300);
    EXPECT_GT(result.screenChanges, 10);
    EXPECT_GT(result.rssEndKb, 0);
}

namespace fs = std::filesystem;

// The soak run by an ordinary user when this test runs as root, who writes into any folder:
// in a child process that gives up root first.
SoakResult soakAsAnOrdinaryUser(const SoakOptions& options) {
    // Root is not held back by permission bits, so a read-only folder would still take its writes;
    // any other user can run the soak in this process.
    if (geteuid() != 0)
        return soak(options);
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        constexpr uid_t kNobody = 65534;
        // The group goes first: once setuid has given up root, the process may no longer change
        // its group.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
            _exit(2);
        const SoakResult result = soak(options);
        std::ostringstream report;
        report << result.ok << " " << result.restarts << " " << result.freshStarts << " "
               << result.failure;
        const std::string text = report.str();
        // _exit leaves without running exit handlers or flushing stdio buffers copied from the
        // parent. Code 2 means the user could not be changed, 3 that the report was not written in
        // full.
        _exit(write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 3);
    }
    // The parent must close its own write end, or read() below would never see the end of the
    // pipe. Reading comes before waitpid so that a long report cannot block the child on a full
    // pipe.
    close(fds[1]);
    std::string text;
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    SoakResult result;
    std::istringstream report(text);
    report >> result.ok >> result.restarts >> result.freshStarts;
    std::getline(report >> std::ws, result.failure);
    // The message carries the raw wait status, not the exit code: on Linux an exit with 2 shows as
    // 512.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        result.failure = "the soak as an ordinary user did not run: " + std::to_string(status);
    return result;
}

// A data folder the game cannot write: it plays on what it holds in memory, and a restart
// through the quit dialog begins afresh, as a player's would. That breaks no rule.
TEST(Soak, AFolderTheGameCanOnlyHoldInMemoryBreaksNoInvariantAcrossRestarts) {
    engine::Log::setStderrEnabled(false);
    const engine::test::TempFolder folder;
    const fs::path data = folder / "data";
    fs::create_directories(data);
    const fs::perms readable = fs::perms::owner_all | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read |
                               fs::perms::others_exec;
    fs::permissions(folder.path(), readable);
    // 0755 without the owner's write bit is 0555. The outer folder stays at 0755 so that another
    // user can still reach data inside it.
    fs::permissions(data, readable & ~fs::perms::owner_write);
    SoakOptions options;
    options.frames = 3000;
    options.seed = 1;
    options.dataDir = data;
    options.content = CASEBOOK_CONTENT_DIR;
    const SoakResult result = soakAsAnOrdinaryUser(options);
    fs::permissions(data, fs::perms::owner_all);
    EXPECT_TRUE(result.ok) << result.failure;
    // Without at least one restart the comparison below would hold as 0 == 0 and prove nothing.
    EXPECT_GT(result.restarts, 0);
    EXPECT_EQ(result.freshStarts, result.restarts);
}

TEST(Invariants, ChapterStatusesMoveOnlyForward) {
    using C = ChapterStatus;
    struct Case {
        C from;
        C to;
        bool allowed;
    };
    const Case cases[] = {
        {C::Lock, C::Playing, true},     {C::Playing, C::Done, true},
        {C::Playing, C::Complete, true}, {C::Done, C::Complete, true},
        {C::Done, C::Done, true},        {C::Lock, C::Done, false},
        {C::Complete, C::Done, false},   {C::Done, C::Playing, false},
        {C::Playing, C::Lock, false},    {C::Lock, C::Complete, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Invariants::chapterMayMove(c.from, c.to), c.allowed)
            << static_cast<int>(c.from) << " -> " << static_cast<int>(c.to);
    using S = StageStatus;
    // Done back to Reading is the one backward move this table allows.
    const struct {
        S from, to;
        bool allowed;
    } stageCases[] = {
        {S::Lock, S::Playable, true},  {S::Playable, S::Reading, true},
        {S::Reading, S::Done, true},   {S::Done, S::Reading, true},
        {S::Done, S::Done, true},      {S::Reading, S::Lock, false},
        {S::Done, S::Playable, false}, {S::Reading, S::Playable, false},
    };
    for (const auto& c : stageCases)
        EXPECT_EQ(Invariants::stageMayMove(c.from, c.to), c.allowed)
            << static_cast<int>(c.from) << " -> " << static_cast<int>(c.to);
}

class InvariantsOnStore : public game::test::StoreFixture {};

TEST_F(InvariantsOnStore, NegativeCountsAndBackwardMovesAreCaught) {
    engine::World world;
    // check() returns nullopt while the rules hold. Both calls need the same object: Done is a
    // fault only because the first call saw Complete.
    Invariants invariants;
    P::SetChapterStatus(1, ChapterStatus::Complete);
    EXPECT_EQ(invariants.check(world), std::nullopt);
    P::SetChapterStatus(1, ChapterStatus::Done);
    EXPECT_NE(invariants.check(world), std::nullopt);

    // A new object has not seen Complete, so the backward move above cannot be what it reports.
    Invariants fresh;
    P::SetTickets(-1);
    const auto tickets = fresh.check(world);
    ASSERT_TRUE(tickets.has_value());
    EXPECT_NE(tickets->find("tickets"), std::string::npos);
    P::SetTickets(0);
    P::SetGameCoin(-3);
    EXPECT_NE(fresh.check(world), std::nullopt);
}

}  // namespace
}  // namespace playthrough
