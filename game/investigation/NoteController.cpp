/*
 * Runs the notebook as a chain of timed tweens. DoNote() picks a note set, covers the screen with
 * the shutters and shows the title; when the title has faded in, the first question starts. Each
 * confirmed answer comes back through NextNote(), which starts the next question or, past the end,
 * calls CloseNote(); that saves the answers at once and fires the dialogue trigger when the
 * shutters have opened. NoteNumber and questionNum together select the current question for this
 * flow and for the hint tool, so NoteNumber must not change while a set is being answered.
 */
#include "game/investigation/NoteController.h"

#include <string>

#include "dialogue/DialogueController.h"
#include "dialogue/DialogueTrigger.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fade.h"
#include "engine/ui/Image.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/StageIdentity.h"
#include "game/investigation/QuestionController.h"
#include "game/shell/SoundManager.h"

namespace game {
namespace {

// Above the conversation while the shutters move; back under the stage's popups once open.
constexpr int kSortingAboveAll = 11;
constexpr int kSortingOpen = 2;

constexpr float kShutterSeconds = 1.0f;
// Local Y of an open shutter, used as +2500 for the upper one and -2500 for the lower; at 0 both
// are closed.
constexpr float kShutterOpenY = 2500;
constexpr float kCanvasFadeInSeconds = 0.5f;
constexpr float kTitleGrowSeconds = 1.0f;
constexpr float kTitleShowDelay = 1.5f;
constexpr float kTitleShowSeconds = 1.0f;
constexpr float kTitleHideSeconds = 0.8f;
constexpr float kPageFadeInSeconds = 0.5f;
// Counted from DoNote(), not from the previous step. The title is fully shown at 1.5 + 1.0 = 2.5 s
// and the page at 3.0 s, so opening at 3.5 s reveals a finished page; longer title or page times
// need a larger value here.
constexpr float kOpenAfter = 3.5f;
constexpr float kPageFadeOutDelay = 1.1f;
constexpr float kPageFadeOutSeconds = 0.5f;
constexpr float kCloseFadeDelay = 1.5f;
constexpr float kCanvasFadeOutSeconds = 1.0f;

constexpr const char* kCanvasName = "NoteCanvas";
constexpr const char* kPageName = "Note";

// A null parent or an index out of range gives nullptr, a negative index included because the cast
// makes it huge. That lets calls be nested, as NoteTool() does.
engine::Node* childAt(engine::Node* parent, int index) {
    return parent && parent->childCount() > static_cast<std::size_t>(index)
               ? parent->child(static_cast<std::size_t>(index))
               : nullptr;
}

// Depth-first search: a child's whole subtree is searched before its next sibling, and the name of
// root itself is not tested. With duplicate names the first in that order wins.
engine::Node* descendantNamed(engine::Node* root, const std::string& name) {
    for (const auto& child : root->children()) {
        if (child->name() == name)
            return child.get();
        if (engine::Node* found = descendantNamed(child.get(), name))
            return found;
    }
    return nullptr;
}

}  // namespace

engine::SingleInstance<NoteController> NoteController::instance;

const engine::ComponentType& NoteController::Type() {
    static const engine::ComponentType type =
        engine::describe<NoteController>("NoteController")
            .field("QuestionRoot", &NoteController::QuestionRoot, engine::required)
            .field("QuestionRoot1", &NoteController::QuestionRoot1)
            .op("DoNote", &NoteController::DoNote)
            .op("NoteTool", &NoteController::NoteTool)
            .op("NoteToolStateCheck", &NoteController::NoteToolStateCheck)
            .scriptFunction("DoNote");
    return type;
}
ENGINE_REGISTER_COMPONENT(NoteController);

void NoteController::onCreate() {
    if (!instance.claim(*this))
        return;
    findNotebook();
    questionController_ = questionsUnder(QuestionRoot.get());
    questionCount = static_cast<int>(questionController_.size());
    if (QuestionRoot1) {
        questionController1_ = questionsUnder(QuestionRoot1.get());
        questionCount1 = static_cast<int>(questionController1_.size());
    }
}

void NoteController::findNotebook() {
    noteCanvas_ = world()->findByName(kCanvasName);
    if (!noteCanvas_) {
        engine::Log::error("NoteController: 找不到筆記本 'NoteCanvas'");
        return;
    }
    noteCanvas_CG = noteCanvas_->getComponent<engine::CanvasGroup>();
    if (noteCanvas_CG)
        noteCanvas_CG->setAlpha(0);
    else
        engine::Log::error("NoteController: 筆記本沒有 CanvasGroup");
    noteUP = childAt(noteCanvas_.get(), kShutterUp);
    noteDown = childAt(noteCanvas_.get(), kShutterDown);
    text = childAt(noteCanvas_.get(), kTitle);
    if (!noteUP || !noteDown || !text)
        engine::Log::error("NoteController: 筆記本的第 2、3、4 個子物件應是上下遮板與標題");
    engine::Node* page = descendantNamed(noteCanvas_.get(), kPageName);
    noteBook_CG = page ? page->getComponent<engine::CanvasGroup>() : nullptr;
    if (!noteBook_CG)
        engine::Log::error("NoteController: 筆記本裡沒有帶 CanvasGroup 的頁面 'Note'");
}

std::vector<engine::Handle<QuestionController>> NoteController::questionsUnder(engine::Node* root) {
    std::vector<engine::Handle<QuestionController>> questions;
    if (!root)
        return questions;
    // The order of the children is the order of play. A child without a QuestionController takes
    // no index: with children question, plain node, question, the last one is number 1.
    for (const auto& child : root->children()) {
        if (auto* question = child->getComponent<QuestionController>())
            questions.emplace_back(question);
        else
            engine::Log::error("NoteController: '" + child->path() +
                               "' 沒有 QuestionController,不算一道題目");
    }
    return questions;
}

// Conversations call DoNote() at their quiz points.
void NoteController::onEnable() {
    if (!instance.is(this))
        return;
    const engine::Handle<NoteController> self(this);
    offers_.offer(*world(), "DoNote", [self] {
        if (self)
            self->DoNote();
    });
}

void NoteController::onDisable() {
    offers_.withdraw();
}

std::vector<engine::Handle<QuestionController>>& NoteController::setInUse() {
    return NoteNumber == 0 ? questionController_ : questionController1_;
}

QuestionController* NoteController::currentQuestion() {
    const auto& questions = setInUse();
    if (questionNum < 0 || questionNum >= static_cast<int>(questions.size())) {
        engine::Log::error("NoteController: 第 " + std::to_string(NoteNumber) + " 組筆記沒有第 " +
                           std::to_string(questionNum) + " 題");
        return nullptr;
    }
    return questions[static_cast<std::size_t>(questionNum)].get();
}

engine::Canvas* NoteController::canvas() const {
    return noteCanvas_ ? noteCanvas_->getComponent<engine::Canvas>() : nullptr;
}

engine::Image* NoteController::titleImage() const {
    return text ? text->getComponent<engine::Image>() : nullptr;
}

void NoteController::setSortingOrder(int order) {
    if (engine::Canvas* own = canvas())
        own->setSortingOrder(order);
}

int NoteController::noteNumberFromConversation() const {
    if (auto* dialogue = world()->findComponent<dialogue::DialogueController>())
        return static_cast<int>(dialogue->state().asInt("NoteNumber"));
    engine::Log::error("NoteController: 沒有對話系統,讀不到 NoteNumber,用第一組筆記");
    return 0;
}

void NoteController::closeShutters() {
    engine::TweenSystem& tweens = engine::tweens(*world());
    tweens.moveLocalY(noteUP.get(), 0, kShutterSeconds).ease(engine::Ease::InCirc);
    tweens.moveLocalY(noteDown.get(), 0, kShutterSeconds).ease(engine::Ease::InCirc);
}

engine::Tween NoteController::openShutters(float delay) {
    engine::TweenSystem& tweens = engine::tweens(*world());
    tweens.moveLocalY(noteUP.get(), kShutterOpenY, kShutterSeconds)
        .ease(engine::Ease::OutCirc)
        .delay(delay);
    return tweens.moveLocalY(noteDown.get(), -kShutterOpenY, kShutterSeconds)
        .ease(engine::Ease::OutCirc)
        .delay(delay);
}

void NoteController::DoNote() {
    NoteNumber = noteNumberFromConversation();
    // Tested before the sound, the game timing and the tweens, so a refused call leaves the screen
    // as it was; NoteNumber has already changed by then.
    if (setInUse().empty()) {
        // Content fault: the conversation asks for a set this screen does not hold.
        engine::Log::error("NoteController: 第 " + std::to_string(NoteNumber) +
                           " 組筆記沒有題目,不打開筆記本");
        return;
    }
    SoundManager::Play(&SoundManager::TransitionClose);
    setSortingOrder(kSortingAboveAll);
    PlayerPrefHelper::SetGameTiming(GameTiming::Note);
    if (noteCanvas_CG) {
        engine::fade(noteCanvas_CG.get(), 1, kCanvasFadeInSeconds);
        engine::setLive(noteCanvas_CG.get(), true);
    }
    // Measured from the call, the shutters are shut and the title grown at 1.0 s, the title fades
    // in from 1.5 to 2.5 s and then triggers showFirstQuestion(), and the shutters open from 3.5
    // to 4.5 s. The opening delay must exceed kShutterSeconds, or the closing and opening moves
    // would drive the same nodes at once.
    closeShutters();
    engine::tweens(*world()).scaleTo(text.get(), 1, kTitleGrowSeconds).ease(engine::Ease::InBounce);
    const engine::Handle<NoteController> self(this);
    engine::fade(titleImage(), 1, kTitleShowSeconds).delay(kTitleShowDelay).onComplete([self] {
        if (self)
            self->showFirstQuestion();
    });
    openShutters(kOpenAfter).onComplete([self] {
        if (self)
            self->setSortingOrder(kSortingOpen);
    });
}

// Runs behind the closed shutters, 1 s before they start to open. The question adds its own 0.8 s
// delay and 0.5 s fade, so it is fully visible 3.8 s after DoNote(), while they are still moving.
void NoteController::showFirstQuestion() {
    if (noteBook_CG) {
        engine::fade(noteBook_CG.get(), 1, kPageFadeInSeconds);
        engine::setLive(noteBook_CG.get(), true);
    }
    if (QuestionController* first = currentQuestion())
        first->StartThisQuestion();
    engine::fade(titleImage(), 0, kTitleHideSeconds).ease(engine::Ease::OutBounce).onComplete([] {
        SoundManager::Play(&SoundManager::Transition);
    });
}

void NoteController::NextNote(engine::Node*) {
    // With three questions the index runs 0, 1, 2; the third answer makes it 3, which closes the
    // notebook. The reset to 0 at the end lets the next DoNote() begin at the first question;
    // CloseNote() called on its own leaves the index as it is.
    ++questionNum;
    const int size = static_cast<int>(setInUse().size());
    if (questionNum < size) {
        SoundManager::Play(&SoundManager::NextPage);
        if (QuestionController* next = currentQuestion())
            next->StartThisQuestion();
        return;
    }
    CloseNote();
    questionNum = 0;
}

void NoteController::CloseNote() {
    // The shutters close in 1.0 s, the page fades out behind them from 1.1 s, and from 1.5 to 2.5
    // s the canvas fades while the shutters open. closed() follows at 2.5 s, so the dialogue
    // trigger fires on an uncovered screen.
    setSortingOrder(kSortingAboveAll);
    PlayerPrefHelper::SetGameTiming(GameTiming::Talking);
    closeShutters();
    if (noteBook_CG) {
        engine::fade(noteBook_CG.get(), 0, kPageFadeOutSeconds)
            .delay(kPageFadeOutDelay)
            .onComplete([] { SoundManager::Play(&SoundManager::Transition); });
    }
    if (noteCanvas_CG)
        engine::fade(noteCanvas_CG.get(), 0, kCanvasFadeOutSeconds).delay(kCloseFadeDelay);
    const engine::Handle<NoteController> self(this);
    openShutters(kCloseFadeDelay).onComplete([self] {
        if (self)
            self->closed();
    });
    SaveNote();
}

void NoteController::closed() {
    engine::setLive(noteCanvas_CG.get(), false);
    useTrigger();
}

void NoteController::useTrigger() {
    if (auto* trigger = node()->getComponent<dialogue::DialogueTrigger>())
        trigger->use();
    else
        engine::Log::warning("NoteController: 筆記本上沒有 DialogueTrigger,闔上後沒有下一步");
}

void NoteController::SaveNote() {
    for (const engine::Handle<QuestionController>& question : setInUse()) {
        if (question)
            question->saveQuestToPlayerPref();
    }
    const auto* stage = world()->findComponent<StageIdentity>();
    if (!stage) {
        engine::Log::error("NoteController: 畫面上沒有關卡資訊,無法記錄筆記提示");
        return;
    }
    // wrongNote covers both sets, so one wrong answer in the first set makes the flag 1 when the
    // second is saved, even if that one is all correct.
    if (wrongNote == 0) {
        PlayerPrefHelper::SetNoteTip(stage->stageId(), 0);
        return;
    }
    PlayerPrefHelper::SetNoteTip(stage->stageId(), 1);
    engine::Log::debug("有證據錯誤");
}

// Marks the correct option taken from Answer, whatever the player has picked. The tip counts as
// shown only once the highlight image is found; each earlier return leaves isTipsShown unchanged.
void NoteController::NoteTool() {
    setSortingOrder(kSortingOpen);
    QuestionController* question = currentQuestion();
    if (!question)
        return;
    int option = 0;
    if (question->Answer == "A")
        option = QuestionController::kOptionA;
    else if (question->Answer == "B")
        option = QuestionController::kOptionB;
    else
        return;
    engine::Node* highlight =
        childAt(childAt(question->node(), option), QuestionController::kHighlight);
    auto* image = highlight ? highlight->getComponent<engine::Image>() : nullptr;
    if (!image) {
        engine::Log::error("NoteController: 選項沒有提示用的亮框 (第 2 個子物件的 Image)");
        return;
    }
    engine::tweens(*world())
        .punchScale(highlight, engine::Vec3{0.94f, 0.94f, 0.94f}, 0.6f)
        .vibrato(8)
        .elasticity(1);
    image->setColor({1, 1, 1, 1});
    question->isTipsShown = true;
}

// Copies the current question's flag into TipsState, which tipsState() returns, so this has to be
// called before reading it after a question change. Without a current question the old value
// stays.
void NoteController::NoteToolStateCheck() {
    if (QuestionController* question = currentQuestion())
        TipsState = question->isTipsShown;
}

}  // namespace game
