/*
 * Maps a tool's status, with the level or the stock where needed, to plain values for the screen's
 * components to apply; nothing here reads or writes stored state.
 */
#include "game/tools/ToolShopLooks.h"

namespace game {

ToolItemStatus statusWhenListFilled(ToolItemStatus stored, int level, int levelLock) {
    if (stored != ToolItemStatus::Lock)
        return stored;
    // With a level lock of 5, level 5 is enough and level 4 leaves the tool locked.
    return level >= levelLock ? ToolItemStatus::Unlockable : ToolItemStatus::Lock;
}

ItemLook itemLookFor(ToolItemStatus status, int count) {
    switch (status) {
        case ToolItemStatus::Unlock:
            // The count changes only the face: at 0 the button shows Buy but keeps the Equip
            // action, whose handler then opens the details.
            return {false, true, count != 0 ? ItemFace::Equip : ItemFace::Buy, ItemAction::Equip};
        case ToolItemStatus::Unlockable:
            return {true, true, ItemFace::Unlock, ItemAction::OpenDetails};
        case ToolItemStatus::Lock:
            break;
    }
    return {true, false, ItemFace::Unlock, ItemAction::None};
}

DetailForm detailFormFor(ToolItemStatus status) {
    switch (status) {
        case ToolItemStatus::Unlock:
            return {false, false, true, false, true};
        case ToolItemStatus::Unlockable:
            return {false, true, false, true, false};
        case ToolItemStatus::Lock:
            break;
    }
    return {true, true, false, false, false};
}

}  // namespace game
