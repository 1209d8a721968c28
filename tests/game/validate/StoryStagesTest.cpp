/*
 * Checks the story-stage rules from two sides: against a fixture folder full of deliberate faults,
 * and against the game's own content, which must satisfy them. The fixture path scans the layouts,
 * derives the named conversation sets from them and passes both to the stage checks, whose
 * messages are compared as text. A second pass sends the same folder through the whole content
 * validation, which needs the process-wide content root moved there first. The last test skips the
 * messages and compares the parsed stage screens with the case catalogue.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dialogue/ContentValidator.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutScan.h"
#include "game/data/CaseCatalogue.h"
#include "game/validate/ContentCheck.h"
#include "game/validate/StageScreens.h"
#include "game/validate/StoryStages.h"

namespace game {
namespace {

using ::testing::Contains;

// The build passes the test data folder in as a macro, so the tests do not depend on the directory
// they are started from.
const std::string kData = CASEBOOK_TEST_DATA_DIR;
const std::string kStory = kData + "/story";

// Saves and restores the content root around each test, because it is global state that would
// otherwise leak from one test into the next.
class StoryStages : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        // Read before the test body runs, so TearDown puts back the right root even when the body
        // changes it or stops at a failed assertion.
        previous = engine::contentRoot();
    }
    void TearDown() override { engine::setContentRoot(previous); }

    std::filesystem::path previous;
};

// Runs the stage checks alone, without the rest of the content validation. The scan must come
// first, since both the conversation sets and the checks work from its layouts.
std::vector<std::string> storyProblems(const std::string& dir) {
    const std::vector<engine::ScannedLayout> layouts = engine::scanLayouts(dir);
    return checkStoryStages(layouts, dialogue::namedConversationSets(dir, layouts));
}

// Each rule's faults in the fixture, in the order the checks find them.
TEST_F(StoryStages, EveryBrokenRuleIsReportedWhereItIsWritten) {
    // Screen messages carry a path relative to the content folder, while conversation messages
    // carry the path with the folder in front. The number appended to a prefix is a line of the
    // fixture file, so adding or removing a line there shifts the entries for everything below it.
    const std::string s21 = "screens/stage2-1.yaml:";
    const std::string s22 = "screens/stage2-2.yaml:";
    const std::string c21 = kStory + "/conversations/stage2-1.yaml:";
    const std::string c22 = kStory + "/conversations/stage2-2.yaml:";
    // Shared by the four faults of one script. They all carry the same line number, so the text
    // after this prefix is what tells them apart.
    const std::string choice = "conversation 'stage2-1' entry 2 script: saveSelectionState(...): ";
    const std::string deadEnd =
        "a dead end: it has no links and neither opens the reward (SetActive(Panel_Reward, "
        "true)), calls DoNote() nor hands over by a dialogue trigger (SendMessage(node, Use))";
    const std::string range = " (the case catalogue's range)";
    // The list is ordered as well as complete: first the note checks for the chapter's stages,
    // then the quiz points, choice codes and flow of stage 2-1, then those of 2-2. One fixture
    // mistake can break several rules. Note 2 on screen 2-2, for example, is outside that stage's
    // range of 5 to 6 and also repeats a note of stage 2-1, so it appears twice.
    const std::vector<std::string> expected{
        // The notes each notebook asks.
        s21 + "35: 'QuestionRoot/Label' has no QuestionController, so the notebook does not ask it",
        s21 + "32: stage 2-1 asks note 9, outside its notes 1 to 4" + range,
        s21 + "43: stage 2-1 asks note 3 again (first at " + s21 + "40)",
        s21 + "9: stage 2-1 never asks note 4 of its notes 1 to 4" + range,
        s22 + "28: stage 2-2 asks note 2, outside its notes 5 to 6" + range,
        "screens/stage2-4.yaml:14: stage 2-4 is a case report and asks no notes, but its "
        "notebook asks note 7",
        s22 + "28: note 2 of chapter 2 is asked on a second stage screen (first at " + s21 +
            "46); each note is asked once across the chapter's stages",
        "screens/stage2-3.yaml:0: note 8 of chapter 2 is never asked: stage 2-3, whose range "
        "holds it, has no screen",
        // Stage 2-1: quiz points, choice codes, flow.
        s21 +
            "40: the second note set (QuestionRoot1) of stage 2-1 is never asked: no "
            "conversation of its set calls DoNote() after Variable[\"NoteNumber\"] = 1",
        c21 + "17: " + choice + "choice code 'S1' is already used at " + c21 +
            "12; each choice of a stage has a code of its own",
        c21 + "17: " + choice + "the coins must be a whole number above zero, not '0'",
        c21 + "17: " + choice +
            "the choice code must be a literal text, so that it can be told apart from the others",
        c21 + "17: " + choice + "the coins must be a whole number above zero, not '1.5'",
        s21 +
            "15: a dialogue trigger of stage 2-1 starts conversation 'nowhere', which no file "
            "of its conversation set holds",
        c21 +
            "23: conversation 'stage2-1' entry 4: cannot be reached from the start of its "
            "conversation (entry 0)",
        c21 +
            "25: conversation 'stage2-1' entry 5: cannot be reached from the start of its "
            "conversation (entry 0)",
        c21 +
            "28: conversation 'stage2-1' entry 6: cannot be reached from the start of its "
            "conversation (entry 0)",
        c21 + "23: conversation 'stage2-1' entry 4: " + deadEnd,
        c21 + "38: conversation 'Aside' is never played: no dialogue trigger of " +
            "screens/stage2-1.yaml starts it and no link leads into it",
        c21 +
            "25: conversation 'stage2-1' entry 5: caught in a loop: no path from it leads to an "
            "end of the stage",
        c21 +
            "28: conversation 'stage2-1' entry 6: caught in a loop: no path from it leads to an "
            "end of the stage",
        // Stage 2-2.
        c22 +
            "11: conversation 'stage2-2' entry 1 script: DoNote() after "
            "Variable[\"NoteNumber\"] = 1 asks the second note set (QuestionRoot1), but "
            "screens/stage2-2.yaml puts no questions in it",
        c22 +
            "16: conversation 'stage2-2' entry 2 script: DoNote() without "
            "Variable[\"NoteNumber\"] = 0 or 1 before it in the same script: which note set it "
            "asks cannot be told",
        s22 +
            "22: the first note set (QuestionRoot) of stage 2-2 is never asked: no conversation "
            "of its set calls DoNote() after Variable[\"NoteNumber\"] = 0",
        c22 + "18: conversation 'stage2-2' entry 3: " + deadEnd,
    };
    // Compares whole vectors, so a missing message, an extra one or a changed order fails. A new
    // rule that also fires on this fixture needs its messages added at the right place.
    EXPECT_EQ(storyProblems(kStory), expected);
}

// What the conversations name of the screen and of the card catalogue, and the note outside
// its stage's range, as `casebook validate` reports them.
TEST_F(StoryStages, ValidateReportsThemWithTheNamesConversationsUse) {
    // The validation is given the folder as an argument, but the global root is pointed at the
    // same folder too, so that both name the fixture. TearDown undoes this.
    engine::setContentRoot(kStory);
    const auto problems = validateGameContent(kStory, nullptr);
    const std::string c22 = kStory + "/conversations/stage2-2.yaml:";
    // The fixture goes just past the end of each range: kind 3 where the kinds are 0 to 2, and
    // golden card 8 where the cards are 0 to 7.
    const std::string getCard = "conversation 'stage2-2' entry 0 script: GetCard(...): ";
    // Looks for single messages instead of the full list, because the whole validation may report
    // other problems of the fixture as well.
    EXPECT_THAT(problems, Contains("screens/stage2-1.yaml:32: stage 2-1 asks note 9, outside its "
                                   "notes 1 to 4 (the case catalogue's range)"));
    EXPECT_THAT(problems, Contains(c22 + "20: conversation 'stage2-2' entry 3 sequence: "
                                         "SetActive(Panel_Missing): screen stage2-2 has no node "
                                         "'Panel_Missing'"));
    EXPECT_THAT(problems, Contains(c22 + "20: conversation 'stage2-2' entry 3 sequence: "
                                         "Background(nowhere): no picture 'Background/nowhere' "
                                         "(art/Background/nowhere.svg or .png)"));
    EXPECT_THAT(problems, Contains(c22 + "8: " + getCard +
                                   "there is no card kind 3 (0 golden, 1 medal, 2 special)"));
    EXPECT_THAT(problems,
                Contains(c22 + "8: " + getCard + "there is no golden card 8 (they are 0 to 7)"));
    // The two negative checks guard against false alarms: no message may mention a medal card, nor
    // report Panel_Reward as a SetActive target.
    EXPECT_THAT(problems, Not(Contains(::testing::HasSubstr("medal card"))));
    EXPECT_THAT(problems, Not(Contains(::testing::HasSubstr("SetActive(Panel_Reward)"))));
}

// The game's own stage screens are read as the game plays them (through the shared parts and
// the stage files' overrides): each story stage asks exactly its catalogue range.
TEST_F(StoryStages, TheGamesStageScreensAskTheirCatalogueRanges) {
    const std::vector<engine::ScannedLayout> layouts = engine::scanLayouts(CASEBOOK_CONTENT_DIR);
    const auto sets = dialogue::namedConversationSets(CASEBOOK_CONTENT_DIR, layouts);
    int story = 0;
    for (const StageScreen& screen : stageScreens(layouts, sets)) {
        // The catalogue is a flat array with four stages to a chapter, and both numbers count from
        // one. Chapter 2 stage 3 gives 4 * 1 + 3 - 1 = 6.
        const StageInfo& info = CaseCatalogue::StageInfoArray()[static_cast<std::size_t>(
            4 * (screen.chapter - 1) + screen.stage - 1)];
        // Joins the note sets in order into one list, so a stage that splits its questions over
        // two sets is still compared with one continuous range.
        std::vector<int> asked;
        for (const auto& set : screen.noteSets) {
            for (const NoteQuestion& q : set)
                asked.push_back(q.number);
        }
        // The fourth stage of a chapter is the case report. It must ask nothing and is left out of
        // the story count and the checks below.
        if (screen.stage == 4) {
            EXPECT_TRUE(asked.empty()) << screen.label();
            continue;
        }
        ++story;
        std::vector<int> range;
        // Catalogue note ids count from zero and the screens' numbers from one, with the end
        // included. A start of 0 and an end of 3 give 1, 2, 3, 4.
        for (int n = info.noteID_Start + 1; n <= info.noteID_End + 1; ++n)
            range.push_back(n);
        // Vector equality also fixes the order, so a repeated, skipped or swapped note fails.
        EXPECT_EQ(asked, range) << screen.label();
        EXPECT_TRUE(screen.set) << screen.label();
        EXPECT_EQ(screen.rewardPanel, "Panel_Reward");
        EXPECT_EQ(screen.started.size(), 2u) << screen.label();
    }
    // Without this count, a scan that found no screens would run the loop zero times and pass.
    EXPECT_EQ(story, 12);
}

}  // namespace
}  // namespace game
