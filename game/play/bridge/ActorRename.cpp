/*
 * Renames an actor in the variable store and, during a conversation, in the runner's character
 * info as well. The script function offered here runs the same code as a direct call.
 */
#include "game/play/bridge/ActorRename.h"

#include "dialogue/DialogueController.h"
#include "engine/core/Log.h"

namespace game {

void changeActorName(const std::string& actorName, const std::string& newDisplayName) {
    dialogue::DialogueController* controller = dialogue::DialogueController::instance();
    if (!controller) {
        engine::Log::warning("沒有對話引擎，無法把角色 " + actorName + " 改名為 " + newDisplayName);
        return;
    }
    if (controller->infoLogging)
        engine::Log::info("角色改名: " + actorName + " → " + newDisplayName);
    // Written before the checks below, so the new name is stored even when no conversation is
    // running.
    controller->state().setActorField(actorName, "Display Name",
                                      dialogue::Variant::ofText(newDisplayName));
    if (!controller->runner().isActive())
        return;
    // The runner looks characters up by ID, so the name is translated through the database first;
    // an unknown name changes only the store.
    const dialogue::Actor* actor = controller->database().actorByName(actorName);
    if (!actor)
        return;
    if (dialogue::CharacterInfo* info = controller->runner().characterInfo(actor->id))
        info->displayName = newDisplayName;
}

void offerChangeActorName(dialogue::ScriptOffers& offers, engine::World& world) {
    offers.offer(world, kChangeActorNameFunction,
                 [](const std::string& actorName, const std::string& newDisplayName) {
                     changeActorName(actorName, newDisplayName);
                 });
}

}  // namespace game
