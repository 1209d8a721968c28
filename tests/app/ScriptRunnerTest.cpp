/*
 * Runs short text scripts against a screen built in code and checks how each run ends, down to the
 * exact failure message. The fixture ties an in-memory preference store, a recording audio backend
 * and a screenshot recorder to one world and loads "Start" through the harness, so each test
 * begins from the same state. A script is parsed, then carried out line by line until it ends or a
 * command fails; the failure gives the script's name, the line, what was expected and what was
 * found. The start button sets off several effects at once, and the scripts tap it to cause the
 * changes they then look for.
 */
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
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

namespace app {
namespace {

// The flag also picks the place, so that the two fields do not overlap: an interactable one sits
// at y = -300, a locked one at -300 - 200 = -500. With a height of 100 each, that leaves a gap of
// 100 between them.
engine::Node* field(engine::Node* canvas, const std::string& name, bool interactable) {
    engine::Node* n = canvas->addChild(name);
    n->setSize({400, 100});
    n->setAnchoredPosition({0, -300 - (interactable ? 0.0f : 200.0f)});
    n->addComponent<engine::Image>();
    auto* input = n->addComponent<engine::TextInput>();
    // The clear command works on this text: the open field must lose it, while the locked one must
    // still be reported as holding 'abc'.
    input->setText("abc");
    input->setInteractable(interactable);
    return n;
}

// A popup that starts hidden, as the game's do: transparent, letting taps through.
void addPopup(engine::Node* canvas) {
    // Neither the popup nor its Ok button gets a position, and the start button has none either,
    // so they lie on top of each other. The failures "covered by" and "lands on" depend on this
    // overlap; moving one of them would break those expectations.
    engine::Node* popup = canvas->addChild("Popup");
    popup->setSize({600, 400});
    popup->addComponent<engine::Image>();
    auto* group = popup->addComponent<engine::CanvasGroup>();
    // Three separate switches that the scripts turn one at a time: alpha decides whether the popup
    // can be seen, interactable whether the Ok button below may react, and blocksRaycasts whether
    // a tap stops here or goes on to what lies behind.
    group->setAlpha(0);
    group->setInteractable(false);
    group->setBlocksRaycasts(false);
    engine::Node* ok = popup->addChild("Ok");
    ok->setSize({200, 100});
    ok->addComponent<engine::Image>();
    ok->addComponent<engine::Button>();
}

// The click action keeps a reference to the world, so the button must not be clicked once that
// world is gone. The place near the top edge keeps the button clear of the title and of the popup,
// which is shown in the middle.
void addQuitButton(engine::Node* canvas, engine::World& world) {
    engine::Node* quit = canvas->addChild("Quit");
    quit->setSize({100, 100});
    quit->setAnchoredPosition({400, 900});
    quit->addComponent<engine::Image>();
    quit->addComponent<engine::Button>()->addClickAction([&world] { world.requestQuit(); });
}

// A small screen: a start button that, when tapped, shows a panel, changes the title,
// clicks, takes a ticket and says so in the log; a hidden popup, two text fields (one that
// takes no input) and a quit button. "Second" is a screen with a title only.
class StartScreen : public engine::ScreenSource {
  public:
    // Returns the finished tree to the caller, who owns it. An unknown name fills in the error and
    // gives null; that is the path "load Missing" takes, after which the harness still shows
    // 'Start'.
    std::unique_ptr<engine::Node> build(engine::World& world, const std::string& name,
                                        std::string& error) override {
        if (name != "Start" && name != "Second") {
            error = "no such screen";
            return nullptr;
        }
        auto holder = std::make_unique<engine::Node>(world, name);
        engine::Node* canvas = holder->addChild("Canvas");
        canvas->addComponent<engine::Canvas>();
        // Both screens have a node at Canvas/Title but with different texts, so a script can tell
        // from the title alone which one is loaded.
        if (name == "Second") {
            canvas->addChild("Title")->addComponent<engine::Text>()->setText("第二頁");
            return holder;
        }
        engine::Node* title = canvas->addChild("Title");
        title->setSize({600, 100});
        title->setAnchoredPosition({0, 600});
        // The text is stored with its tags, yet the scripts expect plain 歡迎: with rich text
        // switched on just below, the comparison leaves the markup out.
        title->addComponent<engine::Text>()->setText("<b>歡迎</b>");
        title->getComponent<engine::Text>()->setRich(true);
        engine::Node* panel = canvas->addChild("Panel");
        // The panel has no components at all. It serves for the change from inactive to active,
        // and also as the node without a text in the failure table.
        panel->setActive(false);
        engine::Node* sound = canvas->addChild("Sound");
        auto* source = sound->addComponent<engine::AudioSource>();
        engine::Node* start = canvas->addChild("Button_Start");
        start->setSize({300, 120});
        start->addComponent<engine::Image>();
        auto* button = start->addComponent<engine::Button>();
        // The click action runs long after build has returned, so the lambda holds copies of
        // handles and no reference to the local variables here.
        engine::Handle<engine::Node> panelHandle(panel);
        engine::Handle<engine::Node> titleHandle(title);
        engine::Handle<engine::AudioSource> sourceHandle(source);
        button->addClickAction([panelHandle, titleHandle, sourceHandle] {
            panelHandle->setActive(true);
            titleHandle->getComponent<engine::Text>()->setText("開始了");
            // Above zero, so that the play counts as heard as long as the listener's own volume is
            // not 0.
            sourceHandle->setVolume(0.8f);
            sourceHandle->playOneShot("Audio/GUI_Select_29");
            engine::Prefs::current().setInt("TICKETS", 3);
            engine::Log::info("the stage starts");
        });
        // The popup is added after the start button and lies above it: once it is opaque, the
        // button counts as covered.
        addPopup(canvas);
        // A badge whose picture is switched off: it draws nothing.
        engine::Node* badge = canvas->addChild("Badge");
        badge->setSize({100, 100});
        badge->setAnchoredPosition({-400, 900});
        badge->addComponent<engine::Image>()->setEnabled(false);
        field(canvas, "Field", true);
        field(canvas, "LockedField", false);
        addQuitButton(canvas, world);
        return holder;
    }
};

class Shots : public ScriptHost {
  public:
    // Writes no file. Accepted paths are recorded for the tests to compare, while the single name
    // refused.png takes the failing path, whose error text the runner puts after "got" in its
    // message. The comparison uses the last path component only, so a folder in front makes no
    // difference.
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

// The test framework creates a new fixture object for each test, which gives each one its own
// world, database and list of screenshots. The log and the current preferences are shared by the
// whole process instead, so SetUp clears or replaces them and TearDown detaches them.
class ScriptRun : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        // Drops what an earlier test in the same process has logged, so that expect-log and
        // expect-no-log start from an empty log.
        engine::Log::clear();
        database_ = engine::Database::inMemory();
        store_ = std::make_unique<engine::PrefsStore>(*database_);
        engine::Prefs::use(store_.get());
        auto recorder = std::make_unique<engine::NullAudioBackend>();
        // The plain pointer has to be taken before the next statement moves the recorder into the
        // audio system and leaves the local variable null. From then on the system is the owner,
        // and sounds_ is valid only while it keeps this backend.
        sounds_ = recorder.get();
        world_.system<engine::AudioSystem>().setBackend(std::move(recorder));
        world_.setScreenSource(std::make_unique<StartScreen>());
        // Needs the screen source set just above, which builds the screen. A failed assertion here
        // makes the framework skip the test body, but TearDown still runs.
        ASSERT_TRUE(harness_.load("Start"));
    }
    void TearDown() override {
        // The preferences hold a bare pointer to the store, so they must let go of it before the
        // fixture's members are destroyed. TearDown runs ahead of the destructor and is early
        // enough for that.
        engine::Prefs::use(nullptr);
        engine::Log::setStderrEnabled(true);
    }

