/*
 * Tests the path of an analytics event from recording, through a queue kept in a database, to
 * upload in batches to a local HTTP collector. A batch is sealed under an id that it keeps over
 * failures, lost answers and restarts until it is acknowledged or parked, and the tests check both
 * ends: what the queue still holds and what the collector counted. Uploads advance as the test
 * steps the world, so most tests queue events, initialize, then step until a condition holds. One
 * test restarts this same program as a child that records until it is killed. The last ones run
 * the command that prints the queue and check that it leaves the database files alone.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <future>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "services/AnalyticsQueue.h"
#include "services/EventsCommand.h"
#include "services/QueuedAnalytics.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/services/ServiceTestSupport.h"

namespace services {
namespace {

using engine::test::TempFolder;
using test::Collector;
using test::LocalServer;
using test::SilentServer;
using test::stepUntil;

// Settings for tests that upload: small batches and short waits, so that several batches, failures
// and retries fit into one short run.
AnalyticsSettings uploadTo(const std::string& url) {
    AnalyticsSettings settings;
    settings.collectorUrl = url;
    // Tests count requests and batches from this size: 11 events make 4 + 4 + 3, and 6 events make
    // 4 + 2. Changing it breaks those expectations.
    settings.batchSize = 4;
    settings.uploadInterval = 0.05;
    settings.retryMaxSeconds = 2;
    return settings;
}

class AnalyticsQueueTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::setStderrEnabled(false); }
    void TearDown() override { engine::Log::setStderrEnabled(true); }

    // GoogleTest builds a new fixture object for each test, so each one starts in its own folder
    // without an earlier test's database.
    TempFolder folder_;
};

TEST_F(AnalyticsQueueTest, EventsOutliveTheProcessAndABatchKeepsItsIdUntilAcknowledged) {
    // Declared outside the block so that the id survives the closing of the first database handle,
    // which stands in for the end of the process.
    std::string sealedId;
    {
        auto db = engine::Database::open(folder_ / "casebook.db");
        engine::World world;
        QueuedAnalytics analytics(pumpOf(world), *db, AnalyticsSettings{});
        analytics.progressionEvent(ProgressionStatus::Start, "Level_1_1");
        analytics.designEvent("Choice_1_1_3");
        analytics.progressionEvent(ProgressionStatus::Complete, "Level_1_1");
        // Seals the first two events as a batch and leaves the third waiting. The reopened queue
        // must therefore restore both states.
        const auto batch = analytics.queue().nextBatch(2);
        ASSERT_TRUE(batch);
        ASSERT_EQ(batch->events.size(), 2u);
        EXPECT_EQ(batch->events[0].kind, "progression");
        EXPECT_EQ(batch->events[0].status, "start");
        EXPECT_EQ(batch->events[1].name, "Choice_1_1_3");
        sealedId = batch->batchId;
        // Counts one failed attempt, which the queue must still know after reopening.
        analytics.queue().recordFailure(sealedId);
    }
    auto db = engine::Database::open(folder_ / "casebook.db");
    AnalyticsQueue queue(*db);
    // The size covers sealed and waiting events alike: 2 in the batch and 1 outside it.
    EXPECT_EQ(queue.size(), 3);
    // The same batch comes back after the restart, with its events and its failure count.
    auto again = queue.nextBatch(10);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->batchId, sealedId);
    EXPECT_EQ(again->attempts, 1);
    // The limit is now 10 and a third event is waiting, yet the batch still holds two. A sealed
    // batch is not topped up, since its id must keep standing for the same events.
    EXPECT_EQ(again->events.size(), 2u);
    // Only the acknowledgement removes the batch and lets the next call seal the remaining event
    // under a new id.
    ASSERT_TRUE(queue.acknowledge(sealedId));
    auto rest = queue.nextBatch(10);
    ASSERT_TRUE(rest);
    EXPECT_NE(rest->batchId, sealedId);
    ASSERT_EQ(rest->events.size(), 1u);
    EXPECT_EQ(rest->events[0].status, "complete");
    ASSERT_TRUE(queue.acknowledge(rest->batchId));
    EXPECT_FALSE(queue.nextBatch(10));
    EXPECT_EQ(queue.size(), 0);
}

TEST_F(AnalyticsQueueTest, UploadsInBatchesWithTheBatchIdAsIdempotencyKey) {
    LocalServer local;
    Collector collector(local);
    local.start();
    auto db = engine::Database::open(folder_ / "casebook.db");
    engine::World world;
    QueuedAnalytics analytics(pumpOf(world), *db, uploadTo(local.origin() + "/collect"));
    // All events are queued before initialize starts the upload, so the batches fill to 4, 4 and 3
    // and the request count is predictable.
    for (int i = 0; i < 10; ++i)
        analytics.designEvent("Note_1_" + std::to_string(i));
    // A name outside ASCII must pass through the database and the request body unchanged.
    analytics.designEvent("案件報告");
    analytics.initialize();
    ASSERT_TRUE(stepUntil(world, [&] { return analytics.queue().size() == 0; }));
    EXPECT_EQ(collector.requests(), 3);  // 11 events in batches of 4
    EXPECT_TRUE(collector.headerMatchedBody());
    const auto names = collector.names();
    ASSERT_EQ(names.size(), 11u);
    // First and last names in their original places show that the order of recording holds across
    // batches.
    EXPECT_EQ(names.front(), "Note_1_0");
    EXPECT_EQ(names.back(), "案件報告");
}

TEST_F(AnalyticsQueueTest, AnOfflineCollectorLosesNothingAndBacksOff) {
    // Find a free port, then leave it closed: the collector is "offline".
    int port = 0;
    {
        // The probe takes a port that is free and gives it up when the block ends. The number is
        // kept because the collector has to appear later at the address the uploader already uses.
        LocalServer probe;
        port = probe.port();
    }
    auto db = engine::Database::open(folder_ / "casebook.db");
    engine::World world;
    QueuedAnalytics analytics(pumpOf(world), *db,
                              uploadTo("http://127.0.0.1:" + std::to_string(port) + "/collect"));
    analytics.initialize();
    for (int i = 0; i < 6; ++i)
        analytics.designEvent("offline_" + std::to_string(i));
    // Waits for a second failure, so that at least one retry has happened, not just the first
    // attempt.
    ASSERT_TRUE(stepUntil(world, [&] { return analytics.uploader().consecutiveFailures() >= 2; }));
    EXPECT_EQ(analytics.queue().size(), 6);
    // Although 6 events wait and a batch holds 4, only one batch exists: the uploader repeats the
    // failed one and does not seal another behind it.
    ASSERT_EQ(analytics.queue().batches().size(), 1u);
    EXPECT_GE(analytics.queue().batches()[0].attempts, 2);

    // Listens on the port the uploader has been trying all along; the next check confirms that
    // this very port was obtained.
    LocalServer local(port);
    ASSERT_EQ(local.port(), port);
    Collector collector(local);
    // The first request after the return still fails, so recovery has to survive one more retry.
    collector.refuseNext(1, 503);  // back, but not quite ready
    local.start();
    ASSERT_TRUE(stepUntil(world, [&] { return analytics.queue().size() == 0; }));
    EXPECT_EQ(collector.eventIds().size(), 6u);
    // A successful upload resets the failure count, whatever number it had reached while offline.
    EXPECT_EQ(analytics.uploader().consecutiveFailures(), 0);
}

TEST_F(AnalyticsQueueTest, ABatchWhoseAnswerWasLostIsResentUnderItsIdAndCountedOnce) {
    LocalServer local;
    Collector collector(local);
    // The collector takes in the batch but its answer is lost, so the sender cannot tell this from
    // a failed upload and must send again.
    collector.loseNextAnswers(2);
    local.start();
    auto db = engine::Database::open(folder_ / "casebook.db");
    engine::World world;
    QueuedAnalytics analytics(pumpOf(world), *db, uploadTo(local.origin() + "/collect"));
    for (int i = 0; i < 3; ++i)
        analytics.designEvent("once_" + std::to_string(i));
    analytics.initialize();
    ASSERT_TRUE(stepUntil(world, [&] { return analytics.queue().size() == 0; }));
    // Three events fit in one batch: two sends with lost answers plus one that is answered make 3
    // requests, of which 2 are repeats, and still 3 event ids.
    EXPECT_EQ(collector.requests(), 3);
    EXPECT_EQ(collector.repeatedBatches(), 2);
    EXPECT_EQ(collector.eventIds().size(), 3u);
}

// The child records events and uploads them until it is killed; it reports each event id
// once enqueue returned.
[[noreturn]] void recordUntilKilled(const std::filesystem::path& file, const std::string& url,
                                    int reportFd) {
    engine::Log::setStderrEnabled(false);
    auto db = engine::Database::open(file);
    engine::World world;
    AnalyticsSettings settings = uploadTo(url);
    // No pause between uploads, so that the kill is likely to fall while a request is under way.
    settings.uploadInterval = 0;
    AnalyticsQueue queue(*db);
    AnalyticsUploader uploader(pumpOf(world), queue, settings);
    uploader.start();
    for (int n = 0;; ++n) {
        QueuedEvent event;
        // The process id keeps ids of different rounds apart, as every child starts counting at 0
        // on the same database.
        event.eventId = "e" + std::to_string(getpid()) + "_" + std::to_string(n);
        event.kind = "design";
        event.name = "kill";
        event.session = "s";
        // An id is reported only after enqueue succeeded. A reported event is therefore always one
        // the queue accepted, which is what the parent relies on when it demands that each one
        // arrives.
        if (queue.enqueue(event)) {
            const std::string line = event.eventId + "\n";
            // Leaves at once without running destructors or exit handlers. The parent sees a
            // normal exit instead of a signal and fails the round.
            if (write(reportFd, line.data(), line.size()) < 0)
                _exit(3);
        }
        // One step per event lets the uploader work in between, so recording and uploading
        // overlap.
        world.step(test::kFrame);
    }
}

// The child is this test program started anew with these variables set (a forked copy of the
// test, whose collector already runs threads, may not start threads of its own): it records
// before any test runs.
constexpr const char* kRecorderDatabase = "CASEBOOK_TEST_RECORDER_DATABASE";
constexpr const char* kRecorderUrl = "CASEBOOK_TEST_RECORDER_URL";
constexpr const char* kRecorderReportFd = "CASEBOOK_TEST_RECORDER_FD";

// GoogleTest runs an environment's SetUp before the first test, which lets the child branch off
// there. In an ordinary run the variables are not set and SetUp does nothing.
class RecorderChild : public ::testing::Environment {
  public:
    void SetUp() override {
        const char* database = std::getenv(kRecorderDatabase);
        const char* url = std::getenv(kRecorderUrl);
        const char* fd = std::getenv(kRecorderReportFd);
        // All three variables are required. The call does not return, so the child never reaches
        // the tests and cannot start children of its own.
        if (database && url && fd)
            recordUntilKilled(database, url, std::atoi(fd));
    }
};
// Initializing this variable registers the environment before main runs. GoogleTest takes
// ownership of the object and deletes it, so nothing here may.
[[maybe_unused]] ::testing::Environment* const recorderChild =
    ::testing::AddGlobalTestEnvironment(new RecorderChild);

// Starts the recorder and returns its process id, or -1 when the spawn fails. The descriptor
// number is passed as text and stays valid in the child because the caller leaves that end of the
// pipe inheritable.
pid_t startRecorder(const std::filesystem::path& file, const std::string& url, int reportFd) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    environment.push_back(std::string(kRecorderDatabase) + "=" + file.string());
    environment.push_back(std::string(kRecorderUrl) + "=" + url);
    environment.push_back(std::string(kRecorderReportFd) + "=" + std::to_string(reportFd));
    // These are pointers into the strings above, so they are collected only once that list is
    // complete. A later push_back could move the strings and leave the pointers dangling.
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    // posix_spawn finds the end of the environment by this null pointer.
    envp.push_back(nullptr);
    // On Linux this link leads to the running executable, so the child is the same build, whatever
    // its path or the current directory.
    std::string program = "/proc/self/exe";
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Keeps what the child prints on standard output, such as GoogleTest's own lines, out of the
    // parent's test output.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int error = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? child : -1;
}

TEST_F(AnalyticsQueueTest, KilledMidUploadNoEventIsLostAndNoneCountedTwice) {
    LocalServer local;
    Collector collector(local);
    const std::string url = local.origin() + "/collect";
    const auto file = folder_ / "casebook.db";
    // Collects the reported ids of all rounds, since events left by one killed child may be
    // uploaded by a later one.
    std::set<std::string> recorded;
    local.start();
    for (int round = 0; round < 12; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The child must not inherit the read end. The write end is left without this flag, as the
        // child needs it after the new program starts.
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        const pid_t child = startRecorder(file, url, fds[1]);
        // While the parent held a write end too, its read would never reach the end of the pipe
        // and the loop after the kill would hang.
        close(fds[1]);
        ASSERT_GT(child, 0);
        // The kill comes at a different moment of each round, counted from the first event
        // (a new program takes a while to start, longer under the sanitizers).
        std::string text;
        char buffer[4096];
        // Blocks until the first id is reported, or returns 0 if the child ends before that.
        ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        // The product is taken before the remainder, so the wait runs from 20000 to 59999
        // microseconds. Round 5 gives 39595 and waits 59595; round 6 gives 47514, wraps to 7514
        // and waits 27514.
        usleep(static_cast<useconds_t>(20000 + 7919 * round % 40000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Makes sure the child was still recording when the signal came, and had not already
        // exited by itself.
        ASSERT_TRUE(WIFSIGNALED(status));
        // Bytes written before the kill stay in the pipe, so they are read until its end. Parsing
        // waits until everything is joined, because an id may be split between two reads.
        while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        close(fds[0]);
        std::istringstream lines(text);
        std::string id;
        while (lines >> id)
            recorded.insert(id);
    }
    // A later run drains whatever the killed ones left.
    auto db = engine::Database::open(file);
    engine::World world;
    AnalyticsQueue queue(*db);
    AnalyticsUploader uploader(pumpOf(world), queue, uploadTo(url));
    uploader.start();
    ASSERT_TRUE(stepUntil(
        world, [&] { return queue.size() == 0; }, 30));

    const auto received = collector.eventIds();
    const std::set<std::string> unique(received.begin(), received.end());
    // The set keeps one copy of each id, so a difference in size means that some id was received
    // more than once.
    EXPECT_EQ(unique.size(), received.size()) << "an event was counted twice";
    // Every reported event arrived; a kill between commit and report may add unreported ones.
    for (const std::string& id : recorded)
        EXPECT_TRUE(unique.contains(id)) << id;
    // Guards against an empty success: the rounds must report more than one event each on average.
    EXPECT_GT(recorded.size(), 12u);
}

TEST_F(AnalyticsQueueTest, ABatchRefusedForGoodIsParkedAndTheNextOnesGoOn) {
    LocalServer local;
    Collector collector(local);
    // Only the first request gets status 400, an answer that sending again would not change.
    collector.refuseNext(1, 400);
    local.start();
    auto db = engine::Database::open(folder_ / "casebook.db");
    engine::World world;
    QueuedAnalytics analytics(pumpOf(world), *db, uploadTo(local.origin() + "/collect"));
    for (int i = 0; i < 6; ++i)
        analytics.designEvent("Note_2_" + std::to_string(i));
    analytics.initialize();
    // The first four go in the refused batch; the other two reach the collector after it.
    ASSERT_TRUE(stepUntil(world, [&] { return collector.names().size() == 2; }));
    EXPECT_EQ(collector.names(), (std::vector<std::string>{"Note_2_4", "Note_2_5"}));
    EXPECT_EQ(collector.requests(), 2);
    EXPECT_EQ(analytics.uploader().consecutiveFailures(), 0);
    // The collector has the second batch before the uploader has handled the answer to it. Until
    // then both batches are listed, so the test steps on until only the parked one is left.
    ASSERT_TRUE(stepUntil(world, [&] { return analytics.queue().batches().size() == 1; }));
    const EventBatch parked = analytics.queue().batches().front();
    EXPECT_EQ(parked.refusedWith, 400);
    // Parked events still count towards the size. Waiting for a size of zero would never end here.
    EXPECT_EQ(analytics.queue().size(), 4);  // kept for support
    EXPECT_EQ(analytics.queue().nextBatch(10), std::nullopt) << "never sent again";

    std::ostringstream out, err;
    // The command opens the file by its path while the game's own connection is still open.
    EXPECT_EQ(printEventQueue(folder_ / "casebook.db", out, err), 0) << err.str();
    EXPECT_NE(out.str().find("擱置批次 " + parked.batchId + ": 收集端以 HTTP 400 拒收, 4 筆"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("擱置: 1 批, 4 筆事件"), std::string::npos);
}

TEST(AnalyticsUploaderAnswers, OnlyThoseARetryCanChangeAreRetried) {
    struct Answer {
        int status;
        bool retried;
    };
    // Of the client errors listed, only 408 and 429 are worth another try, while both server
    // errors are. The redirect 301 counts as a final refusal.
    for (const Answer a : {Answer{0, true}, Answer{408, true}, Answer{429, true}, Answer{500, true},
                           Answer{503, true}, Answer{400, false}, Answer{401, false},
                           Answer{404, false}, Answer{413, false}, Answer{301, false}})
        EXPECT_EQ(AnalyticsUploader::retryCanHelp(a.status), a.retried) << a.status;
}

TEST_F(AnalyticsQueueTest, ACollectorThatNeverAnswersHoldsTheShutdownOnlyForItsBound) {
    SilentServer collector("/collect");
    auto db = engine::Database::open(folder_ / "casebook.db");
    // Held by pointers so that the test can destroy both at a chosen moment, on another thread,
    // and time it.
    auto world = std::make_unique<engine::World>();
    auto analytics = std::make_unique<QueuedAnalytics>(pumpOf(*world), *db,
                                                       uploadTo(collector.origin() + "/collect"));
    analytics->designEvent("stalled");
    analytics->initialize();
    // The request must be on its way before the shutdown starts, or there would be nothing to wait
    // for.
    ASSERT_TRUE(stepUntil(*world, [&] { return collector.requests() > 0; }));
    // The request waits for an answer that never comes; the shutdown waits for the request to
    // give up, and no longer.
    auto shutdown = std::async(std::launch::async, [&] {
        // The analytics object was built on the world's pump, so it goes first.
        analytics.reset();
        world.reset();
    });
    // Allows two seconds beyond the worker's bound, so that a slow machine does not fail the test.
    const bool ended = shutdown.wait_for(HttpWorker::kShutdownBound + std::chrono::seconds(2)) ==
                       std::future_status::ready;
    // Even when the bound was missed, the thread has to finish before the database is read below,
    // as it is still using the objects captured by reference.
    shutdown.wait();
    EXPECT_TRUE(ended) << "the shutdown waited past the request's own timeouts";
    AnalyticsQueue queue(*db);
    EXPECT_EQ(queue.size(), 1) << "the batch stays queued for the next run";
    EXPECT_EQ(queue.batches().size(), 1u);
}

TEST_F(AnalyticsQueueTest, TheEventsCommandPrintsTheQueue) {
    {
        auto db = engine::Database::open(folder_ / "casebook.db");
        engine::World world;
        QueuedAnalytics analytics(pumpOf(world), *db, AnalyticsSettings{});
        analytics.progressionEvent(ProgressionStatus::Start, "Level_2_1");
        // The line break must come out as a visible backslash and n, so that an event name cannot
        // begin an output line of its own.
        analytics.designEvent("forged\n[error] line");
        // Seals only the first event, so the output has to show a batch and an event still waiting
        // outside it.
        analytics.queue().nextBatch(1);
    }
    std::ostringstream out, err;
    EXPECT_EQ(printEventQueue(folder_ / "casebook.db", out, err), 0) << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("分析事件佇列: 2 筆"), std::string::npos);
    EXPECT_NE(text.find("progression start  Level_2_1"), std::string::npos);
    EXPECT_NE(text.find("forged\\n[error] line"), std::string::npos);
    EXPECT_NE(text.find("待上傳批次"), std::string::npos);

    std::ostringstream none;
    // A missing database is an error, and looking for it must not create an empty file, as opening
    // a database for writing often would.
    EXPECT_EQ(printEventQueue(folder_ / "missing.db", out, none), 1);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing.db"));
}

// Directory iteration has no fixed order, so the names are sorted to make two listings comparable.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(AnalyticsQueueTest, TheEventsCommandReadsWhileTheGameRunsAndChangesNothing) {
    auto db = engine::Database::open(folder_ / "casebook.db");
    engine::World world;
    QueuedAnalytics analytics(pumpOf(world), *db, AnalyticsSettings{});
    analytics.designEvent("still_in_the_wal");
    const std::vector<std::string> before = filesIn(folder_.path());
    // Confirms the starting point: SQLite's write-ahead log is present because the game's
    // connection is open, so the command has to read recent events through it.
    ASSERT_NE(std::find(before.begin(), before.end(), "casebook.db-wal"), before.end());
    std::ostringstream out, err;
    EXPECT_EQ(printEventQueue(folder_ / "casebook.db", out, err), 0) << err.str();
    EXPECT_NE(out.str().find("still_in_the_wal"), std::string::npos);
    // Compares file names only. It would catch a log removed or a file added by the command, not a
    // change inside one.
    EXPECT_EQ(filesIn(folder_.path()), before);
    // A further write succeeds, so the command left no lock behind that blocks the game.
    analytics.designEvent("the game still writes");
    EXPECT_EQ(analytics.queue().size(), 2);
}

TEST_F(AnalyticsQueueTest, TheEventsCommandLeavesAClosedDatabaseAsItWas) {
    {
        auto db = engine::Database::open(folder_ / "casebook.db");
        AnalyticsQueue queue(*db);
    }
    // Listed after the block has closed the database, so any log file the command left behind
    // would show up as a new name.
    const std::vector<std::string> before = filesIn(folder_.path());
    std::ostringstream out, err;
    EXPECT_EQ(printEventQueue(folder_ / "casebook.db", out, err), 0) << err.str();
    EXPECT_NE(out.str().find("分析事件佇列: 0 筆"), std::string::npos);
    EXPECT_EQ(filesIn(folder_.path()), before) << "no -wal or -shm made";
}

TEST_F(AnalyticsQueueTest, TheEventsCommandRefusesADamagedDatabaseAndLeavesItInPlace) {
    const std::string garbage(8192, 'x');
    // The temporary stream is flushed and closed at the end of this statement, so the command
    // finds the complete file.
    std::ofstream(folder_ / "casebook.db", std::ios::binary) << garbage;
    std::ostringstream out, err;
    EXPECT_EQ(printEventQueue(folder_ / "casebook.db", out, err), 1);
    EXPECT_NE(err.str().find("讀不了資料庫"), std::string::npos);
    EXPECT_NE(err.str().find("not a database"), std::string::npos) << err.str();
    // Printing a count of zero would make a damaged file look like an empty queue.
    EXPECT_EQ(out.str().find("0 筆"), std::string::npos);
    EXPECT_EQ(filesIn(folder_.path()), (std::vector<std::string>{"casebook.db"}));
    std::ifstream in(folder_ / "casebook.db", std::ios::binary);
    // The bytes must be unchanged: the command may neither repair the file nor replace it with a
    // new database.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

}  // namespace
}  // namespace services
