#include "game/play/shortcut/StageShortcut.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/data/ScreenNames.h"
#include "game/play/PopCanvasController.h"
#include "game/play/resume/ResumeOffer.h"
#include "game/play/shortcut/EntryJump.h"
#include "game/play/shortcut/ReachedProgress.h"

namespace game {

bool openStageDirectly(engine::World& world, const StageShortcut& shortcut) {
    giveProgressOnReaching(shortcut.chapter, shortcut.stage);
    const std::string screen = ScreenNames::Stage(shortcut.chapter, shortcut.stage);
    if (!world.loadScreenNow(screen)) {
        engine::Log::error("the stage screen " + screen + " cannot be loaded");
        return false;
    }
    if (PopCanvasController* pop = PopCanvasController::instance.get())
        pop->openWithoutCover();
    if (ResumeOffer* offer = world.findComponent<ResumeOffer>(true))
        offer->withhold();
    if (shortcut.entry)
        world.createNode("EntryJump")->addComponent<EntryJump>()->entry = *shortcut.entry;
    engine::Log::info("stage " + screen + " opened straight away");
    return true;
}

}  // namespace game
