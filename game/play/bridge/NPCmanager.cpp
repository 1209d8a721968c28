/*
 * Offers a script function while the component is enabled, and writes a new display name for one
 * fixed actor into the dialogue state. The offer is held in offers_, filled in onEnable and
 * withdrawn in onDisable, so this component's offer stands only in between.
 */
#include "game/play/bridge/NPCmanager.h"

#include "dialogue/DialogueController.h"
#include "engine/core/Log.h"
#include "game/play/bridge/ActorRename.h"

namespace game {

const engine::ComponentType& NPCmanager::Type() {
    static const engine::ComponentType type = engine::describe<NPCmanager>("NPCmanager")
                                                  .field("xp", &NPCmanager::xp)
                                                  .op("rename", &NPCmanager::rename)
                                                  .scriptFunction(kChangeActorNameFunction);
    return type;
}
ENGINE_REGISTER_COMPONENT(NPCmanager);

void NPCmanager::onEnable() {
    offerChangeActorName(offers_, *world());
}

void NPCmanager::onDisable() {
    offers_.withdraw();
}

void NPCmanager::ChangeActorName(const std::string& actorName, const std::string& newDisplayName) {
    changeActorName(actorName, newDisplayName);
}

void NPCmanager::rename(const std::string& name) {
    dialogue::DialogueController* controller = dialogue::DialogueController::instance();
    // Without a controller nothing changes: xp keeps its old value too, so it names only what was
    // really handed to the dialogue state.
    if (!controller) {
        engine::Log::warning("沒有對話引擎，無法把 manager 改名為 " + name);
        return;
    }
    controller->state().setActorField("manager", "Display Name", dialogue::Variant::ofText(name));
    xp = name;
}

}  // namespace game
