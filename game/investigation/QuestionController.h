#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/data/NoteStatus.h"

namespace engine {
class CanvasGroup;
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class StageIdentity;

// One question of the case notebook: one note of the chapter, two options, a confirm button.
// Its object's children, as the notebook addresses them: 0 the question text, 1 option A,
// 2 option B (child 0 of each option is its label, child 2 its hint highlight), 3 the confirm
// button, 4 the warning shown when the player confirms without choosing (child 0 an image).
//
// The answer is judged at the confirmation and written as the note's quest state; the stored
// note status follows when the notebook closes (NoteController::SaveNote).
class QuestionController : public engine::Component {
    ENGINE_COMPONENT(QuestionController)

  public:
    static constexpr int kOptionA = 1;
    static constexpr int kOptionB = 2;
    static constexpr int kConfirmButton = 3;
    static constexpr int kWarning = 4;
    static constexpr int kHighlight = 2;

    // The option selected, "A" or "B"; empty until the player picks one.
    std::string Note;
    // The note number, from 1 within the chapter (screen data).
    int quesNum = 0;
    // The correct option, from the evidence catalogue.
    std::string Answer;
    // "note" + chapter + "-" + quesNum: the note's quest and its name in analytics.
    std::string saveName;
    const std::string SuccessState = "Success";
    const std::string FailureState = "Failure";
    NoteStatus AnswerState = NoteStatus::Undo;
    engine::Handle<engine::Text> QuestionText;
    engine::Handle<engine::Image> Image_AnswerA;
    engine::Handle<engine::Image> Image_AnswerB;
    // The answer hint tool has highlighted this question's correct option.
    bool isTipsShown = false;
    engine::Handle<engine::CanvasGroup> canvasGroup_;
    engine::Handle<engine::Text> warnText;

    void StartThisQuestion();
    void InitQuestion();
    void saveQuestToPlayerPref();
    // Bound to the two options, which pass "A" and "B".
    void AnswerSelect(const std::string& m_Answer);
    // Bound to the confirm button.
    void NoteButtonClick();

  protected:
    void onCreate() override;

  private:
    void hideWarning();
    void warnNothingSelected();
    // The label of the option selected, as the player read it.
    std::string chosenLabel() const;
    void judge();
    void fadeOut();
    // The stage being played; null, and logged, when the screen has none.
    const StageIdentity* stage() const;
};

}  // namespace game
