#include "game/play/LoadButton.h"

#include "dialogue/DialogueController.h"
#include "dialogue/SaveSystemMethods.h"
#include "dialogue/TimedEvent.h"
#include "dialogue/save/ResumePoints.h"
#include "dialogue/ui/StandardDialogueInterface.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/sequence/SequenceSystem.h"
#include "engine/sequence/Wait.h"
#include "game/data/ScreenNames.h"
#include "game/play/PopCanvasController.h"
#include "game/play/StageBackdrop.h"
#include "game/play/resume/ResumeOffer.h"
#include "game/play/transcript/TranscriptRecorder.h"

namespace game {
namespace {

// Logs and returns null when there is no controller, so the caller still has to stop by itself.
// The argument completes the logged sentence with what could not be done.
dialogue::DialogueController* dialogueFor(const char* what) {
    dialogue::DialogueController* controller = dialogue::DialogueController::instance();
    if (!controller)
        engine::Log::error(std::string("LoadButton: 沒有對話控制器，無法") + what);
    return controller;
}

}  // namespace

engine::SingleInstance<LoadButton> LoadButton::instance;

const engine::ComponentType& LoadButton::Type() {
    static const engine::ComponentType type = engine::describe<LoadButton>("LoadButton")
                                                  .field("StageID", &LoadButton::StageID)
                                                  .field("chapter", &LoadButton::chapter)
                                                  .field("stage", &LoadButton::stage)
                                                  .op("LoadSave", &LoadButton::LoadSave)
                                                  .op("LoadClick", &LoadButton::LoadClick);
    return type;
}
ENGINE_REGISTER_COMPONENT(LoadButton);

// A second load component still restores: the stage screen it came with is the one to play.
void LoadButton::onCreate() {
    instance.claim(*this);
    engine::Log::info("LOAD");
    timedEvent_ = node()->getComponent<dialogue::TimedEvent>();
    saveSystemMethods_ = node()->getComponent<dialogue::SaveSystemMethods>();
    // Slots are numbered from 1 and stages from 0, so StageID 0 uses slot 1.
    SaveSlot = StageID + 1;
}

// The restore belongs to the screen's opening; it runs as soon as the component is enabled,
// in the same pass that created it, since its deferred step needs a live component.
void LoadButton::onEnable() {
    // Enabling the component again must not load the slot over the progress made since the screen
    // opened.
    if (restored_)
        return;
    restored_ = true;
    LoadSave();
}

void LoadButton::LoadSave() {
    if (timedEvent_)
        timedEvent_->start();
    engine::Log::info("stage1-" + std::to_string(SaveSlot));
    dialogue::DialogueController* talk = dialogueFor("讀取存檔");
    if (!talk)
        return;
    const std::string restartVariable = ScreenNames::Stage(chapter, stage);
    const long long signal = talk->state().asInt(restartVariable);
    engine::Log::info(restartVariable + " = " + std::to_string(signal));
    // A signal already set when the screen opens means the saved progress is unwanted. The slot is
    // deleted, so the method returns without starting the load.
    if (signal == kRestart) {
        restartStage(restartVariable);
        return;
    }
    engine::startSequence(*this, waitForLoad());
}

engine::Sequence LoadButton::waitForLoad() {
    // Even a wait of zero seconds moves the load out of the onEnable call that started the
    // sequence.
    co_await engine::waitSeconds(0);
    LoadClick(SaveSlot);
}

void LoadButton::LoadClick(int saveSlot) {
    const auto interfaces = world()->findComponents<dialogue::StandardDialogueInterface>();
    if (interfaces.size() > 1)
        interfaces[1]->node()->destroy();
    if (timedEvent_)
        timedEvent_->start();
    if (saveSystemMethods_)
        saveSystemMethods_->loadSlot(saveSlot);
    else
        engine::Log::error("LoadButton '" + node()->path() + "': 沒有存檔系統元件");
    // The slot holds where the stage ended; the line on screen keeps the place it shows.
    if (StageBackdrop* backdrop = StageBackdrop::instance.get())
        backdrop->keepShownInState();
}

void LoadButton::onUpdate(const engine::FrameTime&) {
    const PopCanvasController* stageScreen = PopCanvasController::instance.get();
    dialogue::DialogueController* talk = dialogue::DialogueController::instance();
    if (!stageScreen || !talk)
        return;
    // The name is built from the stage screen's chapter and stage, which PopCanvasController takes
    // from the stage table, and not from this component's own fields.
    const std::string restartVariable =
        ScreenNames::Stage(stageScreen->chapter, stageScreen->stage);
    if (talk->state().asInt(restartVariable) != kRestart)
        return;
    restartStage(restartVariable);
    // By now the signal is 0, so LoadSave takes its loading path with an emptied slot and does not
    // restart a second time.
    LoadSave();
}

void LoadButton::restartStage(const std::string& restartVariable) {
    engine::Log::info("重頭");
    if (!saveSystemMethods_) {
        engine::Log::error("LoadButton '" + node()->path() + "': 沒有存檔系統元件，無法重新開始");
        return;
    }
    saveSystemMethods_->deleteSlot(SaveSlot);
    saveSystemMethods_->resetDatabase();
    // The visit before the restart is not offered again: continuing it would undo the restart.
    // At the screen's opening the stage's own recorder is not there yet, so the point goes
    // here.
    dialogue::ResumePoints(engine::Prefs::current().database()).remove(StageID);
    if (TranscriptRecorder* recorder = TranscriptRecorder::instance.get())
        recorder->startOver();
    if (ResumeOffer* offer = world()->findComponent<ResumeOffer>())
        offer->withdraw();
    if (StageBackdrop* backdrop = StageBackdrop::instance.get())
        backdrop->backToOpening();
    if (dialogue::DialogueController* talk = dialogueFor("清除重新開始的記號"))
        talk->state().setVariable(restartVariable, dialogue::Variant::ofInt(0));
}

}  // namespace game
