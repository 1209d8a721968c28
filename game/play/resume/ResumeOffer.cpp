#include "game/play/resume/ResumeOffer.h"

#include "dialogue/DialogueController.h"
#include "dialogue/save/ResumePoints.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "game/play/PopCanvasController.h"
#include "game/play/StageBackdrop.h"
#include "game/play/transcript/TranscriptRecorder.h"
#include "game/shell/SoundManager.h"

namespace game {

const engine::ComponentType& ResumeOffer::Type() {
    using C = ResumeOffer;
    static const engine::ComponentType type =
        engine::describe<C>("ResumeOffer")
            .field("panel", &C::panel, engine::required)
            .field("continueButton", &C::continueButton, engine::required)
            .field("startOverButton", &C::startOverButton, engine::required)
            .op("Continue", &C::continueStage)
            .op("StartOver", &C::startOver);
    return type;
}
ENGINE_REGISTER_COMPONENT(ResumeOffer);

void ResumeOffer::onEnable() {
    // The click handlers hold a handle, not a bare pointer, and test it before the call, so a
    // click that arrives after the component is gone is ignored.
    const engine::Handle<ResumeOffer> self(this);
    const auto hook = [this, self](const engine::Handle<engine::Button>& button,
                                   void (ResumeOffer::*action)()) {
        if (button)
            clicks_.emplace_back(button->clicked, [self, action] {
                if (self)
                    (self.get()->*action)();
            });
    };
    hook(continueButton, &ResumeOffer::continueStage);
    hook(startOverButton, &ResumeOffer::startOver);
}

void ResumeOffer::onDisable() {
    clicks_.clear();
}

// Up, the offer joins the stage's close stack like the backlog: the back key takes it away
// (the stage then plays on from its first line, as under the offer) instead of opening the
// exit panel beneath it.
void ResumeOffer::onStart() {
    TranscriptRecorder* recorder = TranscriptRecorder::instance.get();
    const bool offered = recorder && recorder->offersResume();
    if (panel)
        panel->setActive(offered);
    showing_ = offered && panel;
    if (PopCanvasController* stage = PopCanvasController::instance.get(); stage && showing_)
        stage->joinCloseStack(panel);
}

void ResumeOffer::onUpdate(const engine::FrameTime&) {
    if (showing_ && panel && !panel->activeInHierarchy())
        startOver();
}

void ResumeOffer::hide() {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    withdraw();
}

void ResumeOffer::withdraw() {
    showing_ = false;
    if (panel)
        panel->setActive(false);
    if (PopCanvasController* stage = PopCanvasController::instance.get())
        stage->leaveCloseStack(panel);
}

void ResumeOffer::startOver() {
    hide();
    // The panel is hidden first, so the choice closes it even when there is no recorder to tell.
    if (TranscriptRecorder* recorder = TranscriptRecorder::instance.get())
        recorder->startOver();
}

// The point's state is read into a copy first, so a point that cannot be used leaves the
// running stage as it is.
void ResumeOffer::continueStage() {
    dialogue::DialogueController* talk = dialogue::DialogueController::instance();
    TranscriptRecorder* recorder = TranscriptRecorder::instance.get();
    if (!talk || !recorder) {
        engine::Log::error("ResumeOffer: 沒有對話控制器或對話紀錄，從頭開始");
        startOver();
        return;
    }
    dialogue::ResumePoints points(engine::Prefs::current().database());
    dialogue::DialogueState restored = talk->state();
    const std::optional<dialogue::ResumePoint> point = points.load(recorder->stageId(), restored);
    const dialogue::DialogueEntry* entry =
        point ? dialogue::ResumePoints::entryToResume(talk->database(), *point) : nullptr;
    const dialogue::Conversation* conversation =
        entry ? talk->database().conversationById(entry->conversationId) : nullptr;
    if (!conversation) {
        startOver();
        return;
    }
    hide();
    engine::Node* actor = talk->runner().actorNode();
    engine::Node* with = talk->runner().conversantNode();
    // A conversation that ended meanwhile is held again with the stage's conversant, the
    // recorder's node.
    if (!with)
        with = recorder->node();
    talk->state().replace(restored.variables(), restored.quests(), restored.actorFields());
    if (StageBackdrop* backdrop = StageBackdrop::instance.get())
        backdrop->showSaved();
    recorder->continueFrom(*point, *entry);
    talk->runner().resume(conversation->title, *entry, actor, with);
}

}  // namespace game
