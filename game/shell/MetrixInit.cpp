#include "game/shell/MetrixInit.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "services/ServiceHub.h"

namespace game {

engine::Handle<MetrixInit> MetrixInit::instance;

const engine::ComponentType& MetrixInit::Type() {
    static const engine::ComponentType type = engine::describe<MetrixInit>("MetrixInit");
    return type;
}
ENGINE_REGISTER_COMPONENT(MetrixInit);

void MetrixInit::onCreate() {
    if (instance && instance.get() != this) {
        node()->destroy();
        return;
    }
    instance = this;
    world()->makePersistent(node());
}

void MetrixInit::onStart() {
    if (instance.get() == this)
        services::analytics().initialize();
}

void MetrixInit::onDestroy() {
    if (instance.get() == this)
        instance.reset();
}

}  // namespace game
