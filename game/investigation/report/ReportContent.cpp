/*
 * Gives a report card the face that matches the player's answer and turns its submission into
 * dialogue state. CheckContentState reads the note's quest state, then shows a face and adds the
 * card to the report, or hides it. It also sets chapter and Evidence_Load, which showFace and
 * ReportThis depend on, so it has to run before them. ReportThis judges the card, writes the quest
 * and variables, starts the conversation and dims the card; ContentInit reverses the dimming and
 * the submitted flag.
 */
#include "game/investigation/report/ReportContent.h"

#include <span>

#include "dialogue/DialogueController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Fade.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/EvidenceController.h"
#include "game/data/StageIdentity.h"
#include "game/investigation/report/ReportController.h"
#include "game/investigation/report/ReportJudging.h"
#include "game/shell/SoundManager.h"
#include "services/ServiceHub.h"

namespace game {
namespace {

constexpr float kDimmedAlpha = 0.3f;
constexpr float kDimSeconds = 0.5f;

// A negative index becomes a very large unsigned value in the comparison, so it gives null just
// like one past the end.
engine::Node* childAt(engine::Node* parent, int index) {
    return parent && parent->childCount() > static_cast<std::size_t>(index)
               ? parent->child(static_cast<std::size_t>(index))
               : nullptr;
}

// Searched for at each call. Callers have to stop on null, which is already logged here.
dialogue::DialogueController* dialogueOf(engine::World& world) {
    auto* dialogue = world.findComponent<dialogue::DialogueController>();
    if (!dialogue)
        engine::Log::error("ReportContent: 沒有對話系統，證據卡無法判斷");
    return dialogue;
}

}  // namespace

const engine::ComponentType& ReportContent::Type() {
    static const engine::ComponentType type = engine::describe<ReportContent>("ReportContent")
                                                  .field("contentNum", &ReportContent::contentNum)
                                                  .op("ContentInit", &ReportContent::ContentInit);
    return type;
}
ENGINE_REGISTER_COMPONENT(ReportContent);

void ReportContent::CheckContentState() {
    auto* dialogue = dialogueOf(*world());
    const auto* stage = world()->findComponent<StageIdentity>();
    if (!dialogue || !stage) {
        engine::Log::error("ReportContent: 沒有關卡資訊，證據卡不顯示");
        return;
    }
    chapter = stage->chapterNumber();
    const std::string c = std::to_string(chapter);
    Metrixsave_chapter = "Level_" + c + "_";
    // Ends with an underscore because showFace appends the answer letter: chapter 2, note 3 and
    // letter "A" load "Evidence/E_ch2_3_A".
    Evidence_Load = "E_ch" + c + "_" + std::to_string(contentNum) + "_";
    engine::Log::debug(Evidence_Load);
    const std::string quest = ReportController::noteQuestName(chapter, contentNum);
    const dialogue::QuestState state = dialogue->state().questState(quest);
    const std::span<const Evidence> notes = EvidenceController::CaseFor(chapter);
    // contentNum counts from 1, so with four notes 1 to 4 are known and 0 or 5 is not. A chapter
    // with no notes at all is not reported as an error.
    const bool known = contentNum >= 1 && contentNum <= static_cast<int>(notes.size());
    if (!notes.empty() && !known)
        engine::Log::error("ReportContent: 第 " + c + " 章沒有第 " + std::to_string(contentNum) +
                           " 則筆記");
    const std::string correct = known ? notes[static_cast<std::size_t>(contentNum - 1)].Answer : "";
    if (const std::optional<CardFace> face = cardFaceFor(state, correct)) {
        // The letter is passed on only for a known note, since showFace indexes the notes without
        // a range check of its own.
        showFace(face->child, known ? face->letter : "");
        if (ReportController* report = ReportController::instance.get())
            report->Add(this);
    } else if (state == dialogue::QuestState::Abandoned) {
        // Only Abandoned hides the card. Another state without a face leaves it active but does
        // not add it to the report.
        node()->setActive(false);
    }
    engine::Log::debug(quest + ": " + std::string(dialogue::questStateName(state)));
}

// A chapter without a case keeps the pictures and texts of the screen data.
void ReportContent::showFace(int child, const std::string& letter) {
    engine::Node* picture = childAt(node(), child);
    if (!picture) {
        engine::Log::error("ReportContent: '" + node()->path() + "' 缺少第 " +
                           std::to_string(child) + " 個子物件 (證據圖)");
        return;
    }
    if (!letter.empty()) {
        if (auto* image = picture->getComponent<engine::Image>())
            image->setPicture("Evidence/" + Evidence_Load + letter);
        const Evidence& row =
            EvidenceController::CaseFor(chapter)[static_cast<std::size_t>(contentNum - 1)];
        engine::Node* labelNode = childAt(node(), kAnswerLabel);
        if (auto* label = labelNode ? labelNode->getComponent<engine::Text>() : nullptr)
            label->setText(letter == "A" ? row.Answer_A : row.Answer_B);
        else
            engine::Log::error("ReportContent: '" + node()->path() + "' 的第 3 個子物件沒有文字");
    }
    // Only the chosen picture is switched on; the other picture child keeps the state it had.
    picture->setActive(true);
}

void ReportContent::ReportThis(const std::string& correctORwrong, int QuestNum) {
    auto* dialogue = dialogueOf(*world());
    // Without a dialogue system nothing is judged and the card does not become submitted.
    if (!dialogue)
        return;
    dialogue::DialogueState& state = dialogue->state();
    const dialogue::QuestState note =
        state.questState(ReportController::noteQuestName(chapter, contentNum));
    // The result depends on two things: whether this is the card the question expects, and how the
    // player answered its note.
    const SubmissionOutcome outcome = judgeSubmission(correctORwrong == "Y", note);
    const std::string quest = ReportController::reportQuestName(QuestNum);
    state.setVariable(ReportController::kSkippedVariable, dialogue::Variant::ofBool(false));
    if (outcome == SubmissionOutcome::Success) {
        SoundManager::Play(&SoundManager::ReportCorrectSound);
        state.setQuestState(quest, dialogue::QuestState::Success);
        state.setVariable("Presentation", dialogue::Variant::ofBool(true));
        state.setVariable("ReportNumber", dialogue::Variant::ofInt(QuestNum));
        // SuccessCount keeps the count from before this submission: if the variable was 2, the
        // field holds 2 and the variable becomes 3.
        SuccessCount = static_cast<int>(state.asInt("ChapterProofCount"));
        state.setVariable("ChapterProofCount", dialogue::Variant::ofInt(SuccessCount + 1));
        engine::Log::debug("證據提交正確");
    } else {
        SoundManager::Play(&SoundManager::ReportWrongSound);
        // An outcome that is neither Success nor Failure leaves the report quest as it was, but
        // still plays the wrong sound and sets "Presentation" to false.
        if (outcome == SubmissionOutcome::Failure) {
            state.setQuestState(quest, dialogue::QuestState::Failure);
            engine::Log::debug("證據提交錯誤");
        }
        state.setVariable("Presentation", dialogue::Variant::ofBool(false));
    }
    // Started only after the variables and quest state are written, so a conversation that reads
    // them gets this submission's result.
    if (ReportController* report = ReportController::instance.get())
        report->startConversation(ReportController::kPresentationConversation);
    services::analytics().designEvent(reportEventName(chapter, QuestNum, outcome));
    engine::fade(node()->getComponent<engine::Image>(), kDimmedAlpha, kDimSeconds);
    // Set for every outcome, so a wrong card counts as submitted too until ContentInit clears the
    // flag.
    isSubmitted = true;
}

void ReportContent::ContentInit() {
    isSubmitted = false;
    // Brings the image back at once from the 0.3 alpha that a submission fades it to.
    if (auto* image = node()->getComponent<engine::Image>())
        image->setAlpha(1);
}

}  // namespace game
