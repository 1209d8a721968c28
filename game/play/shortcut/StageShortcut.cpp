/*
 * Opens a stage screen directly, or loads the current one again, and hands the move within the
 * conversation to an EntryJump component. Both ways go through loadUncovered first and create the
 * jump only once the screen has loaded. The jump then works on its own over the following frames,
 * so a true result means the screen is up, not that the entry has been reached.
 */
#include "game/play/shortcut/StageShortcut.h"

#include "dialogue/DialogueController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/data/ScreenNames.h"
#include "game/play/PopCanvasController.h"
#include "game/play/resume/ResumeOffer.h"
#include "game/play/shortcut/EntryJump.h"
#include "game/play/shortcut/ReachedProgress.h"

namespace game {

namespace {

// Loads `screen` now; a stage screen opens uncovered and without asking to resume.
bool loadUncovered(engine::World& world, const std::string& screen) {
    if (!world.loadScreenNow(screen)) {
        engine::Log::error("the screen " + screen + " cannot be loaded");
        return false;
    }
    if (PopCanvasController* pop = PopCanvasController::instance.get())
        pop->openWithoutCover();
    if (ResumeOffer* offer = world.findComponent<ResumeOffer>(true))
        offer->withhold();
    return true;
}

}  // namespace

bool openStageDirectly(engine::World& world, const StageShortcut& shortcut) {
    // The progress is written before the load so that the stage finds it when it reads its save;
    // it stays written if the load fails.
    giveProgressOnReaching(shortcut.chapter, shortcut.stage);
    const std::string screen = ScreenNames::Stage(shortcut.chapter, shortcut.stage);
    if (!loadUncovered(world, screen))
        return false;
    // The jump's title stays empty, which makes it look for the entry in whichever conversation is
    // running.
    if (shortcut.entry)
        world.createNode("EntryJump")->addComponent<EntryJump>()->entry = *shortcut.entry;
    engine::Log::info("stage " + screen + " opened straight away");
    return true;
}

bool reloadScreenInPlace(engine::World& world) {
    const std::string screen = world.screenName();
    std::optional<int> entry;
    std::string title;
    std::optional<dialogue::DialogueState> values;
    // The place is taken down as an id, a title and a separate DialogueState before the load,
    // because the new screen starts its own conversation.
    if (dialogue::DialogueController* talk = dialogue::DialogueController::instance()) {
        if (const dialogue::DialogueEntry* at = talk->runner().currentEntry()) {
            entry = at->id;
            title = talk->database().conversationById(at->conversationId)->title;
            values.emplace(talk->state());
        }
    }
    if (!loadUncovered(world, screen))
        return false;
    if (entry) {
        auto* jump = world.createNode("EntryJump")->addComponent<EntryJump>();
        jump->entry = *entry;
        jump->title = title;
        jump->values = std::move(values);
    }
    return true;
}

}  // namespace game
