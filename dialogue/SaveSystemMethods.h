#pragma once

#include "engine/core/Component.h"

namespace dialogue {

// The save-slot operations as a component, for the game's save and load objects and for
// layout actions (a timed event that deletes a slot): SaveSlot(n), LoadSlot(n),
// DeleteSlot(n) and ResetDatabase, on the live dialogue controller's state and the game's
// database. Without a controller they log and do nothing.
class SaveSystemMethods : public engine::Component {
    ENGINE_COMPONENT(SaveSystemMethods)
  public:
    void saveSlot(int slot);
    void loadSlot(int slot);
    void deleteSlot(int slot);
    void resetDatabase();
};

}  // namespace dialogue
