/*
 * Ends a stage visit by destroying the whole node of the dialogue controller and of each
 * stage-visit component, so whatever else sits on those nodes goes with them.
 */
#include "game/data/StageVisitComponent.h"

#include "engine/core/World.h"

namespace game {

void destroyStageVisitLeftovers(engine::World& world,
                                engine::Handle<dialogue::DialogueController>& dialogueFound,
                                engine::Handle<StageVisitComponent>& visitFound) {
    if (auto* dialogue = world.findComponent<dialogue::DialogueController>()) {
        // Taken before destroy(), while the pointer is still sure to be valid.
        dialogueFound = dialogue;
        dialogue->node()->destroy();
    }
    for (StageVisitComponent* leftover : world.findComponents<StageVisitComponent>()) {
        visitFound = leftover;
        leftover->node()->destroy();
    }
}

}  // namespace game
