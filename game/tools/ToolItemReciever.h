#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/data/ToolItemStatus.h"
#include "game/tools/ToolShopLooks.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

// The view of one tool in the tool screen's list, copied from the screen's template. Its
// action button has three faces, children by position: buy, equip, unlock.
class ToolItemReciever : public engine::Component {
    ENGINE_COMPONENT(ToolItemReciever)

  public:
    engine::Handle<engine::Text> Text_Name;
    engine::Handle<engine::Image> Image_Item;
    engine::Handle<engine::Text> Text_Count;
    engine::Handle<engine::Text> Text_Condition;
    engine::Handle<engine::Node> Image_Lock;
    engine::Handle<engine::Node> Image_Lock_Blue;
    engine::Handle<engine::Button> Button_EquipTool;
    // The status the view was created with.
    ToolItemStatus Status = ToolItemStatus::Lock;
    std::string Name;
    std::string ItemSprite;
    int Count = 0;
    std::string Condition;
    int ToolID = 0;

    // Fills the view for its Status.
    void Init(int ID);
    // Charges the unlock price and shows the unlocked form.
    void Unlock(int ID);
    // Adds one unit to the stock and charges the unit price.
    void BuyOneThisTool(int ID);
    // Shows the stored count and the faces and action that go with it.
    void ShowStock(ToolItemStatus status);

    // The button that covers the whole item.
    engine::Button* itemButton() const;

  private:
    void apply(const ItemLook& look);
};

}  // namespace game
