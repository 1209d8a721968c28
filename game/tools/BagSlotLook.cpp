/*
 * Maps a slot's status and the game timing to five display flags.
 */
#include "game/tools/BagSlotLook.h"

namespace game {

BagSlotLook bagSlotLookFor(ToolBagStatus status, GameTiming now) {
    switch (status) {
        case ToolBagStatus::Equiped: {
            // Only Equiped depends on timing: None gives the cancel button, other timings the use
            // panel.
            const bool inStage = now != GameTiming::None;
            return {false, false, true, !inStage, inStage};
        }
        case ToolBagStatus::Empty:
            return {false, true, false, false, false};
        // Shares the locked look with any unlisted value.
        case ToolBagStatus::Lock:
            break;
    }
    return {true, false, false, false, false};
}

}  // namespace game
