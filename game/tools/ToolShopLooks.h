#pragma once

#include "game/data/ToolItemStatus.h"

namespace game {

// The state tables of the tool screen, apart from the components that apply them.

// Each time the list is filled a locked tool becomes unlockable once the player's level reaches
// its level lock; unlockable and unlocked tools never go back.
ToolItemStatus statusWhenListFilled(ToolItemStatus stored, int level, int levelLock);

// The children of an item's action button, by position.
enum class ItemFace { Buy = 0, Equip = 1, Unlock = 2 };

// What the action button of an item view does when tapped.
enum class ItemAction {
    // Equip a unit; with none owned, the detail popup opens in its buy form.
    Equip,
    // Open the detail popup, where the unlock price is paid.
    OpenDetails,
    // The button is hidden.
    None,
};

// How one item view of the list looks.
struct ItemLook {
    bool lockOverlays = true;
    bool actionButton = false;
    ItemFace face = ItemFace::Buy;
    ItemAction action = ItemAction::None;

    friend bool operator==(const ItemLook&, const ItemLook&) = default;
};

// The item view of a tool with this status and this many units in stock.
ItemLook itemLookFor(ToolItemStatus status, int count);

// Which parts of the detail popup show for a tool of this status.
struct DetailForm {
    bool lockMark = false;
    // The condition label and the unlock price.
    bool unlockCondition = false;
    bool buyButton = false;
    bool unlockButton = false;
    bool nowCount = false;

    friend bool operator==(const DetailForm&, const DetailForm&) = default;
};

DetailForm detailFormFor(ToolItemStatus status);

}  // namespace game
