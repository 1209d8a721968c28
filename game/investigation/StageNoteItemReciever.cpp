/*
 * Fills one page of the recap and draws the circle on the player's choice. StageNoteController
 * calls showPictures first, then showTexts and circleChoice once it has found the catalogue row.
 * The choice itself is not read from storage: ChosenOption works it out from the correct option
 * and the stored status.
 */
#include "game/investigation/StageNoteItemReciever.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Evidence.h"
#include "game/data/EvidenceController.h"

namespace game {
namespace {

constexpr float kCircleDrawSeconds = 0.2f;

// The label must be the option's first child. If the option, that child or its Text is missing,
// this logs and leaves the page otherwise usable.
void setLabel(const engine::Handle<engine::Image>& option, const std::string& label) {
    engine::Node* labelNode =
        option && option->node()->childCount() > 0 ? option->node()->child(0) : nullptr;
    auto* text = labelNode ? labelNode->getComponent<engine::Text>() : nullptr;
    if (!text) {
        engine::Log::error("StageNoteItemReciever: 選項沒有文字標籤 (第 0 個子物件的 Text)");
        return;
    }
    text->setText(label);
}

}  // namespace

const engine::ComponentType& StageNoteItemReciever::Type() {
    using R = StageNoteItemReciever;
    static const engine::ComponentType type =
        engine::describe<R>("StageNoteItemReciever")
            .field("QuestionText", &R::QuestionText, engine::required)
            .field("Image_AnswerA", &R::Image_AnswerA, engine::required)
            .field("Image_AnswerB", &R::Image_AnswerB, engine::required)
            .field("Image_CircleA", &R::Image_CircleA, engine::required)
            .field("Image_CircleB", &R::Image_CircleB, engine::required);
    return type;
}
ENGINE_REGISTER_COMPONENT(StageNoteItemReciever);

// Needs just the chapter and the note number, counted from 1, so the pictures can be set even when
// the catalogue has no row for the note.
void StageNoteItemReciever::showPictures(int chapter, int noteNum) {
    if (Image_AnswerA)
        Image_AnswerA->setPicture(EvidenceController::PicturePath(chapter, noteNum, "A"));
    if (Image_AnswerB)
        Image_AnswerB->setPicture(EvidenceController::PicturePath(chapter, noteNum, "B"));
}

void StageNoteItemReciever::showTexts(const Evidence& row) {
    if (QuestionText)
        QuestionText->setText(row.QuestText);
    setLabel(Image_AnswerA, row.Answer_A);
    setLabel(Image_AnswerB, row.Answer_B);
}

// With two options, a wrong answer must have been the other one: correct "A" with Success gives
// "A", and correct "A" with another status gives "B". A status of Undo would also count as wrong,
// so this is meant for answered notes, which InitStageNote ensures. Any correct option other than
// "A" is taken as "B".
std::string StageNoteItemReciever::ChosenOption(const std::string& correctOption,
                                                NoteStatus stored) {
    const bool right = stored == NoteStatus::Success;
    if (correctOption == "A")
        return right ? "A" : "B";
    return right ? "B" : "A";
}

void StageNoteItemReciever::circleChoice(const std::string& correctOption, NoteStatus stored) {
    engine::Image* circle =
        (ChosenOption(correctOption, stored) == "A" ? Image_CircleA : Image_CircleB).get();
    if (!circle)
        return;
    circle->node()->setActive(true);
    circle->setAlpha(1);
    // The fill starts from empty, after the circle has been made active and opaque, so that the
    // tween to 1 looks like a stroke being drawn. The other circle is left as the template has it.
    circle->setFillAmount(0);
    engine::tweens(*world())
        .tweenFloat(
            circle, [circle] { return circle->fillAmount(); },
            [circle](float amount) { circle->setFillAmount(amount); }, 1, kCircleDrawSeconds)
        .ease(engine::Ease::InSine);
}

}  // namespace game