    // The fixed script name is why the expected failures begin with "start.txt:". A parse error
    // marks the test as failed but does not stop it here. Each call makes a new runner, while the
    // world, the preferences and the log carry over, so a second run in one test finds the state
    // the first one left.
    ScriptOutcome run(const std::string& text) {
        const Script script = parseScript(text, "start.txt");
        EXPECT_TRUE(script.ok());
        ScriptRunner runner(harness_, shots_, *sounds_);
        return runner.run(script);
    }

    // Members are destroyed in reverse order, and the order here relies on it: the harness goes
    // before the world it refers to, and the store goes before the database it was built on. Keep
    // that in mind when adding or moving one.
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
    // Scripts run on the world's own clock and not on real time. "wait 0.5" adds half a second,
    // "frames 2" adds two frames of 1/60 second, and the other commands spend two frames more,
    // about 0.567 seconds in all.
    EXPECT_NEAR(world_.time().unscaledTime, 4.0 / 60 + 0.5, 1e-4);
}

// One script and the whole failure it must give. The table below fills both with string literals,
// which last as long as the program, so plain pointers are enough.
struct Broken {
    const char* script;
    const char* failure;
};

// Being derived from the fixture, each pair gets a fresh SetUp, and no script sees what another
// one has changed.
class BrokenExpectations : public ScriptRun, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenExpectations, StopTheRunWithTheLineAndWhatWasFound) {
    const ScriptOutcome outcome = run(GetParam().script);
    EXPECT_FALSE(outcome.ok);
    // Compared as a whole and not by a fragment, so a change to the runner's wording, quoting or
    // line counting has to be made in the table as well.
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
        Broken{"screenshot refused.png",
               "start.txt:1: expected a screenshot in 'refused.png', got the folder is read-only"},
        Broken{"expect-visible Canvas/Popup",
               "start.txt:1: expected 'Canvas/Popup' visible, got transparent (alpha 0.00)"},
        Broken{"expect-visible Canvas/Panel",
               "start.txt:1: expected 'Canvas/Panel' visible, got inactive"},
        Broken{"expect-hidden Canvas/Title",
               "start.txt:1: expected 'Canvas/Title' hidden, got visible"},
        Broken{"expect-hidden Canvas/Nothing",
               "start.txt:1: expected 'Canvas/Nothing' hidden, got no such node"},
        Broken{"expect-interactable Canvas/Popup/Ok",
               "start.txt:1: expected 'Canvas/Popup/Ok' interactable, got a canvas group above "
               "it not interactable"},
        // Shown but still letting taps through, the popup's button takes none: the start
        // button behind it does. Shown opaque, the popup covers the start button.
        Broken{"call Canvas/Popup CanvasGroup.SetAlpha 1\n"
               "call Canvas/Popup CanvasGroup.SetInteractable true\n"
               "expect-interactable Canvas/Popup/Ok",
               "start.txt:3: expected 'Canvas/Popup/Ok' interactable, got a tap on its centre "
               "lands on 'Canvas/Button_Start'"},
        Broken{"call Canvas/Popup CanvasGroup.SetAlpha 1\nexpect-visible Canvas/Button_Start",
               "start.txt:2: expected 'Canvas/Button_Start' visible, got covered by "
               "'Canvas/Popup/Ok'"},
        Broken{"expect-visible Canvas/Badge",
               "start.txt:1: expected 'Canvas/Badge' visible, got its pictures and texts "
               "switched off"},
        Broken{"expect-interactable Canvas/LockedField",
               "start.txt:1: expected 'Canvas/LockedField' interactable, got its own "
               "interactable switched off"},
        Broken{"expect-not-interactable Canvas/Button_Start",
               "start.txt:1: expected 'Canvas/Button_Start' not interactable, got interactable"},
        Broken{"expect-not-interactable Canvas/Title",
               "start.txt:1: expected 'Canvas/Title' not interactable, got no button, toggle, "
               "text field or drop-down"},
        Broken{"set-pref TICKETS 2\nexpect-no-pref TICKETS",
               "start.txt:2: expected no preference 'TICKETS', got one"},
        Broken{"set-pref TICKETS 2\nexpect-pref TICKETS '2'",
               "start.txt:2: expected preference 'TICKETS' = ''2'', got 2"},
        Broken{"set-pref NAME 12a\nexpect-pref NAME 12",
               "start.txt:2: expected preference 'NAME' = '12', got '12a'"},
        Broken{"tap Canvas/Button_Start\nexpect-no-sound Audio/GUI_Select_29",
               "start.txt:2: expected sound 'Audio/GUI_Select_29' not heard, got it played once"},
        Broken{"tap Canvas/Button_Start\nmark\ntap Canvas/Button_Start\ntap "
               "Canvas/Button_Start\nexpect-no-sound Audio/GUI_Select_29",
               "start.txt:5: expected sound 'Audio/GUI_Select_29' not heard since the mark, got "
               "it played 2 times"},
        Broken{"tap Canvas/Button_Start\nexpect-no-log the stage starts",
               "start.txt:2: expected no log line with 'the stage starts', got 1"},
        Broken{"mark\ntap Canvas/Button_Start\nexpect-no-log stage",
               "start.txt:3: expected no log line with 'stage' since the mark, got 1"},
        Broken{"expect-quit", "start.txt:1: expected a quit request, got none"},
        Broken{"load Missing",
               "start.txt:1: expected screen 'Missing' loaded, got it did not load (see the log); "
               "still 'Start'"},
        Broken{"call Canvas/Title CanvasGroup.SetAlpha 1",
               "start.txt:1: expected a call of CanvasGroup.SetAlpha on 'Canvas/Title', got a "
               "node without CanvasGroup"},
        Broken{"call Canvas/Nothing Text.SetText x",
               "start.txt:1: expected a call of Text.SetText on 'Canvas/Nothing', got no such "
               "node"},
        Broken{"clear Canvas/Title",
               "start.txt:1: expected an active text field at 'Canvas/Title', got none"},
        Broken{"clear Canvas/LockedField",
               "start.txt:1: expected 'Canvas/LockedField' empty, got 'abc' (the field took no "
               "focus)"}));

