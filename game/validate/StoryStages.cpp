/*
 * Collects the note problems of all stage screens, then runs the quiz, choice-code and flow checks
 * on each requested story stage whose conversation set loads without problems. The overload taking
 * layouts builds the screens and requests them all; the other does the work and can report
 * chapters through `unchecked`.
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
    // Owns the screens for the whole call. The pointers below are taken once it is complete, so
    // they stay valid.
    const std::vector<StageScreen> every = stageScreens(layouts, sets);
    std::vector<const StageScreen*> screens;
    for (const StageScreen& screen : every)
        screens.push_back(&screen);
    // Null means the caller does not want the chapters collected.
    return checkStoryStages(every, screens, nullptr);
}

std::vector<std::string> checkStoryStages(const std::vector<StageScreen>& every,
                                          const std::vector<const StageScreen*>& screens,
                                          std::set<int>* unchecked) {
    std::vector<std::string> problems = checkNoteRanges(every);
    for (const StageScreen* each : screens) {
        const StageScreen& screen = *each;
        if (!playsAStory(screen))
            continue;
        if (!screen.set) {
            problems.push_back(screen.where + ": stage " + screen.label() +
                               " has no DialogueController naming its conversation files");
            continue;
        }
        // A set that does not load cleanly is the dialogue check's to report; what follows
        // from the entries it lost would only repeat that.
        if (!screen.set->load().problems.empty()) {
            // The load problems add no line here, so the chapter has to be marked explicitly.
            if (unchecked)
                unchecked->insert(screen.chapter);
            continue;
        }
        const dialogue::DialogueDatabase& db = screen.set->database();
        // A changed count after the three checks shows that this stage added a problem.
        const std::size_t before = problems.size();
        checkQuizPoints(screen, db, problems);
        checkChoiceCodes(db, problems);
        checkConversationFlow(screen, db, problems);
        if (unchecked && problems.size() != before)
            unchecked->insert(screen.chapter);
    }
    return problems;
}

}  // namespace game
