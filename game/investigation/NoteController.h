#pragma once

#include <vector>

#include "dialogue/ScriptOffers.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"
#include "engine/tween/Tween.h"
#include "game/data/NoteHintTarget.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class Node;
}  // namespace engine

namespace game {

class QuestionController;

// The case notebook of a story stage: at each quiz point the conversation sets the variable
// "NoteNumber" (0 the first note set, anything else the second) and calls DoNote(). The
// notebook closes its shutters, shows the questions of that set one after another and, after
// the last, closes and stores every answer of the set and the stage's note-tip flag. Then the
// dialogue trigger on its own object does what the screen sets (in the stage screens: start
// the conversation that follows the notes).
//
// It finds the notebook canvas by the name "NoteCanvas" (children 2 and 3 the upper and lower
// shutter, child 4 the title picture) and the page by the name "Note". One per screen: a
// second one destroys itself when created.
class NoteController : public engine::Component, public NoteHintTarget {
    ENGINE_COMPONENT(NoteController)

  public:
    static engine::SingleInstance<NoteController> instance;

    static constexpr int kShutterUp = 2;
    static constexpr int kShutterDown = 3;
    static constexpr int kTitle = 4;

    engine::Handle<engine::Node> noteCanvas_;
    engine::Handle<engine::CanvasGroup> noteCanvas_CG;
    engine::Handle<engine::Node> noteUP;
    engine::Handle<engine::Node> noteDown;
    engine::Handle<engine::Node> text;
    engine::Handle<engine::CanvasGroup> noteBook_CG;
    // Parents of the question objects of the first and the second note set (screen data).
    engine::Handle<engine::Node> QuestionRoot;
    engine::Handle<engine::Node> QuestionRoot1;
    std::vector<engine::Handle<QuestionController>> questionController_;
    std::vector<engine::Handle<QuestionController>> questionController1_;
    int questionCount = 0;
    int questionCount1 = 0;
    // The set in use: 0 the first, any other value the second.
    int NoteNumber = 0;
    // The current question within the set in use.
    int questionNum = 0;
    // Wrong answers given on this screen, over both sets; never reset.
    int wrongNote = 0;
    // Whether the hint was already shown on the current question (NoteToolStateCheck).
    bool TipsState = false;

    void DoNote();
    // After a confirmed answer; the question's object is not read.
    void NextNote(engine::Node* question);
    void CloseNote();
    void SaveNote();

    void NoteTool() override;
    void NoteToolStateCheck() override;
    bool tipsState() const override { return TipsState; }

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void findNotebook();
    static std::vector<engine::Handle<QuestionController>> questionsUnder(engine::Node* root);
    std::vector<engine::Handle<QuestionController>>& setInUse();
    QuestionController* currentQuestion();
    engine::Canvas* canvas() const;
    engine::Image* titleImage() const;
    void setSortingOrder(int order);
    void closeShutters();
    // Returns the lower shutter's move: the opening ends when it arrives.
    engine::Tween openShutters(float delay);
    void showFirstQuestion();
    void closed();
    void useTrigger();
    int noteNumberFromConversation() const;

    dialogue::ScriptOffers offers_;
};

}  // namespace game
