/*
 * Checks that each chapter can be played to its end: by walking the conversations under the ways
 * of answering notes, and by looking at report questions, ticket offers and stage prices. Faults
 * come from the solve fixture, from changed catalogue prices and from copies of the shipped
 * content with one text replaced, while the shipped content itself must give no problem. Most
 * tests call one check directly through the scanned layouts; one goes through
 * validateGameContent() to show that the full validation includes these checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "dialogue/ContentValidator.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutScan.h"
#include "game/data/CaseCatalogue.h"
#include "game/validate/ContentCheck.h"
#include "game/validate/FreeWayOn.h"
#include "game/validate/Solvability.h"
#include "game/validate/StageScreens.h"
#include "tests/game/validate/BrokenCopy.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::IsEmpty;

const std::string kSolve = std::string(CASEBOOK_TEST_DATA_DIR) + "/solve";

// Screens are scanned first because they name the conversation sets; stageScreens() then joins the
// two for the walk. Problems in conversations come back with the path of dir in front, those in
// screens with a path relative to it.
std::vector<std::string> solvability(const fs::path& dir) {
    const std::vector<engine::ScannedLayout> layouts = engine::scanLayouts(dir);
    return checkSolvability(stageScreens(layouts, dialogue::namedConversationSets(dir, layouts)));
}

class Solvability : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::setStderrEnabled(false); }
};

// Chapter 3 of the fixture: one fault of each kind, in the order the check finds them.
TEST_F(Solvability, EveryWayAChapterCannotBeFinishedIsReportedWhereItIsWritten) {
    const std::string c = kSolve + "/conversations/";
    const std::string deadEnd =
        "the conversation stops here without opening the reward panel, a quiz or a hand-over";
    // A stage can be played again with the variables and quests its save slot kept, so a
    // conversation that ends well the first time may still stop on the second. Such problems carry
    // this ending.
    const std::string replayed =
        ", when the stage is played again after every note was answered wrong (from what its "
        "save slot kept)";
    const std::string presentedAgain =
        ", when the case is presented again after an unsolved report (from what its save slot "
        "kept)";
    // This dead end is expected twice below: once for the first presentation and once, with
    // presentedAgain added, for the next.
    const std::string endDeadEnd =
        c +
        "stage3-4.yaml:32: conversation 'End' entry 2: a dead end after an unsolved case "
        "report: conversation 'End' stops here without opening the reward panel";
    // With every answer wrong, all five questions are left at 'failure', and the save slot brings
    // these results back.
    const std::string judged =
        "report001 'failure', report002 'failure', report003 'failure', "
        "report004 'failure', report005 'failure'";
    // The ways of answering are summed up in one problem. Stage 3-1 asks notes 1 and 2, which
    // makes four ways; the two with note 1 wrong fail, so the first is spelled out and the other
    // becomes "1 more". Stage 3-2 loses its cards on any answers, which gives "however the notes
    // are answered" instead.
    const std::vector<std::string> expected{
        // Stage 3-1 goes on after its quiz only when note 1 was right.
        c +
            "stage3-1.yaml:22: conversation 'stage3-1 after notes' entry 2: a dead end for stage "
            "3-1: " +
            deadEnd + ", with note 1 wrong, note 2 wrong (and 1 more ways of answering)",
        "screens/stage3-1.yaml:8: no path of conversation 'stage3-1' ends stage 3-1, with note 1 "
        "wrong, note 2 wrong (and 1 more ways of answering)",
        // Stage 3-2 can be left without its quiz points.
        c + "stage3-2.yaml:18: conversation 'stage3-2' entry 2: stage 3-2 ends here without "
            "asking note 3, so its card never reaches the case report, however the notes are "
            "answered",
        c + "stage3-2.yaml:18: conversation 'stage3-2' entry 2: stage 3-2 ends here without "
            "asking note 4, so its card never reaches the case report, however the notes are "
            "answered",
        // Stage 3-3 stops at once when played again.
        c + "stage3-3.yaml:15: conversation 'stage3-3' entry 2: a dead end for stage 3-3: " +
            deadEnd + replayed,
        "screens/stage3-3.yaml:8: no path of conversation 'stage3-3' ends stage 3-3" + replayed,
        // The report's questions.
        "screens/stage3-4.yaml:28: report question 3 expects the card of note 2, as question 2 "
        "does: a handed-in card leaves the carousel, so one of them cannot be answered right",
        "screens/stage3-4.yaml:31: report question 4 expects the card of note 9, but chapter 3 "
        "has notes 1 to 5 (its answearNum)",
        "screens/stage3-4.yaml:34: report question 5 expects the card of note 5, but the report "
        "has no card with contentNum 5",
        // All wrong: "End" can stop short; presented again, the old results are still there.
        endDeadEnd,
        c +
            "stage3-4.yaml:8: conversation 'stage3-4' entry 0: the case report opens with "
            "questions already judged (" +
            judged + "): each question starts unjudged" + presentedAgain,
        endDeadEnd + presentedAgain,
    };
    // Order counts too, so a change in the order of the checks fails here even if the problems
    // stay the same.
    EXPECT_EQ(solvability(kSolve), expected);
}

TEST_F(Solvability, ScreensThatAskForTicketsOfferAVideo) {
    const std::vector<std::string> expected{
        "screens/stage3-1.yaml:30: stage3-1 asks for tickets, but its advert manager has the "
        "rewarded video off (IsRewardedAdEnable), so no video can pay one",
        "screens/stage3-2.yaml:0: stage3-2 asks for tickets, but holds no advert manager "
        "(AdwaveInit), so no video can pay one",
        "screens/stage3-2.yaml:0: stage3-2 asks for tickets, but holds no not-enough-tickets "
        "popup (NeedTickets) to offer a video",
        "screens/stage3-3.yaml:0: stage3-3 asks for tickets, but its not-enough-tickets popup has "
        "no free-ticket button (FreeCoin)",
    };
    EXPECT_EQ(checkFreeTickets(engine::scanLayouts(kSolve)), expected);
    EXPECT_THAT(checkFreeTickets(engine::scanLayouts(CASEBOOK_CONTENT_DIR)), IsEmpty());
}

TEST_F(Solvability, NoStagePriceLeavesAPlayerWithoutTicketsStuck) {
    EXPECT_THAT(checkStagePrices(CaseCatalogue::StageInfoArray()), IsEmpty());
    struct Case {
        std::size_t stageID;
        int tickets;
        std::string problem;
    };
    // stageID is an index into the catalogue's array: 3 is stage 1-4 and 4 is stage 2-1. A stage
    // that presents the case has to be free, so even one ticket is a fault there, while elsewhere
    // the price only must not be negative.
    for (const Case& c : {
             Case{3, 1,
                  "case catalogue: stage 1-4 presents the case but costs 1 tickets: a player "
                  "with none could not finish the chapter"},
             Case{4, -1,
                  "case catalogue: stage 2-1 costs -1 tickets: a price below zero would pay the "
                  "player for playing"},
         }) {
        auto stages = CaseCatalogue::StageInfoArray();
        stages[c.stageID].Tickets = c.tickets;
        // One changed price gives exactly one problem.
        EXPECT_EQ(checkStagePrices(stages), std::vector<std::string>{c.problem}) << c.stageID;
    }
}

// Breaking one report question's answearNum, or the note it expects, fails `casebook validate`
// on the line that writes it.
TEST_F(Solvability, ValidateFailsOnABrokenReportQuestionNamingItsLine) {
    // This fixture does not keep the content root, unlike those of the other validation tests, so
    // the test remembers it itself.
    const fs::path previous = engine::contentRoot();
    struct Case {
        const char* name;
        const char* file;
        const char* from;
        const char* to;
        std::string problem;
    };
    // Report question 1 of chapter 1 expects note 5. Changed to 9, it lies outside the chapter's 1
    // to 7; changed to 1, it clashes with question 2, and the later of the two is reported. In the
    // last row the edit is in stage 1-3, which stops asking note 7, but the problem appears in
    // stage 1-4, at the question that needs that card.
    for (const Case& c : {
             Case{"outside", "screens/stage1-4.yaml", "answearNum: 5", "answearNum: 9",
                  "screens/stage1-4.yaml:26: report question 1 expects the card of note 9, but "
                  "chapter 1 has notes 1 to 7 (its answearNum)"},
             Case{"twice", "screens/stage1-4.yaml", "answearNum: 5", "answearNum: 1",
                  "screens/stage1-4.yaml:30: report question 2 expects the card of note 1, as "
                  "question 1 does: a handed-in card leaves the carousel, so one of them cannot "
                  "be answered right"},
             Case{"unasked", "screens/stage1-3.yaml", "quesNum: 7", "quesNum: 6",
                  "screens/stage1-4.yaml:46: report question 6 expects the card of note 7, but "
                  "no stage of chapter 1 asks note 7, so its card is never offered"},
         }) {
        const BrokenCopy copy(c.name, c.file, c.from, c.to);
        ASSERT_TRUE(copy.changed()) << c.name;
        engine::setContentRoot(copy.dir());
        // One edit may cause further problems, so only the expected one is looked for.
        EXPECT_THAT(validateGameContent(copy.dir(), nullptr), Contains(c.problem)) << c.name;
    }
    // The last copy's folder is already deleted at this point, so the root must not stay on it.
    engine::setContentRoot(previous);
}

// Faults of the game's own conversations that only a walk by their conditions finds.
TEST_F(Solvability, TheGamesConversationsBrokenOneLineAtATime) {
    // The unchanged content must pass first; otherwise a problem found below could not be put down
    // to the edit.
    EXPECT_THAT(solvability(CASEBOOK_CONTENT_DIR), IsEmpty());
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        std::string problem;  // after the copy's conversations folder
    };
    // In the first row, no way of answering gets past entry 0 once NoteNumber has to be 5. In the
    // second, the count of right answers would start one too high. The third removes a statement
    // by replacing it with nothing: the first presentation still works, and only the next one
    // finds report003 at the 'failure' kept from the unsolved report.
    for (const Case& c : {
             Case{"stage1-2.yaml", "conditions: 'Variable[\"NoteNumber\"] ~= 0'",
                  "conditions: 'Variable[\"NoteNumber\"] == 5'",
                  "stage1-2.yaml:263: conversation 'stage1-2 after notes' entry 0: a dead end "
                  "for stage 1-2: the conversation stops here without opening the reward panel, "
                  "a quiz or a hand-over, however the notes are answered"},
             Case{"stage2-4.yaml", "Variable[\"ChapterProofCount\"] = 0",
                  "Variable[\"ChapterProofCount\"] = 1",
                  "stage2-4.yaml:86: conversation 'stage2-4' entry 14: the case report opens "
                  "with ChapterProofCount 1: it counts the right answers from 0"},
             Case{"stage3-4.yaml", "Quest[\"report003\"] = \"unassigned\"", "",
                  "stage3-4.yaml:82: conversation 'stage3-4' entry 13: the case report opens "
                  "with questions already judged (report003 'failure'): each question starts "
                  "unjudged, when the case is presented again after an unsolved report (from "
                  "what its save slot kept)"},
         }) {
        const BrokenCopy copy(c.file, std::string("conversations/") + c.file, c.from, c.to);
        ASSERT_TRUE(copy.changed()) << c.file;
        // Conversation problems carry the full path, so the copy's own folder is put in front of
        // the expected text.
        EXPECT_THAT(solvability(copy.dir()),
                    Contains((copy.dir() / "conversations").string() + "/" + c.problem))
            << c.file;
    }
}

}  // namespace
}  // namespace game
