/*
 * Claims the single instance on creation, makes that instance's node persistent across screens,
 * and initializes analytics from it at start.
 */
#include "game/shell/MetrixInit.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "services/ServiceHub.h"

namespace game {

engine::SingleInstance<MetrixInit> MetrixInit::instance;

const engine::ComponentType& MetrixInit::Type() {
    static const engine::ComponentType type = engine::describe<MetrixInit>("MetrixInit");
    return type;
}
ENGINE_REGISTER_COMPONENT(MetrixInit);

void MetrixInit::onCreate() {
    if (!instance.claim(*this))
        return;
    world()->makePersistent(node());
}

void MetrixInit::onStart() {
    // A copy that did not win the claim skips this, so analytics is not initialized twice.
    if (instance.is(this))
        services::analytics().initialize();
}

}  // namespace game
