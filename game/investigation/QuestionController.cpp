/*
 * Shows one question, takes the player's pick and judges it. StartThisQuestion() loads the
 * pictures, texts and correct option for the note and fades the group in; AnswerSelect() can then
 * change the pick until NoteButtonClick() confirms it. A confirmation judges the pick, records it,
 * hands over to the notebook's NextNote() and fades this question out. Note, Answer and
 * AnswerState carry the result between these calls, and saveQuestToPlayerPref(), called as the
 * notebook closes, stores AnswerState.
 */
#include "game/investigation/QuestionController.h"

#include <span>

#include "dialogue/DialogueController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fade.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CaseAnswerLog.h"
#include "game/data/EvidenceController.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/StageIdentity.h"
#include "game/investigation/NoteController.h"
#include "game/shell/SoundManager.h"
#include "services/ServiceHub.h"

namespace game {
namespace {

// One question leaves before the next appears: the old one is gone 0.25 + 0.5 = 0.75 s after the
// confirmation, and the new one starts to fade in at 0.8 s. kShowDelay has to stay above that sum.
constexpr float kShowDelay = 0.8f;
constexpr float kShowSeconds = 0.5f;
constexpr float kHideDelay = 0.25f;
constexpr float kHideSeconds = 0.5f;
constexpr float kWarnGrowSeconds = 0.5f;
constexpr float kWarnFadeDelay = 1.0f;
constexpr float kWarnFadeSeconds = 1.0f;

void setLabel(const engine::Handle<engine::Image>& option, const std::string& label) {
    engine::Node* labelNode =
        option && option->node()->childCount() > 0 ? option->node()->child(0) : nullptr;
    auto* text = labelNode ? labelNode->getComponent<engine::Text>() : nullptr;
    if (!text) {
        engine::Log::error("QuestionController: 選項沒有文字標籤 (第 0 個子物件的 Text)");
        return;
    }
    text->setText(label);
}

}  // namespace

const engine::ComponentType& QuestionController::Type() {
    static const engine::ComponentType type =
        engine::describe<QuestionController>("QuestionController")
            .field("quesNum", &QuestionController::quesNum)
            .field("QuestionText", &QuestionController::QuestionText, engine::required)
            .field("Image_AnswerA", &QuestionController::Image_AnswerA, engine::required)
            .field("Image_AnswerB", &QuestionController::Image_AnswerB, engine::required)
            .op("AnswerSelect", &QuestionController::AnswerSelect)
            .op("NoteButtonClick", &QuestionController::NoteButtonClick);
    return type;
}
ENGINE_REGISTER_COMPONENT(QuestionController);

void QuestionController::onCreate() {
    canvasGroup_ = node()->getComponent<engine::CanvasGroup>();
    if (!canvasGroup_)
        engine::Log::error("QuestionController: '" + node()->path() +
                           "' 沒有 CanvasGroup,題目無法顯示");
    engine::Node* warning = node()->childCount() > kWarning ? node()->child(kWarning) : nullptr;
    warnText = warning ? warning->getComponent<engine::Text>() : nullptr;
    if (!warnText)
        engine::Log::error("QuestionController: '" + node()->path() +
                           "' 的第 4 個子物件沒有 Text,無法提醒選擇證據");
}

const StageIdentity* QuestionController::stage() const {
    const auto* found = world()->findComponent<StageIdentity>();
    if (!found)
        engine::Log::error("QuestionController: 畫面上沒有關卡資訊,不知道是第幾章");
    return found;
}

void QuestionController::StartThisQuestion() {
    InitQuestion();
    engine::CanvasGroup* group = canvasGroup_.get();
    if (!group)
        return;
    engine::fade(group, 1, kShowSeconds).delay(kShowDelay);
    engine::setLive(group, true);
}

void QuestionController::InitQuestion() {
    const StageIdentity* playing = stage();
    // Without stage information the chapter counts as 0. Chapter 3 and note 2 give the saveName
    // note3-2; it is built before the catalogue checks, so an early return still leaves it set for
    // judge() and analytics.
    const int c = playing ? playing->chapterNumber() : 0;
    const int n = quesNum;
    saveName = "note" + std::to_string(c) + "-" + std::to_string(n);
    if (Image_AnswerA)
        Image_AnswerA->setPicture(EvidenceController::PicturePath(c, n, "A"));
    if (Image_AnswerB)
        Image_AnswerB->setPicture(EvidenceController::PicturePath(c, n, "B"));
    const std::span<const Evidence> notes = EvidenceController::CaseFor(c);
    if (notes.empty())
        return;  // no case of that chapter: the texts and the answer stay as they were
    if (n < 1 || n > static_cast<int>(notes.size())) {
        engine::Log::error("QuestionController: 第 " + std::to_string(c) + " 章沒有第 " +
                           std::to_string(n) + " 則筆記");
        return;
    }
    // Note numbers start at 1 and the span at 0, so note 1 is notes[0]; the range check above has
    // ruled out 0 and anything beyond the last row.
    const Evidence& row = notes[static_cast<std::size_t>(n - 1)];
    if (QuestionText)
        QuestionText->setText(row.QuestText);
    setLabel(Image_AnswerA, row.Answer_A);
    setLabel(Image_AnswerB, row.Answer_B);
    Answer = row.Answer;
}

void QuestionController::AnswerSelect(const std::string& m_Answer) {
    Note = m_Answer;
    hideWarning();
}

// The warning asks for a pick; once there is one it goes at once, its animations with it.
void QuestionController::hideWarning() {
    engine::Text* warning = warnText.get();
    if (!warning)
        return;
    engine::Node* warnNode = warning->node();
    engine::TweenSystem& tweens = engine::tweens(*world());
    // Killed before the scale is set to 0, or a growing tween still running would scale the
    // warning up again. The image's fade is bound to the image, not to this node, and needs its
    // own kill.
    tweens.killTweensOf(warnNode);
    if (warnNode->childCount() > 0) {
        if (auto* image = warnNode->child(0)->getComponent<engine::Image>()) {
            tweens.killTweensOf(image);
            image->setAlpha(0);
        }
    }
    warnNode->setLocalScale({0, 0, 0});
}

void QuestionController::NoteButtonClick() {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    const std::string question = "Question" + std::to_string(quesNum);
    // An empty Note means no pick yet; returning here leaves the confirm button enabled for
    // another try.
    if (Note.empty()) {
        engine::Log::info(question + ": 請選擇一個證據");
        warnNothingSelected();
        return;
    }
    engine::Node* confirm =
        node()->childCount() > kConfirmButton ? node()->child(kConfirmButton) : nullptr;
    // Disabled before anything is recorded, so a second click during the fade cannot judge the
    // answer or advance the notebook twice.
    if (auto* button = confirm ? confirm->getComponent<engine::Button>() : nullptr)
        button->setInteractable(false);
    engine::Log::info(question + ": 記錄證據" + Note);
    // judge() must come before NextNote(): after the last question NextNote() saves the whole set
    // in the same call, and reads AnswerState and wrongNote as judge() left them.
    judge();
    if (CaseAnswerLog* transcript = world()->findComponent<CaseAnswerLog>())
        transcript->recordAnswer(QuestionText ? QuestionText->text() : question, chosenLabel());
    if (NoteController* notebook = NoteController::instance.get())
        notebook->NextNote(node());
    else
        engine::Log::error("QuestionController: 沒有筆記本,無法前往下一題");
    fadeOut();
}

std::string QuestionController::chosenLabel() const {
    // A pick other than "A" is taken as option B. Without a label the bare letter is returned, so
    // the transcript still gets a value.
    const engine::Handle<engine::Image>& option = Note == "A" ? Image_AnswerA : Image_AnswerB;
    engine::Node* labelNode =
        option && option->node()->childCount() > 0 ? option->node()->child(0) : nullptr;
    const auto* text = labelNode ? labelNode->getComponent<engine::Text>() : nullptr;
    return text ? text->text() : Note;
}

void QuestionController::warnNothingSelected() {
    engine::Text* warning = warnText.get();
    if (!warning)
        return;
    engine::Node* warnNode = warning->node();
    engine::Node* imageNode = warnNode->childCount() > 0 ? warnNode->child(0) : nullptr;
    engine::Image* image = imageNode ? imageNode->getComponent<engine::Image>() : nullptr;
    engine::TweenSystem& tweens = engine::tweens(*world());
    // The text grows from 0 to full size in 0.5 s; the image stays opaque for 1.0 s, fades for
    // another 1.0 s, and at 2.0 s the node is scaled back to 0. That last step hangs on the
    // image's fade, so without an image the text stays until hideWarning() removes it.
    tweens.scaleTo(warnNode, 1, kWarnGrowSeconds).from(0.0f).ease(engine::Ease::OutBounce);
    if (!image) {
        engine::Log::error("QuestionController: 提醒文字下沒有圖片");
        return;
    }
    image->setAlpha(1);
    auto shown = engine::Handle<engine::Node>(warnNode);
    engine::fade(image, 0, kWarnFadeSeconds).delay(kWarnFadeDelay).onComplete([shown] {
        if (shown)
            shown->setLocalScale({0, 0, 0});
    });
}

void QuestionController::judge() {
    auto* dialogue = world()->findComponent<dialogue::DialogueController>();
    if (!dialogue)
        engine::Log::error("QuestionController: 沒有對話系統,無法記錄 " + saveName);
    // A missing dialogue system costs only the quest state: AnswerState and the notebook's count
    // of wrong answers are still updated.
    if (Note == Answer) {
        AnswerState = NoteStatus::Success;
        if (dialogue)
            dialogue->state().setQuestState(saveName, dialogue::QuestState::Success);
        return;
    }
    AnswerState = NoteStatus::Failure;
    if (dialogue)
        dialogue->state().setQuestState(saveName, dialogue::QuestState::Failure);
    if (NoteController* notebook = NoteController::instance.get())
        ++notebook->wrongNote;
}

void QuestionController::fadeOut() {
    engine::CanvasGroup* group = canvasGroup_.get();
    if (!group)
        return;
    auto self = engine::Handle<engine::CanvasGroup>(group);
    engine::fade(group, 0, kHideSeconds).delay(kHideDelay).onComplete([self] {
        engine::setLive(self.get(), false);
    });
}

void QuestionController::saveQuestToPlayerPref() {
    const StageIdentity* playing = stage();
    if (!playing)
        return;
    // The status is stored even when it is Undo, but only a judged answer is sent to analytics,
    // for example as "note3-2 : Success".
    PlayerPrefHelper::SetNote(playing->chapterNumber(), quesNum, AnswerState);
    if (AnswerState == NoteStatus::Success)
        services::analytics().designEvent(saveName + " : " + SuccessState);
    else if (AnswerState == NoteStatus::Failure)
        services::analytics().designEvent(saveName + " : " + FailureState);
}

}  // namespace game
