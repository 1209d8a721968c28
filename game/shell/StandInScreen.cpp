/*
 * Leads back to the screen named in backTo by two routes: the GoBack op, which plays the button
 * click first, and the back key, polled in onUpdate, which loads the screen without a click.
 */
#include "game/shell/StandInScreen.h"

#include "engine/core/World.h"
#include "game/shell/SoundManager.h"

namespace game {

const engine::ComponentType& StandInScreen::Type() {
    static const engine::ComponentType type = engine::describe<StandInScreen>("StandInScreen")
                                                  .field("backTo", &StandInScreen::backTo)
                                                  .op("GoBack", &StandInScreen::GoBack);
    return type;
}
ENGINE_REGISTER_COMPONENT(StandInScreen);

void StandInScreen::GoBack() {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    world()->loadScreen(backTo);
}

void StandInScreen::onUpdate(const engine::FrameTime&) {
    if (world()->input().backPressed())
        world()->loadScreen(backTo);
}

}  // namespace game
