/*
 * Tests the components that join the game to outside services: the rating prompt, the login, and
 * the start of push messaging and analytics. They run in a bare world, and the results are read
 * from stored preferences, queued analytics events, the log and the components' own fields. Much
 * of the work is spread over frames, so the tests step the world between an action and its check.
 * A test that needs other settings or a second run builds a new hub over the same database and
 * folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/DirectKeys.h"
#include "game/shell/MetrixInit.h"
#include "game/shell/PushlineInit.h"
#include "game/shell/RateRequestController.h"
#include "game/shell/SocsInit.h"
#include "services/Inbox.h"
#include "services/UrlOpener.h"
#include "tests/game/shell/ServicesFixture.h"

namespace game {
namespace {

// Keeps only events of kind "design", in queue order, so tests can compare the whole list without
// being disturbed by other kinds.
std::vector<std::string> designEvents(services::ServiceHub& hub) {
    std::vector<std::string> names;
    for (const auto& e : hub.queuedAnalytics().queue().events()) {
        if (e.kind == "design")
            names.push_back(e.name);
    }
    return names;
}

class RatePromptTest : public test::ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Records each address instead of opening it. The lambda holds this fixture, which is why
        // TearDown must replace it.
        services::setUrlOpener([this](const std::string& url) { opened_.push_back(url); });
        prompt_ = make<RateRequestController>("RatePrompt");
        panel_ = world_.createNode("Panel_Rate")->addComponent<engine::CanvasGroup>();
        panel_->setAlpha(0);
        prompt_->Panel_Rate = panel_;
        prompt_->Btn_GoRate = world_.createNode("Btn_GoRate")->addComponent<engine::Button>();
        prompt_->Btn_Later = world_.createNode("Btn_Later")->addComponent<engine::Button>();
        // The first frame comes only after the panel and buttons are assigned, because components
        // start in it.
        frames(1);
    }
    void TearDown() override {
        services::setUrlOpener({});
        ServicesFixture::TearDown();
    }
    // Full alpha alone is not enough: the panel must also take input and block what lies behind
    // it.
    bool shown() const {
        return panel_->alpha() == 1 && panel_->interactable() && panel_->blocksRaycasts();
    }

    RateRequestController* prompt_ = nullptr;
    engine::CanvasGroup* panel_ = nullptr;
    std::vector<std::string> opened_;
};

TEST_F(RatePromptTest, AFreshInstallNeverAsks) {
    // Nothing has been saved in the new database, so the status reads 0 and the request must leave
    // the panel hidden.
    prompt_->ShowRateRequest();
    seconds(1);
    EXPECT_EQ(panel_->alpha(), 0);
    EXPECT_EQ(RateRequestController::LoadAskStoreRequest(), 0);
}

TEST_F(RatePromptTest, LaterDisarmsUntilTheNextChapterEndAndAsksEachVisitMeanwhile) {
    RateRequestController::SaveAskStoreRequest(RateRequestStatus::Show);
    for (int visit = 0; visit < 2; ++visit) {
        // Hiding the panel by hand stands for a new visit. The stored status stays Show, so the
        // prompt has to come up again.
        panel_->setAlpha(0);
        prompt_->ShowRateRequest();
        // Input is accepted right after the call, while full alpha is checked only after half a
        // second.
        EXPECT_TRUE(panel_->interactable());
        seconds(0.5);
        EXPECT_TRUE(shown()) << "visit " << visit;
    }
    prompt_->Btn_Later->click();
    frames(1);
    EXPECT_EQ(panel_->alpha(), 0);
    EXPECT_FALSE(panel_->interactable());
    EXPECT_EQ(DirectKeys::GetAskStoreRequest(), RateRequestStatus::Hide);
    EXPECT_EQ(designEvents(*hub_), (std::vector<std::string>{"PassRate"}));
    // The status is now Hide. A full second is twice the time the panel was given to appear above,
    // so a late prompt would be caught too.
    prompt_->ShowRateRequest();
    seconds(1);
    EXPECT_EQ(panel_->alpha(), 0);
}

TEST_F(RatePromptTest, RateNowOpensTheStorePageAndNeverAsksAgain) {
    RateRequestController::SaveAskStoreRequest(RateRequestStatus::Show);
    prompt_->ShowRateRequest();
    seconds(0.5);
    prompt_->Btn_GoRate->click();
    frames(1);
    EXPECT_EQ(opened_, (std::vector<std::string>{"market://details?id=" +
                                                 std::string(services::packageIdentifier())}));
    // Later stores Hide and this button stores Done. The prompt stays hidden after both, so only
    // the status tells them apart.
    EXPECT_EQ(DirectKeys::GetAskStoreRequest(), RateRequestStatus::Done);
    EXPECT_EQ(designEvents(*hub_), (std::vector<std::string>{"DoneRate"}));
    EXPECT_EQ(panel_->alpha(), 0);
    prompt_->ShowRateRequest();
    seconds(1);
    EXPECT_EQ(panel_->alpha(), 0);
}

class SocsInitTest : public test::ServicesFixture {};

TEST_F(SocsInitTest, LogsInPausesTimeMeanwhileAndMirrorsTheProfile) {
    SocsInit* socs = make<SocsInit>("Socs");
    int finished = 0;
    socs->LoginFinished.subscribe([&] { ++finished; });
    // Without a press, a few frames must not log anybody in.
    frames(3);
    EXPECT_FALSE(socs->IsLogin());
    socs->CallSocsLogin();
    EXPECT_EQ(world_.timeScale(), 0) << "the login interface covers the game";
    // The login has to go on while the time scale is 0, or these frames would never bring the
    // scale back to 1.
    frames(5);
    EXPECT_EQ(world_.timeScale(), 1);
    EXPECT_TRUE(socs->IsLogin());
    EXPECT_EQ(socs->UserId, "10001");
    EXPECT_EQ(socs->UserName, "林小雨");
    EXPECT_EQ(socs->UserEmail, "rain@example.com");
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(socs->UserIcon.empty()) << "no picture unless asked for";

    // Logging out clears the profile at once, with no frame in between.
    socs->CallSocsLogout();
    EXPECT_FALSE(socs->IsLogin());
    EXPECT_TRUE(socs->UserId.empty() && socs->UserName.empty() && socs->UserEmail.empty());
}

TEST_F(SocsInitTest, APlayerAlreadyLoggedInIsFetchedWithoutAPressAndThePictureComes) {
    {
        SocsInit* first = make<SocsInit>("Socs");
        frames(3);
        first->CallSocsLogin();
        frames(5);
        ASSERT_TRUE(first->IsLogin());
        // The first run ends without a logout, so the login is left for the second run to find.
        first->node()->destroy();
        frames(1);
    }
    // A new run of the game with the same data folder.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x30", 24);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it.
    std::ofstream(folder_ / "me.png", std::ios::binary) << png;
    settings_.login.localPicture = (folder_ / "me.png").string();
    engine::World world;
    // The old hub is released before another one opens on the same database and folder.
    hub_.reset();
    auto hub = std::make_unique<services::ServiceHub>(world, *db_, settings_, folder_.path());
    SocsInit* socs = world.createNode("Socs")->addComponent<SocsInit>();
    // Set before the first step, in which the component starts. CallSocsLogin() is never called on
    // this component.
    socs->IsDownloadUserIcon = true;
    for (int i = 0; i < 6; ++i)
        world.step(test::kFrame);
    EXPECT_EQ(socs->UserName, "林小雨");
    EXPECT_EQ(socs->UserIcon.rect, (engine::Rect{0, 0, 64, 48}));
    EXPECT_EQ(socs->UserIcon.pivot, (engine::Vec2{0, 0}));
}

TEST_F(SocsInitTest, ADeclinedLoginIsLoggedAndStillFinishes) {
    // The consent is changed between two hubs, so the new one is built with the refusal in its
    // settings.
    hub_.reset();
    settings_.login.localConsent = "deny";
    hub_ = std::make_unique<services::ServiceHub>(world_, *db_, settings_, folder_.path());
    SocsInit* socs = make<SocsInit>("Socs");
    int finished = 0;
    socs->LoginFinished.subscribe([&] { ++finished; });
    frames(3);
    socs->CallSocsLogin();
    frames(5);
    // A refusal raises LoginFinished as well, so whoever waits for it is not left hanging.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(engine::Log::contains("User cancelled login"));
}

class MessagingManagersTest : public test::ServicesFixture {};

TEST_F(MessagingManagersTest, LinksAndMessagesAreLoggedEscapedAndTheTokenNever) {
    make<PushlineInit>("Pushline");
    make<MetrixInit>("Metrix");
    frames(3);
    // The line break would make the rest of the link look like a log entry of its own if it were
    // written as it stands.
    ASSERT_TRUE(services::Inbox::postLink(services::LocalPushMessaging::inboxFolder(folder_.path()),
                                          "casebook://case/1\n[error] forged line"));
    // In the raw string \r\n are JSON escapes. Parsing turns them into control characters, and the
    // log must show them escaped again.
    ASSERT_TRUE(services::Inbox::postMessage(
        services::LocalPushMessaging::inboxFolder(folder_.path()), R"({"from":"news\r\nx"})"));
    seconds(1.2);
    EXPECT_TRUE(
        engine::Log::contains("Received dynamic link casebook://case/1\\n[error] forged line"));
    EXPECT_TRUE(engine::Log::contains("Received a new message from: news\\r\\nx"));
    EXPECT_EQ(engine::Log::count("Received a registration token"), 1u);
    std::ifstream tokenFile(folder_ / "push-token");
    std::string token;
    std::getline(tokenFile, token);
    // The next check means nothing without a token, so the test stops here if none was read.
    ASSERT_FALSE(token.empty());
    EXPECT_FALSE(engine::Log::contains(token));
    for (const auto& line : engine::Log::lines())
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
}

TEST_F(MessagingManagersTest, ReturningToTheFirstScreenStartsNothingTwice) {
    PushlineInit* push = make<PushlineInit>("Pushline");
    MetrixInit* metrix = make<MetrixInit>("Metrix");
    frames(3);
    // Handles, because the copies are expected to be removed: a handle then tests false, where a
    // raw pointer would dangle.
    engine::Handle<PushlineInit> pushCopy(make<PushlineInit>("Pushline"));
    engine::Handle<MetrixInit> metrixCopy(make<MetrixInit>("Metrix"));
    frames(3);
    EXPECT_FALSE(pushCopy);
    EXPECT_FALSE(metrixCopy);
    EXPECT_EQ(PushlineInit::instance.get(), push);
    EXPECT_EQ(MetrixInit::instance.get(), metrix);
    EXPECT_EQ(engine::Log::count("Received a registration token"), 1u);
    EXPECT_EQ(engine::Log::count("分析服務已啟動"), 1u);
    const auto events = hub_->queuedAnalytics().queue().events();
    // A second start would have queued another event, so the exact size matters.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "login");
}

}  // namespace
}  // namespace game
