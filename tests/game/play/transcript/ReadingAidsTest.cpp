/*
 * Checks the two reading aids of a stage: the backlog, which lists what was said and chosen, and
 * the resume point, which lets a stage that was left go on from its line. Most tests play a short
 * conversation to its third line, leave by the exit panel or drop the whole program, then enter
 * again and compare the line on screen, the backlog's texts and the stored records. Screens and
 * checks share one progress database, which restartProgram closes and opens again from the same
 * file. Conversation edits made after a stage was entered need a restart before the next entry.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/DatabaseLibrary.h"
#include "dialogue/DialogueController.h"
#include "dialogue/save/ResumePoints.h"
#include "dialogue/save/TranscriptStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/layout/LayoutScreenSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/investigation/QuestionController.h"
#include "game/play/PopCanvasController.h"
#include "game/play/StageBackdrop.h"
#include "game/play/transcript/BacklogPanel.h"
#include "tests/e2e/stage/StageContent.h"
#include "tests/game/shell/GameFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSpace = "Canvas/Dialogue UI/Dialogue Panel/Dialogue Space Panel";
constexpr const char* kMenu = "Canvas/Dialogue UI/Response Menu Panel/Response Buttons";
constexpr const char* kBacklogButton =
    "Canvas/Dialogue UI/Dialogue Panel/Dialogue Space Panel/Backlog Button";
constexpr const char* kBacklog = "Canvas/Dialogue UI/Backlog";
constexpr const char* kOffer = "Canvas/Dialogue UI/Resume Offer/Dialog";
// The right button resumes and the left one starts over; in the exit panel the right one leaves.
constexpr const char* kContinue = "Canvas/Dialogue UI/Resume Offer/Dialog/Card/Right";
constexpr const char* kStartOver = "Canvas/Dialogue UI/Resume Offer/Dialog/Card/Left";
constexpr const char* kLeave = "Canvas/PopCanvas/Panel_Exit/Card/Right";
constexpr int kStage = 0;  // stage 1-1

// A file that cannot be opened gives an empty string, which editStage then reports as text not
// found.
std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Stage 1-1 from content/ playing a small conversation of the test's own, in a copy the test
// may edit between visits, over a progress database the test may close and open again as a
// restart of the program does.
class ReadingAidsTest : public test::GameFixture {
  protected:
    // The content root is set after the base set-up, so this test's own folder is the one in force
    // whatever the base chose.
    void SetUp() override {
        GameFixture::SetUp();
        // The process id and the test's name keep test runs that overlap from sharing a folder.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        conversations = fs::temp_directory_path() /
                        ("casebook-reading-" + std::to_string(::getpid()) + "-" + name);
        // Clears what an interrupted run may have left. Without this, copy_file below would fail
        // on a file that is already there.
        fs::remove_all(conversations);
        fs::create_directories(conversations);
        for (const char* file : {"shared.yaml", "stage1-1.yaml"})
            fs::copy_file(fs::path(CASEBOOK_TEST_DATA_DIR) / "conversations" / file,
                          conversations / file);
        content.emplace(conversations.string() + "-content", conversations);
        engine::setContentRoot(content->path());
    }
    // The base goes first, while the folders its screens read from still exist. The root is set
    // back to the real content before this test's folder goes, so it does not name a folder that
    // is gone, and the loaded conversations are forgotten so the next test does not meet them.
    void TearDown() override {
        GameFixture::TearDown();
        engine::setContentRoot(CASEBOOK_CONTENT_DIR);
        content.reset();
        fs::remove_all(conversations);
        dialogue::forgetSharedDatabases();
    }

    // Everything of the running program goes; the progress database file stays.
    void restartProgram() {
        // Users go before what they use: the harness and the hub were built on the world, and the
        // store on the database. The world is destroyed while the database is still open, so a
        // stage in progress closes with its storage in place.
        harness.reset();
        hub.reset();
        world.reset();
        // Prefs holds a plain pointer to the store, so it is cleared before the store is freed.
        engine::Prefs::use(nullptr);
        store.reset();
        database.reset();
        // Makes the next entry read the conversation files again, which is how an edited stage
        // takes effect.
        dialogue::forgetSharedDatabases();
        database = engine::Database::open(folder / "casebook.db");
        store = std::make_unique<engine::PrefsStore>(*database);
        engine::Prefs::use(store.get());
        world = std::make_unique<engine::World>();
        world->setScreenSource(std::make_unique<engine::LayoutScreenSource>(content->path()));
        auto recorder = std::make_unique<engine::NullAudioBackend>();
        // The plain pointer is taken before ownership moves to the audio system, and it has to be
        // set again on each restart because the old backend went with the old world.
        sounds = recorder.get();
        world->system<engine::AudioSystem>().setBackend(std::move(recorder));
        harness = std::make_unique<engine::Harness>(*world);
        hub = std::make_unique<services::ServiceHub>(*world, *database, services::ServiceSettings{},
                                                     folder.path());
    }

    // Opens the stage and waits out the loading cover.
    void enterStage() {
        open("stage1-1");
        harness->seconds(4.5f);
    }

    // Replaces the first match only, so the same edit given twice changes the first two matches in
    // turn. Text that is not found fails the test, so a change to the test data cannot quietly
    // turn an edit into nothing.
    void editStage(const std::string& from, const std::string& to) {
        std::string text = readFile(conversations / "stage1-1.yaml");
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // The stream is a temporary, so the file is written out and closed by the end of this
        // statement and the next edit reads the new text.
        std::ofstream(conversations / "stage1-1.yaml") << text;
    }

    // The line on screen, from whichever subtitle panel shows it.
    std::string shownLine() const {
        for (const char* panel : {"/NPC Subtitle Panel", "/PC Subtitle Panel"}) {
            const std::string path = std::string(kSpace) + panel;
            if (harness->isActive(path))
                return text(path + "/Subtitle Text");
        }
        // Matches no line of the conversation, so a comparison fails with a readable reason.
        return "<no line>";
    }
    // Runs one frame after the tap so the caller can check the result straight away. Having no
    // subtitle up is a failure, for example when a menu is waiting for a choice.
    void tapOn() {
        for (const char* panel : {"/NPC Subtitle Panel", "/PC Subtitle Panel"}) {
            const std::string path = std::string(kSpace) + panel;
            if (harness->isActive(path)) {
                harness->tap(path + "/Continue Button");
                harness->frames(1);
                return;
            }
        }
        ADD_FAILURE() << "no subtitle to tap";
    }
    // The index counts only buttons that show, so hidden ones do not shift it. If the menu is
    // missing, the list stays empty and the size check fails before anything is tapped.
    void choose(std::size_t index) {
        engine::Node* buttons = node(kMenu);
        std::vector<std::string> shown;
        for (std::size_t i = 0; buttons && i < buttons->childCount(); ++i) {
            if (buttons->child(i)->activeInHierarchy())
                shown.push_back(buttons->child(i)->path());
        }
        ASSERT_LT(index, shown.size());
        harness->tap(shown[index]);
        harness->frames(1);
    }
    // From the first line to the third, choosing 選甲 on the way.
    void playToTheThirdLine() {
        // The first tap brings the second line and the next one its menu. Choosing 0 speaks the
        // reply, and one more tap reaches the third line. That makes five transcript records,
        // counting the choice itself.
        EXPECT_EQ(shownLine(), "第一句。");
        tapOn();
        tapOn();
        choose(0);
        EXPECT_EQ(shownLine(), "我選甲。");
        tapOn();
        EXPECT_EQ(shownLine(), "第三句。");
    }
    // Works only when nothing else would take the back key: an open backlog or a resume offer
    // closes first, and the exit panel does not come up.
    void leaveByTheExitPanel() {
        harness->back();
        harness->frames(1);
        ASSERT_TRUE(harness->tap(kLeave));
        harness->frames(3);
    }

    // Looked up on each call rather than kept, because a restart destroys the world that holds it.
    BacklogPanel& backlog() { return *component<BacklogPanel>(kBacklog); }
    dialogue::DialogueController& talk() { return *dialogue::DialogueController::instance(); }
    // Asks the database and not the screen, so it also works right after a restart, before a stage
    // is open.
    bool pointStored() { return dialogue::ResumePoints(*database).exists(kStage); }

    // The folder that editStage writes to; content is built over it.
    fs::path conversations;
    std::optional<test::StageContent> content;
};

// The choice as its menu put it, then the line it was spoken as.
const std::vector<std::string> kToTheThirdLine{"第一句。", "第二句，問你一件事。", "▶ 選甲",
                                               "我選甲。", "第三句。"};

TEST_F(ReadingAidsTest, TheBacklogListsWhatWasSaidAndChosenAfterLeavingAndARestart) {
    enterStage();
    EXPECT_FALSE(active(kOffer));
    playToTheThirdLine();
    leaveByTheExitPanel();
    EXPECT_TRUE(pointStored());

    restartProgram();
    enterStage();
    ASSERT_TRUE(active(kOffer));
    ASSERT_TRUE(harness->tap(kContinue));
    harness->frames(1);
    EXPECT_FALSE(active(kOffer));
    EXPECT_EQ(shownLine(), "第三句。");
    // The state the stage was left with, not this visit's first entry counted on top of it.
    EXPECT_EQ(talk().state().asInt("Picked"), 1);
    EXPECT_EQ(talk().state().asInt("Visits"), 1);

    ASSERT_TRUE(harness->tap(kBacklogButton));
    harness->frames(1);
    ASSERT_TRUE(backlog().isOpen());
    EXPECT_EQ(backlog().listedTexts(), kToTheThirdLine);
    // Its lines are set up as the subtitle's.
    const auto* subtitle =
        component<engine::Text>(std::string(kSpace) + "/NPC Subtitle Panel/Subtitle Text");
    const auto* rowLine =
        component<engine::Text>(std::string(kBacklog) + "/Panel/Card/Rows/Row/Line");
    ASSERT_TRUE(subtitle && rowLine);
    EXPECT_EQ(rowLine->fontSize(), subtitle->fontSize());
    EXPECT_EQ(rowLine->lineSpacing(), subtitle->lineSpacing());

    // Open, it takes the taps: the line under it stays.
    harness->tap(std::string(kSpace) + "/NPC Subtitle Panel/Continue Button");
    harness->frames(1);
    EXPECT_EQ(shownLine(), "第三句。");
    // The back key closes it, and only it.
    harness->back();
    harness->frames(1);
    EXPECT_FALSE(backlog().isOpen());
    EXPECT_FALSE(active("Canvas/PopCanvas/Panel_Exit"));

    tapOn();
    EXPECT_EQ(shownLine(), "第四句。");
    ASSERT_TRUE(harness->tap(kBacklogButton));
    harness->frames(1);
    // The third line was on screen in both visits but is expected once. Resuming shows it again
    // without a second record, and the next line is added to the old transcript.
    std::vector<std::string> expected = kToTheThirdLine;
    expected.push_back("第四句。");
    EXPECT_EQ(backlog().listedTexts(), expected);
    ASSERT_TRUE(harness->tap(std::string(kBacklog) + "/Panel/Card/Close"));
    harness->frames(1);
    EXPECT_FALSE(backlog().isOpen());
    // The close button took it off the close stack too: the back key asks to leave.
    harness->back();
    harness->frames(1);
    EXPECT_TRUE(active("Canvas/PopCanvas/Panel_Exit"));
}

TEST_F(ReadingAidsTest, ClosingTheProgramMidStageLeavesAResumePointToo) {
    enterStage();
    playToTheThirdLine();
    // No exit panel here, so the point has to come from playing or from the shutdown itself. It is
    // checked before the stage is entered again, which could otherwise hide a missing one.
    restartProgram();
    EXPECT_TRUE(pointStored());
    enterStage();
    ASSERT_TRUE(active(kOffer));
    harness->tap(kContinue);
    harness->frames(1);
    EXPECT_EQ(shownLine(), "第三句。");
}

// The point brings back the place of the line it resumes on, at once; until the player
// continues, the stage shows where it opens.
TEST_F(ReadingAidsTest, AResumePointBringsBackThePlaceOfItsLine) {
    // The background command sits on the second line, while the point will be on the third, which
    // has none. Resuming must therefore bring back a place set by an earlier line. The edit comes
    // before the first entry, so no restart is needed.
    editStage("        text: 第二句，問你一件事。\n",
              "        text: 第二句，問你一件事。\n        sequence: Background(level_bg)\n");
    enterStage();
    const std::string opening = StageBackdrop::instance->picture();
    // If the stage already opened on this picture, the checks after resuming would prove nothing.
    ASSERT_NE(opening, "Background/level_bg");
    playToTheThirdLine();
    harness->seconds(1);
    EXPECT_EQ(component<engine::Image>("Canvas/image_Background")->picture(),
              "Background/level_bg");
    leaveByTheExitPanel();
    enterStage();
    ASSERT_TRUE(active(kOffer));
    EXPECT_EQ(StageBackdrop::instance->picture(), opening);
    harness->tap(kContinue);
    // One frame has to be enough here, while the first visit was given a second to change its
    // picture.
    harness->frames(1);
    EXPECT_EQ(shownLine(), "第三句。");
    EXPECT_EQ(component<engine::Image>("Canvas/image_Background")->picture(),
              "Background/level_bg");
}

TEST_F(ReadingAidsTest, AResumePointKeepsItsEntryThroughAnEditOfAnotherAndFallsBackWhenItGoes) {
    using Edit = std::pair<std::string, std::string>;
    struct Case {
        const char* what;
        std::vector<Edit> edits;
        std::string resumedLine;  // the line shown after continuing
        // Null when no message is looked for.
        const char* logged;
    };
    // Must match the file character for character, indentation included, because the edit finds it
    // as plain text.
    const std::string entry5 =
        "      - id: 5\n        speaker: Mentor\n        text: 第三句。\n        links: [6]\n";
    // Takes the place of the old title line. It gives stage1-1 a single new entry, 90, and ends by
    // opening a conversation titled old, under which the former entries now fall. The point's path
    // then finds none of its entries in stage1-1.
    const std::string newStart =
        "title: stage1-1\n    actor: Rookie\n    conversant: Mentor\n    entries:\n"
        "      - id: 90\n        speaker: Mentor\n        text: 新的開頭。\n  - title: old\n";
    // In the second case the links edit is listed twice because two links lead to entry 5, and
    // both must pass on to 6 once it is gone. The newest entry of the path that remains is the
    // reply, so the stage resumes there. In the third case nothing of the path remains and the new
    // first line shows.
    const Case cases[] = {
        {"another entry edited",
         {{"text: 第四句。", "text: 第四句，改寫過。"}},
         "第三句。",
         nullptr},
        {"its entry removed",
         {{entry5, ""}, {"links: [5]", "links: [6]"}, {"links: [5]", "links: [6]"}},
         "我選甲。",
         "已不存在"},
        {"every entry of its path removed",
         {{"title: stage1-1\n", newStart}},
         "新的開頭。",
         "從頭開始"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts clean. The restart ends the previous case's visit, and the point is
        // removed after it because closing in mid-stage can leave one. The stage file is then
        // restored over the last case's edits before it is read again.
        restartProgram();
        dialogue::ResumePoints(*database).remove(kStage);
        fs::copy_file(fs::path(CASEBOOK_TEST_DATA_DIR) / "conversations/stage1-1.yaml",
                      conversations / "stage1-1.yaml", fs::copy_options::overwrite_existing);
        enterStage();
        playToTheThirdLine();
        leaveByTheExitPanel();

        // The edits come after the point is stored and before the restart that has the program
        // read them.
        for (const Edit& edit : c.edits)
            editStage(edit.first, edit.second);
        restartProgram();
        // Cleared so that a message found below comes from this entry and not from the visit
        // before it.
        engine::Log::clear();
        enterStage();
        ASSERT_TRUE(active(kOffer));
        harness->tap(kContinue);
        harness->frames(1);
        EXPECT_EQ(shownLine(), c.resumedLine);
        if (c.logged) {
            EXPECT_TRUE(engine::Log::contains(c.logged));
        }
    }
}

TEST_F(ReadingAidsTest, StartingOverDropsThePointAndTheTranscriptAndFinishingLeavesNone) {
    enterStage();
    playToTheThirdLine();
    leaveByTheExitPanel();
    ASSERT_TRUE(pointStored());

    enterStage();
    ASSERT_TRUE(active(kOffer));
    harness->tap(kStartOver);
    harness->frames(1);
    EXPECT_FALSE(pointStored());
    EXPECT_EQ(shownLine(), "第一句。");
    tapOn();
    // Two records and no more: if starting over had kept the old transcript, its five records
    // would come before these.
    EXPECT_EQ(dialogue::TranscriptStore(*database).load(kStage),
              (std::vector<dialogue::TranscriptRecord>{
                  {dialogue::TranscriptRecord::Kind::Line, "老葛", "Portraits/laoge", "第一句。"},
                  {dialogue::TranscriptRecord::Kind::Line, "老葛", "Portraits/laoge",
                   "第二句，問你一件事。"}}));

    // The stage's slot is written when it is finished; no point is left after that.
    PopCanvasController::instance->saveStageState();
    // Leaving here in mid-conversation would normally store a point, so its absence comes from the
    // save just before.
    leaveByTheExitPanel();
    EXPECT_FALSE(pointStored());

    // Nor once its reward shows, even when the player leaves before going on.
    enterStage();
    EXPECT_FALSE(active(kOffer));
    tapOn();
    // The reward panel is switched on by hand instead of playing to the end, and opening the
    // screen again takes the place of leaving by the exit panel.
    PopCanvasController::instance->Panel_Reward->node()->setActive(true);
    open("stage1-1");
    EXPECT_FALSE(pointStored());
}

// However a visit reached its end (continued from its resume point or played from the first
// line), the next visit offers no resume and starts its transcript afresh.
TEST_F(ReadingAidsTest, AFinishedVisitLeavesNoResumeAndTheNextStartsAnEmptyTranscript) {
    struct Case {
        const char* how;
        bool continued;
    };
    for (const Case c : {Case{"continued from its resume point", true},
                         Case{"played from the first line", false}}) {
        SCOPED_TRACE(c.how);
        enterStage();
        // The first round ends by leaving a new visit, which may leave a point behind. Starting
        // over lets the second round begin from the first line as well.
        if (active(kOffer)) {
            harness->tap(kStartOver);
            harness->frames(1);
        }
        playToTheThirdLine();
        if (c.continued) {
            leaveByTheExitPanel();
            enterStage();
            ASSERT_TRUE(active(kOffer));
            harness->tap(kContinue);
            harness->frames(1);
            EXPECT_EQ(shownLine(), "第三句。");
        }
        PopCanvasController::instance->saveStageState();
        leaveByTheExitPanel();
        EXPECT_FALSE(pointStored());

        enterStage();
        EXPECT_FALSE(active(kOffer));
        // The finished visit had written at least five records, so a size of 1 shows they were
        // dropped and not added to.
        EXPECT_EQ(dialogue::TranscriptStore(*database).load(kStage).size(), 1u)
            << "only the first line of the new visit";
        leaveByTheExitPanel();
    }
}

// The back key takes the offer away, as it closes the backlog, rather than opening the exit
// panel beneath it; the stage plays on from its first line, as it did under the offer.
TEST_F(ReadingAidsTest, TheBackKeyTakesTheResumeOfferAway) {
    enterStage();
    playToTheThirdLine();
    leaveByTheExitPanel();
    enterStage();
    ASSERT_TRUE(active(kOffer));
    harness->back();
    harness->frames(2);
    EXPECT_FALSE(active(kOffer));
    EXPECT_FALSE(active("Canvas/PopCanvas/Panel_Exit"));
    // Closing the offer with the key counts as turning it down: the point goes, just as with the
    // start-over button.
    EXPECT_FALSE(pointStored());
    EXPECT_EQ(shownLine(), "第一句。");
    // The next back key opens the exit panel as usual.
    harness->back();
    harness->frames(1);
    EXPECT_TRUE(active("Canvas/PopCanvas/Panel_Exit"));
}

TEST_F(ReadingAidsTest, ADamagedTranscriptIsLoggedIgnoredAndStartedOver) {
    enterStage();
    playToTheThirdLine();
    leaveByTheExitPanel();
    // Alters one record in the table directly, behind the program's back. The checks below expect
    // the whole transcript to be set aside, while the resume point, stored separately, is still
    // offered.
    ASSERT_TRUE(database->execute(
        "UPDATE dialogue_transcript_line SET text = '改過' WHERE stage = 0 AND position = 1"));

    restartProgram();
    engine::Log::clear();
    enterStage();
    ASSERT_TRUE(active(kOffer));
    harness->tap(kContinue);
    harness->frames(1);
    harness->tap(kBacklogButton);
    harness->frames(1);
    EXPECT_TRUE(backlog().listedTexts().empty());
    EXPECT_TRUE(active(std::string(kBacklog) + "/Panel/Card/Empty"));
    EXPECT_TRUE(engine::Log::contains("對話紀錄 損壞"));
    // The open backlog takes the taps, so it must close before tapOn can reach the subtitle.
    harness->back();
    harness->frames(1);
    tapOn();
    // The new transcript starts with the fourth line. The third was shown on resuming but is not
    // written again.
    EXPECT_EQ(dialogue::TranscriptStore(*database).load(kStage),
              (std::vector<dialogue::TranscriptRecord>{{dialogue::TranscriptRecord::Kind::Line,
                                                        "老葛", "Portraits/laoge", "第四句。"}}));
}

TEST_F(ReadingAidsTest, ADamagedResumePointIsLoggedAndNotOffered) {
    // Each statement damages a different table the point depends on: its own row, the first step
    // of its path, or its saved slot. Any one of them must be enough to refuse the point.
    const char* damages[] = {
        "UPDATE dialogue_resume SET format = 7 WHERE stage = 0",
        "UPDATE dialogue_resume_step SET entry = 6 WHERE stage = 0 AND position = 0",
        "DELETE FROM dialogue_slot WHERE slot = 1000",
    };
    for (const char* damage : damages) {
        SCOPED_TRACE(damage);
        restartProgram();
        enterStage();
        // The round before was closed in mid-stage and may have left a point. It is dropped so
        // that this round plays from the first line.
        if (active(kOffer)) {
            harness->tap(kStartOver);
            harness->frames(1);
        }
        playToTheThirdLine();
        leaveByTheExitPanel();
        ASSERT_TRUE(database->execute(damage));

        restartProgram();
        engine::Log::clear();
        enterStage();
        EXPECT_FALSE(active(kOffer));
        EXPECT_TRUE(engine::Log::contains("續玩點"));
        // The damaged point is removed as well as withheld, so it cannot come up again at the next
        // entry.
        EXPECT_FALSE(pointStored());
        EXPECT_EQ(shownLine(), "第一句。");
    }
}

// Stage 1-2's screen, whose conversation this test's set does not have: the backlog still
// opens, on its own empty stage, and reaches stage 1-1's transcript.
TEST_F(ReadingAidsTest, TheBacklogReachesTheCasesEarlierStages) {
    const dialogue::TranscriptRecord said{dialogue::TranscriptRecord::Kind::Line, "老葛",
                                          "Portraits/laoge", "第一段說過的話。"};
    // Written straight to the store, so stage 1-1 has a transcript without being played.
    ASSERT_TRUE(dialogue::TranscriptStore(*database).append(kStage, said));
    open("stage1-2");
    backlog().open();
    // Stage ids count from 0, so 1 is stage 1-2, the one that is open.
    EXPECT_EQ(backlog().shownStage(), 1);
    EXPECT_TRUE(backlog().listedTexts().empty());
    // The open stage is the latest the backlog reaches, so there is no way forward from it.
    EXPECT_FALSE(active(std::string(kBacklog) + "/Panel/Card/Later"));
    ASSERT_TRUE(harness->tap(std::string(kBacklog) + "/Panel/Card/Earlier"));
    harness->frames(1);
    EXPECT_EQ(backlog().shownStage(), kStage);
    EXPECT_EQ(backlog().listedTexts(), std::vector<std::string>{said.text});
    // Id 0 reads as case 1, part 1 for the player, and as nothing comes before it the Earlier
    // button goes away.
    EXPECT_EQ(text(std::string(kBacklog) + "/Panel/Card/Title"), "第 1 案 · 第 1 段");
    EXPECT_FALSE(active(std::string(kBacklog) + "/Panel/Card/Earlier"));
    EXPECT_TRUE(active(std::string(kBacklog) + "/Panel/Card/Later"));
}

TEST_F(ReadingAidsTest, ANoteAnswerIsWrittenDownWithTheQuestionAndTheOptionAsRead) {
    enterStage();
    const std::string note = "NoteCanvas/Note/QuestionRoot/Note1";
    auto* question = component<QuestionController>(note);
    ASSERT_NE(question, nullptr);
    question->InitQuestion();
    // Both texts are read off the screen after the question is set up and before it is answered,
    // so the expected record holds the words the player saw and not the letter B.
    const std::string asked = text(note + "/QuestionText");
    const std::string option = text(note + "/OptionB/Label");
    ASSERT_FALSE(asked.empty());
    question->AnswerSelect("B");
    // The selection alone is not the answer; the record is looked for after this confirming click.
    question->NoteButtonClick();
    const auto records = dialogue::TranscriptStore(*database).load(kStage);
    // Stops the test here when nothing was stored, because back() on an empty vector is undefined.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back(), (dialogue::TranscriptRecord{dialogue::TranscriptRecord::Kind::Answer,
                                                          "", "", asked + "：" + option}));
}

}  // namespace
}  // namespace game
