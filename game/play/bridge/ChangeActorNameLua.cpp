#include "game/play/bridge/ChangeActorNameLua.h"

#include "game/play/bridge/ActorRename.h"

namespace game {

const engine::ComponentType& ChangeActorNameLua::Type() {
    static const engine::ComponentType type =
        engine::describe<ChangeActorNameLua>("ChangeActorNameLua");
    return type;
}
ENGINE_REGISTER_COMPONENT(ChangeActorNameLua);

void ChangeActorNameLua::onEnable() {
    registerChangeActorName();
}

void ChangeActorNameLua::onDisable() {
    unregisterChangeActorName();
}

void ChangeActorNameLua::ChangeActorName(const std::string& actorName,
                                         const std::string& newDisplayName) {
    changeActorName(actorName, newDisplayName);
}

}  // namespace game
