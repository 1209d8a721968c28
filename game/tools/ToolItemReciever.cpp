/*
 * Draws one tool of the shop list and books the coins and stock for unlocking and buying it. Init,
 * Unlock and BuyOneThisTool all end in ShowStock, which reads the stored count, gets a look for it
 * and has apply set the overlays, the button face and the click action. The coin-charging methods
 * check neither balance nor status; ToolItemsController does that before calling them.
 */
#include "game/tools/ToolItemReciever.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/ToolsController.h"
#include "game/tools/ToolItemsController.h"

namespace game {
namespace {

using P = PlayerPrefHelper;

void show(const engine::Handle<engine::Node>& node, bool shown) {
    if (node)
        node->setActive(shown);
}

}  // namespace

const engine::ComponentType& ToolItemReciever::Type() {
    using C = ToolItemReciever;
    static const engine::ComponentType type =
        engine::describe<C>("ToolItemReciever")
            .field("Text_Name", &C::Text_Name)
            .field("Image_Item", &C::Image_Item)
            .field("Text_Count", &C::Text_Count)
            .field("Text_Condition", &C::Text_Condition)
            .field("Image_Lock", &C::Image_Lock)
            .field("Image_Lock_Blue", &C::Image_Lock_Blue)
            .field("Button_EquipTool", &C::Button_EquipTool, engine::required);
    return type;
}
ENGINE_REGISTER_COMPONENT(ToolItemReciever);

void ToolItemReciever::Init(int ID) {
    // Set first, because ShowStock reads the count of ToolID and the click actions capture it.
    ToolID = ID;
    engine::setText(Text_Name, Name);
    engine::setText(Text_Condition, Condition);
    if (Image_Item)
        Image_Item->setPicture(ItemSprite);
    if (Status == ToolItemStatus::Unlock)
        engine::Log::debug("可裝備");
    ShowStock(Status);
}

// The caller has already range-checked the id, compared the coins with the price and stored the
// Unlock status; this only charges and redraws. With 500 coins and a price of 200, 300 remain.
void ToolItemReciever::Unlock(int ID) {
    const Tool& tool = ToolsController::ToolArray()[static_cast<std::size_t>(ID)];
    P::SetGameCoin(P::GetGameCoin() - tool.UnlockPrice);
    ShowStock(ToolItemStatus::Unlock);
}

void ToolItemReciever::BuyOneThisTool(int ID) {
    const Tool& tool = ToolsController::ToolArray()[static_cast<std::size_t>(ID)];
    // The count has to rise before ShowStock, which picks the look from it: a first purchase must
    // be drawn with 1, not 0.
    P::SetToolCount(ID, true);
    P::SetGameCoin(P::GetGameCoin() - tool.Price);
    engine::Log::debug(std::to_string(P::GetToolCount(ID)));
    ShowStock(ToolItemStatus::Unlock);
}

// The status is passed in because the Status field keeps its creation value and is not updated by
// an unlock.
void ToolItemReciever::ShowStock(ToolItemStatus status) {
    const int count = P::GetToolCount(ToolID);
    engine::setText(Text_Count, std::to_string(count));
    apply(itemLookFor(status, count));
}

void ToolItemReciever::apply(const ItemLook& look) {
    show(Image_Lock, look.lockOverlays);
    show(Image_Lock_Blue, look.lockOverlays);
    if (Image_Item)
        Image_Item->node()->setActive(true);
    if (Text_Name)
        Text_Name->node()->setActive(true);
    if (!Button_EquipTool)
        return;
    engine::Node* button = Button_EquipTool->node();
    button->setActive(look.actionButton);
    // Shows just the child at the face's position: for face 1, child 1 is on and children 0 and 2
    // are off.
    for (std::size_t face = 0; face < button->childCount(); ++face)
        button->child(face)->setActive(face == static_cast<std::size_t>(look.face));
    const int id = ToolID;
    // The action must change along with the face, or a button redrawn at count 0 would keep the
    // equip action it had at count 1.
    switch (look.action) {
        case ItemAction::Equip:
            Button_EquipTool->replaceClickActions([id] {
                if (ToolItemsController* shop = ToolItemsController::instance.get()) {
                    engine::Log::debug("裝備");
                    shop->EquipThisTool(id);
                }
            });
            break;
        case ItemAction::OpenDetails:
            Button_EquipTool->replaceClickActions([id] {
                // The status is read at the tap, so a tool unlocked since this was bound opens in
                // its current form.
                if (ToolItemsController* shop = ToolItemsController::instance.get())
                    shop->Click(id, P::GetToolStatus(id));
            });
            break;
        case ItemAction::None:
            Button_EquipTool->clearRunTimeActions();
            break;
    }
}

// This button sits on the item's root node and is separate from Button_EquipTool; the result is
// null if the node has none.
engine::Button* ToolItemReciever::itemButton() const {
    return node()->getComponent<engine::Button>();
}

}  // namespace game
