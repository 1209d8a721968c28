/*
 * Collects the problems of the story stages in one list. checkNoteRanges sees every stage screen
 * at once, before any is filtered out; the quiz, choice and flow checks then run screen by screen,
 * on the story stages only, each given the same list to add to.
 */
#include "game/validate/StoryStages.h"

#include "game/data/CatalogueShape.h"
#include "game/validate/ChoiceCodes.h"
#include "game/validate/ConversationFlow.h"
#include "game/validate/NoteRanges.h"
#include "game/validate/QuizPoints.h"
#include "game/validate/StageScreens.h"

namespace game {
namespace {

// Stages 1 to 3 of a chapter play a story conversation; the last one is the case report.
bool playsAStory(const StageScreen& screen) {
    return screen.chapter >= 1 && screen.chapter <= CatalogueShape::kChapterCount &&
           screen.stage >= 1 && screen.stage < CatalogueShape::kStagesPerChapter;
}

}  // namespace

std::vector<std::string> checkStoryStages(const std::vector<engine::ScannedLayout>& layouts,
                                          const std::vector<dialogue::NamedConversationSet>& sets) {
    const std::vector<StageScreen> screens = stageScreens(layouts, sets);
    std::vector<std::string> problems = checkNoteRanges(screens);
    for (const StageScreen& screen : screens) {
        if (!playsAStory(screen))
            continue;
        // Without a set there is no database for the checks below, so the missing set is reported
        // and the stage's other checks are skipped.
        if (!screen.set) {
            problems.push_back(screen.where + ": stage " + screen.label() +
                               " has no DialogueController naming its conversation files");
            continue;
        }
        std::vector<std::string> ignored;  // loading problems are the dialogue check's
        const dialogue::DialogueDatabase db =
            dialogue::loadConversationSet(screen.set->set, ignored);
        checkQuizPoints(screen, db, problems);
        checkChoiceCodes(db, problems);
        checkConversationFlow(screen, db, problems);
    }
    return problems;
}

}  // namespace game
