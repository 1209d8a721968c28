/*
 * Lets conversations rename actors as long as this component is enabled: onEnable offers the
 * function and onDisable withdraws it. The renaming itself is done by changeActorName, which the
 * component's own method calls too.
 */
#include "game/play/bridge/ChangeActorNameLua.h"

#include "game/play/bridge/ActorRename.h"

namespace game {

const engine::ComponentType& ChangeActorNameLua::Type() {
    static const engine::ComponentType type =
        engine::describe<ChangeActorNameLua>("ChangeActorNameLua")
            .scriptFunction(kChangeActorNameFunction);
    return type;
}
ENGINE_REGISTER_COMPONENT(ChangeActorNameLua);

void ChangeActorNameLua::onEnable() {
    offerChangeActorName(offers_, *world());
}

void ChangeActorNameLua::onDisable() {
    offers_.withdraw();
}

void ChangeActorNameLua::ChangeActorName(const std::string& actorName,
                                         const std::string& newDisplayName) {
    changeActorName(actorName, newDisplayName);
}

}  // namespace game