TEST_F(ScriptRun, ScriptsPresetProgressCallOperationsAndLookBackToAMark) {
    // The order of the commands matters. The Ok button becomes interactable only when all three
    // popup switches are on. Alpha and raycast blocking are then turned off again, because
    // otherwise the later tap would meet the popup instead of the start button. The mark follows
    // that tap, so the sound and log line it caused no longer count for the two checks after it.
    // The field is cleared before typing, so the new character stands alone and is not joined to
    // "abc".
    const ScriptOutcome outcome =
        run("expect-hidden Canvas/Popup\n"
            "expect-hidden Canvas/Panel\n"
            "expect-not-interactable Canvas/Popup/Ok\n"
            "call Canvas/Popup CanvasGroup.SetAlpha 1\n"
            "call Canvas/Popup CanvasGroup.SetInteractable true\n"
            "call Canvas/Popup CanvasGroup.SetBlocksRaycasts true\n"
            "expect-visible Canvas/Popup\n"
            "expect-visible Canvas/Popup/Ok\n"
            "expect-interactable Canvas/Popup/Ok\n"
            "call Canvas/Popup CanvasGroup.SetAlpha 0\n"
            "call Canvas/Popup CanvasGroup.SetBlocksRaycasts false\n"
            "expect-no-pref TICKETS\n"
            "set-pref TICKETS 7\n"
            "expect-pref TICKETS 7\n"
            "set-pref NAME 小明 同學\n"
            "expect-pref NAME 小明 同學\n"
            "call Canvas/Title Text.SetText 再見\n"
            "expect-text Canvas/Title 再見\n"
            "expect-no-sound Audio/GUI_Select_29\n"
            "expect-no-log the stage starts\n"
            "tap Canvas/Button_Start\n"
            "mark\n"
            "expect-no-sound Audio/GUI_Select_29\n"
            "expect-no-log the stage starts\n"
            "clear Canvas/Field\n"
            "expect-text Canvas/Field \"\"\n"
            "type Canvas/Field 新\n"
            "expect-text Canvas/Field 新\n"
            "call Canvas/Quit Button.Click\n"
            "expect-quit\n");
    EXPECT_TRUE(outcome.ok) << outcome.failure;
    // The script stored 7 and read it back, but the later tap on the start button wrote 3 over it.
    EXPECT_EQ(engine::Prefs::current().getInt("TICKETS", 0), 3);
    // A value runs to the end of the script line, so the space inside the name is kept.
    EXPECT_EQ(engine::Prefs::current().getText("NAME"), "小明 同學");
}

