/*
 * Drives the local push service through whole frames of an engine world and checks what reaches
 * its listeners. The fixture's make() builds a service on a temporary folder, so a second service
 * made in the same test meets the files the first one left. Tests put links and messages into the
 * inbox folder, step the world past the poll interval and then look at the callbacks, the folder
 * and the shared log. Login events take another path, into the analytics queue, and are read
 * straight from there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"
#include "services/Inbox.h"
#include "services/LocalPushMessaging.h"
#include "services/QueuedAnalytics.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/services/ServiceTestSupport.h"

namespace services {
namespace {

using engine::test::TempFolder;
using test::stepSeconds;

class MessagingTest : public ::testing::Test {
  protected:
    // The log is shared by the whole process, so it is emptied before a test counts or searches
    // its lines.
    void SetUp() override {
        engine::Log::clear();
        engine::Log::setStderrEnabled(false);
        // Set before make() hands the settings over. With a poll every 0.5 s, a step of 0.6 s (36
        // frames at 60 per second) takes in one poll.
        settings_.inboxPollSeconds = 0.5;
    }
    void TearDown() override { engine::Log::setStderrEnabled(true); }

    std::unique_ptr<LocalPushMessaging> make() {
        return std::make_unique<LocalPushMessaging>(pumpOf(world_), settings_, folder_.path(),
                                                    analytics_);
    }
    std::filesystem::path inbox() const { return LocalPushMessaging::inboxFolder(folder_.path()); }

    TempFolder folder_;
    engine::World world_;
    std::unique_ptr<engine::Database> db_ = engine::Database::inMemory();
    // Built from world_ and *db_, so both must stay declared above it: members are initialised in
    // declaration order and destroyed in reverse.
    QueuedAnalytics analytics_{pumpOf(world_), *db_, AnalyticsSettings{}};
    MessagingSettings settings_;
};

TEST_F(MessagingTest, TheTokenIsIssuedOnceKeptPrivateAndNeverLogged) {
    // Lives outside the block so that the first service can be destroyed while its token is kept
    // for comparison with the second one's.
    std::string first;
    {
        auto messaging = make();
        auto sub = messaging->onTokenReceived([&](const std::string& t) { first = t; });
        EXPECT_TRUE(first.empty()) << "delivered in a later frame";
        world_.step(test::kFrame);
        ASSERT_EQ(first.size(), 32u);
    }
    struct stat info {};
    ASSERT_EQ(stat((folder_ / "push-token").c_str(), &info), 0);
    // The mask drops the file type bits of st_mode; 0600 lets the owner alone read and write the
    // token.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::string second;
    auto messaging = make();
    auto sub = messaging->onTokenReceived([&](const std::string& t) { second = t; });
    world_.step(test::kFrame);
    EXPECT_EQ(second, first);
    for (const auto& line : engine::Log::lines())
        EXPECT_EQ(line.text.find(first), std::string::npos) << line.text;
}

TEST_F(MessagingTest, ALaunchLinkWaitsForItsFirstListener) {
    auto messaging = make();
    messaging->receiveLink("casebook://stage/1-2");
    // A full second of frames passes with nobody subscribed, which shows that the link is held and
    // not dropped at the first frame.
    stepSeconds(world_, 1);
    std::vector<std::string> links;
    auto sub = messaging->onDynamicLink([&](const DynamicLink& l) { links.push_back(l.url); });
    world_.step(test::kFrame);
    EXPECT_EQ(links, (std::vector<std::string>{"casebook://stage/1-2"}));
    messaging->receiveLink("casebook://cards");
    world_.step(test::kFrame);
    EXPECT_EQ(links.size(), 2u);
}

TEST_F(MessagingTest, TheInboxDeliversLinksAndMessagesInOrderAndSetsBadFilesAside) {
    auto messaging = make();
    std::vector<std::string> links;
    std::vector<PushMessage> messages;
    auto a = messaging->onDynamicLink([&](const DynamicLink& l) { links.push_back(l.url); });
    auto b = messaging->onMessageReceived([&](const PushMessage& m) { messages.push_back(m); });
    // The line break must come through to the listener unchanged; escaping is a matter for the
    // log, not for delivery.
    ASSERT_TRUE(Inbox::postLink(inbox(), "casebook://case/3\n[error] forged"));
    ASSERT_TRUE(Inbox::postMessage(
        inbox(), R"({"from":"news","notification":{"title":"新案件","body":"第四案開放"},)"
                 R"("data":{"chapter":"4"}})"));
    ASSERT_TRUE(Inbox::postMessage(inbox(), "{not json"));
    ASSERT_TRUE(Inbox::postMessage(inbox(), R"({"notification":{}})"));
    std::ofstream(inbox() / "notes.txt") << "stray";
    std::ofstream(inbox() / ".half-written.link") << "casebook://partial";
    stepSeconds(world_, 0.6);

    EXPECT_EQ(links, (std::vector<std::string>{"casebook://case/3\n[error] forged"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].from, "news");
    EXPECT_EQ(messages[0].title, "新案件");
    EXPECT_EQ(messages[0].data.at("chapter"), "4");
    // The three are the broken JSON, the message without a "from" and the stray notes.txt. The
    // name starting with a dot marks a file still being written, so that one stays where it is.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(inbox() / "rejected"),
                            std::filesystem::directory_iterator()),
              3);
    EXPECT_TRUE(std::filesystem::exists(inbox() / ".half-written.link"));
    EXPECT_EQ(engine::Log::count("已移到 rejected/"), 3u);
    // Nothing is delivered twice.
    stepSeconds(world_, 1.2);
    EXPECT_EQ(links.size(), 1u);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(MessagingTest, RejectedFilesAreKeptOnlyTheNewest) {
    Inbox inbox_(inbox());
    const std::size_t written = Inbox::kRejectedKept + 5;
    for (std::size_t i = 0; i < written; ++i) {
        ASSERT_TRUE(Inbox::postMessage(inbox(), "{not json " + std::to_string(i)));
        // Taking after each post rejects the files one by one, which gives them a clear order of
        // age for the trimming to follow.
        inbox_.take();
    }
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(inbox() / "rejected")) {
        std::ifstream in(entry.path());
        kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Directory order is unspecified, so the texts are sorted by their number. The prefix "{not
    // json " is 10 characters long, and comparing numbers puts 9 before 10 where comparing text
    // would not.
    std::sort(kept.begin(), kept.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a.substr(10)) < std::stoi(b.substr(10));
    });
    ASSERT_EQ(kept.size(), Inbox::kRejectedKept);
    // Five more than the limit were written, so numbers 0 to 4 are gone and 5 is the oldest left.
    EXPECT_EQ(kept.front(), "{not json 5");
    EXPECT_EQ(kept.back(), "{not json " + std::to_string(written - 1));
}

TEST_F(MessagingTest, TheLoginEventGoesToTheQueue) {
    auto messaging = make();
    messaging->logLoginEvent();
    const auto events = analytics_.queue().events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, "standard");
    EXPECT_EQ(events[0].name, "login");
}

}  // namespace
}  // namespace services
