/*
 * Turns the quest state of one report question into what its review item shows and into a stored
 * proof status. ReportController calls checkReportState when it gathers the items, when it fills
 * the review and again on completion, so the method has to give the same result when repeated.
 */
#include "game/investigation/report/ReportPresentation.h"

#include "dialogue/DialogueController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/StageIdentity.h"
#include "game/investigation/report/ReportController.h"

namespace game {

const engine::ComponentType& ReportPresentation::Type() {
    using C = ReportPresentation;
    static const engine::ComponentType type =
        engine::describe<C>("ReportPresentation")
            .field("SuccessPanel", &C::SuccessPanel, engine::required)
            .field("FailPanel", &C::FailPanel, engine::required)
            .field("Image_Item", &C::Image_Item, engine::required)
            .field("ProofText", &C::ProofText)
            .field("ProofClassText", &C::ProofClassText)
            .field("proofName", &C::proofName)
            .field("ItemSprite", &C::ItemSprite)
            .field("presentationNum", &C::presentationNum);
    return type;
}
ENGINE_REGISTER_COMPONENT(ReportPresentation);

// An empty path leaves the image as the scene set it; the review supplies the path later.
void ReportPresentation::onCreate() {
    if (Image_Item && !ItemSprite.empty())
        Image_Item->setPicture(ItemSprite);
}

// Item 0 reads "report001" and writes proof status 1, since quests and proofs both count from 1.
// Without a dialogue system or stage nothing is shown or stored.
void ReportPresentation::checkReportState(int item) {
    auto* dialogue = world()->findComponent<dialogue::DialogueController>();
    const auto* stage = world()->findComponent<StageIdentity>();
    if (!dialogue || !stage) {
        engine::Log::error("ReportPresentation: 沒有對話系統或關卡資訊，無法檢查報告結果");
        return;
    }
    const int question = item + 1;
    const std::string quest = ReportController::reportQuestName(question);
    const dialogue::QuestState state = dialogue->state().questState(quest);
    engine::Log::debug(quest + ":  " + std::string(dialogue::questStateName(state)));
    // Only Success and Failure act. In another state the panels and the stored status keep their
    // earlier values, so an unanswered question does not erase a saved result.
    if (state == dialogue::QuestState::Success) {
        if (Image_Item)
            Image_Item->setPicture(ItemSprite);
        PlayerPrefHelper::SetProofStatus(stage->chapterNumber(), question, ProofStatus::Correct);
        if (SuccessPanel)
            SuccessPanel->setActive(true);
        if (FailPanel)
            FailPanel->setActive(false);
    } else if (state == dialogue::QuestState::Failure) {
        PlayerPrefHelper::SetProofStatus(stage->chapterNumber(), question, ProofStatus::False);
        if (SuccessPanel)
            SuccessPanel->setActive(false);
        if (FailPanel)
            FailPanel->setActive(true);
    }
}

}  // namespace game
