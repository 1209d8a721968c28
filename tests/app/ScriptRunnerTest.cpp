#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// A small screen: a start button that, when tapped, shows a panel, changes the title,
// clicks, takes a ticket and says so in the log.
class StartScreen : public engine::ScreenSource {
  public:
    std::unique_ptr<engine::Node> build(engine::World& world, const std::string& name,
                                        std::string& error) override {
        if (name != "Start") {
            error = "no such screen";
            return nullptr;
        }
        auto holder = std::make_unique<engine::Node>(world, name);
        engine::Node* canvas = holder->addChild("Canvas");
        canvas->addComponent<engine::Canvas>();
        engine::Node* title = canvas->addChild("Title");
        title->addComponent<engine::Text>()->setText("<b>歡迎</b>");
        title->getComponent<engine::Text>()->setRich(true);
        engine::Node* panel = canvas->addChild("Panel");
        panel->setActive(false);
        engine::Node* sound = canvas->addChild("Sound");
        auto* source = sound->addComponent<engine::AudioSource>();
        engine::Node* start = canvas->addChild("Button_Start");
        start->setSize({300, 120});
        start->addComponent<engine::Image>();
        auto* button = start->addComponent<engine::Button>();
        engine::Handle<engine::Node> panelHandle(panel);
        engine::Handle<engine::Node> titleHandle(title);
        engine::Handle<engine::AudioSource> sourceHandle(source);
        button->addClickAction([panelHandle, titleHandle, sourceHandle] {
            panelHandle->setActive(true);
            titleHandle->getComponent<engine::Text>()->setText("開始了");
            sourceHandle->setVolume(0.8f);
            sourceHandle->playOneShot("Audio/GUI_Select_29");
            engine::Prefs::current().setInt("TICKETS", 3);
            engine::Log::info("the stage starts");
        });
        return holder;
    }
};

class Shots : public ScriptHost {
  public:
    bool screenshot(const std::filesystem::path& file, std::string& error) override {
        if (file.filename() == "refused.png") {
            error = "the folder is read-only";
            return false;
        }
        taken.push_back(file);
        return true;
    }
    std::vector<std::filesystem::path> taken;
};

class ScriptRun : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
        database_ = engine::Database::inMemory();
        store_ = std::make_unique<engine::PrefsStore>(*database_);
        engine::Prefs::use(store_.get());
        auto recorder = std::make_unique<engine::NullAudioBackend>();
        sounds_ = recorder.get();
        world_.system<engine::AudioSystem>().setBackend(std::move(recorder));
        world_.setScreenSource(std::make_unique<StartScreen>());
        ASSERT_TRUE(harness_.load("Start"));
    }
    void TearDown() override {
        engine::Prefs::use(nullptr);
        engine::Log::setStderrEnabled(true);
    }

    ScriptOutcome run(const std::string& text) {
        const Script script = parseScript(text, "start.txt");
        EXPECT_TRUE(script.ok());
        ScriptRunner runner(harness_, shots_, *sounds_);
        return runner.run(script);
    }

    std::unique_ptr<engine::Database> database_;
    std::unique_ptr<engine::PrefsStore> store_;
    engine::World world_;
    engine::Harness harness_{world_};
    engine::NullAudioBackend* sounds_ = nullptr;
    Shots shots_;
};

TEST_F(ScriptRun, ATapOnTheButtonChangesWhatTheScriptExpects) {
    const ScriptOutcome outcome =
        run("expect-screen Start\n"
            "expect-text Canvas/Title 歡迎\n"
            "expect-inactive Canvas/Panel\n"
            "tap Canvas/Button_Start\n"
            "expect-active Canvas/Panel\n"
            "expect-text Canvas/Title 開始了\n"
            "expect-sound Audio/GUI_Select_29\n"
            "expect-pref TICKETS 3\n"
            "expect-log the stage starts\n"
            "wait 0.5\n"
            "frames 2\n"
            "back\n"
            "screenshot after.png\n");
    EXPECT_TRUE(outcome.ok) << outcome.failure;
    EXPECT_EQ(shots_.taken, std::vector<std::filesystem::path>{"after.png"});
    EXPECT_NEAR(world_.time().unscaledTime, 4.0 / 60 + 0.5, 1e-4);
}

struct Broken {
    const char* script;
    const char* failure;
};

class BrokenExpectations : public ScriptRun, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenExpectations, StopTheRunWithTheLineAndWhatWasFound) {
    const ScriptOutcome outcome = run(GetParam().script);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.failure, GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, BrokenExpectations,
    ::testing::Values(
        Broken{"expect-screen 000_LevelScene",
               "start.txt:1: expected screen '000_LevelScene', got 'Start'"},
        Broken{"# first\nexpect-active Canvas/Panel",
               "start.txt:2: expected 'Canvas/Panel' active, got inactive"},
        Broken{"expect-inactive Canvas/Title",
               "start.txt:1: expected 'Canvas/Title' inactive, got active"},
        Broken{"expect-active Canvas/Nothing",
               "start.txt:1: expected 'Canvas/Nothing' active, got no such node"},
        Broken{"expect-text Canvas/Title 再見",
               "start.txt:1: expected text '再見' at 'Canvas/Title', got '歡迎'"},
        Broken{"expect-text Canvas/Panel 再見",
               "start.txt:1: expected text '再見' at 'Canvas/Panel', got a node without a text"},
        Broken{"tap Canvas/Panel",
               "start.txt:1: expected an active node at 'Canvas/Panel', got none"},
        Broken{"expect-sound Audio/bo",
               "start.txt:1: expected sound 'Audio/bo' heard, got no sound at all"},
        Broken{"tap Canvas/Button_Start\nexpect-sound Audio/GUI_Select_29\nexpect-sound "
               "Audio/GUI_Select_29",
               "start.txt:3: expected sound 'Audio/GUI_Select_29' heard, got other sounds only"},
        Broken{"expect-pref TICKETS 3",
               "start.txt:1: expected preference 'TICKETS' = '3', got no such key"},
        Broken{"tap Canvas/Button_Start\nexpect-pref TICKETS 2",
               "start.txt:2: expected preference 'TICKETS' = '2', got 3"},
        Broken{"expect-log 獎勵廣告讀取成功",
               "start.txt:1: expected a log line with '獎勵廣告讀取成功', got none"},
        Broken{
            "screenshot refused.png",
            "start.txt:1: expected a screenshot in 'refused.png', got the folder is read-only"}));

TEST_F(ScriptRun, ASoundPlayedWhileMutedIsNotHeard) {
    world_.system<engine::AudioSystem>().setListenerVolume(0);
    const ScriptOutcome outcome = run("tap Canvas/Button_Start\nexpect-sound Audio/GUI_Select_29");
    EXPECT_EQ(outcome.failure,
              "start.txt:2: expected sound 'Audio/GUI_Select_29' heard, got it played silenced "
              "(listener muted or volume 0)");
}

TEST_F(ScriptRun, TheRunStopsAtTheFirstFailure) {
    const ScriptOutcome outcome = run("expect-active Canvas/Panel\ntap Canvas/Button_Start");
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(harness_.isActive("Canvas/Panel"));
}

}  // namespace
}  // namespace app
