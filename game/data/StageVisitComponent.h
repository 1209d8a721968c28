#pragma once

#include "dialogue/DialogueController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

// Base of the components that keep their object across screens but belong to one visit of
// the stages, such as the in-stage controller. The stage select and the tool screen destroy
// every one they find, so that each visit starts fresh.
class StageVisitComponent : public engine::Component {};

// Destroys the dialogue controller and every stage-visit component a stage left behind,
// remembering the last of each it found in `dialogueFound` and `visitFound` (each stays as it
// was when there is none).
void destroyStageVisitLeftovers(engine::World& world,
                                engine::Handle<dialogue::DialogueController>& dialogueFound,
                                engine::Handle<StageVisitComponent>& visitFound);

}  // namespace game
