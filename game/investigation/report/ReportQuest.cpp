/*
 * Holds the note number a question expects and, on a wrong card, marks the current question's
 * quest as failed.
 */
#include "game/investigation/report/ReportQuest.h"

#include "dialogue/DialogueController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/investigation/report/ReportController.h"

namespace game {

const engine::ComponentType& ReportQuest::Type() {
    static const engine::ComponentType type =
        engine::describe<ReportQuest>("ReportQuest").field("answearNum", &ReportQuest::answearNum);
    return type;
}
ENGINE_REGISTER_COMPONENT(ReportQuest);

// The question comes from the controller's QuestNum, not from this object, so it has to be called
// before the controller moves on. At QuestNum 2 it fails "report003".
void ReportQuest::ReportThis() {
    ReportController* report = ReportController::instance.get();
    auto* dialogue = world()->findComponent<dialogue::DialogueController>();
    if (!report || !dialogue) {
        engine::Log::error("ReportQuest: 沒有案件報告或對話系統，題目結果沒有記下");
        return;
    }
    dialogue->state().setQuestState(ReportController::reportQuestName(report->QuestNum + 1),
                                    dialogue::QuestState::Failure);
    engine::Log::debug("證據提交錯誤");
}

}  // namespace game
