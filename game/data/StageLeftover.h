#pragma once

#include "engine/core/Component.h"

namespace game {

// Base of the components that keep their object across screens but belong to one visit of
// the stages, such as the in-stage controller. The stage select and the tool screen destroy
// every one they find, so that each visit starts fresh.
class StageLeftover : public engine::Component {};

}  // namespace game