TEST_F(ScriptRun, LoadAsksForTheScreenAndRunsThatFrame) {
    const ScriptOutcome outcome = run("load Second\nexpect-text Canvas/Title 第二頁");
    EXPECT_TRUE(outcome.ok) << outcome.failure;
    EXPECT_EQ(world_.screenName(), "Second");
    // Exactly one frame has passed: the load command runs the frame in which the new screen
    // appears, and the text check after it takes no time.
    EXPECT_NEAR(world_.time().unscaledTime, 1.0 / 60, 1e-6);
}

TEST_F(ScriptRun, ASoundPlayedWhileMutedIsNotHeard) {
    // The button still plays its sound at 0.8, so the listener's volume is the only cause of
    // silence. The failure must tell such a play apart from no play at all.
    world_.system<engine::AudioSystem>().setListenerVolume(0);
    const ScriptOutcome outcome = run("tap Canvas/Button_Start\nexpect-sound Audio/GUI_Select_29");
    EXPECT_EQ(outcome.failure,
              "start.txt:2: expected sound 'Audio/GUI_Select_29' heard, got it played silenced "
              "(listener muted or volume 0)");
}

// The recording backend forgets all but its latest plays; the runner counts every one.
TEST_F(ScriptRun, EveryTapIsHeardWhenMorePlaysHappenThanTheBackendKeeps) {
    // By the time the taps are done, the backend has dropped the first 20 plays. A runner that
    // looked only at the backend's list would run out of plays 20 expectations before the end.
    const std::size_t taps = engine::NullAudioBackend::kPlaysKept + 20;
    std::string text;
    for (std::size_t i = 0; i < taps; ++i)
        text += "tap Canvas/Button_Start\n";
    for (std::size_t i = 0; i < taps; ++i)
        text += "expect-sound Audio/GUI_Select_29\n";
    const ScriptOutcome everyTapHeard = run(text);
    EXPECT_TRUE(everyTapHeard.ok) << everyTapHeard.failure;
    EXPECT_EQ(run(text + "expect-sound Audio/GUI_Select_29").failure,
              "start.txt:" + std::to_string(2 * taps + 1) +
                  ": expected sound 'Audio/GUI_Select_29' heard, got other sounds only");
    EXPECT_EQ(sounds_->played().size(), engine::NullAudioBackend::kPlaysKept);
}

TEST_F(ScriptRun, TheRunStopsAtTheFirstFailure) {
    const ScriptOutcome outcome = run("expect-active Canvas/Panel\ntap Canvas/Button_Start");
    EXPECT_FALSE(outcome.ok);
    // The tap on the second line would have shown the panel, so a panel that is still inactive
    // proves that nothing ran after the failed line.
    EXPECT_FALSE(harness_.isActive("Canvas/Panel"));
}

}  // namespace
}  // namespace app
