#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"
#include "game/data/StageVisitComponent.h"
#include "game/data/ToolItemStatus.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace dialogue {
class DialogueController;
}

namespace game {

class ToolItemReciever;
class ToolBagItem;

// The tool screen: the three tools with their lock, unlock and buy states, buying with coins,
// and the bag whose usable slots take the units bought. The view of tool ID is child ID of
// Panel_Tool_Item; bag slot n is child n of Panel_BagItem.
//
// Close stack: CloseOBJ_First holds the detail or the bag-full popup, CloseOBJ_Second the
// not-enough-coins popup over the details. The back key closes the top one; with nothing
// open it leaves to the main screen. Every frame the screen destroys what a stage left behind
// (the dialogue engine's controller and the in-stage controller), so that the next visit to
// the stages starts fresh.
class ToolItemsController : public engine::Component {
    ENGINE_COMPONENT(ToolItemsController)

  public:
    static engine::SingleInstance<ToolItemsController> instance;

    engine::Handle<engine::Node> Tool;
    engine::Handle<engine::Node> Panel_Tool_Item;
    engine::Handle<engine::Node> Panel_CoinNotEnough;
    int DelaySpeedVariable = 0;
    engine::Handle<dialogue::DialogueController> DMC;
    engine::Handle<StageVisitComponent> GC;
    engine::Handle<engine::Node> CloseOBJ_First;
    engine::Handle<engine::Node> CloseOBJ_Second;
    engine::Handle<engine::Text> Coin;
    engine::Handle<engine::Node> Panel_LockMsg;
    engine::Handle<engine::Node> Panel_ToolMsg;
    engine::Handle<engine::Node> Panel_BagFullMsg;
    engine::Handle<engine::Image> Image_Tool_Timing;
    engine::Handle<engine::Image> Image_Tool_Item;
    engine::Handle<engine::Text> Text_Tool_Timing;
    engine::Handle<engine::Node> UnlockCondition;
    engine::Handle<engine::Text> Text_Tool_Condition;
    engine::Handle<engine::Node> Image_Tool_Lock;
    engine::Handle<engine::Text> Text_Tool_Name;
    engine::Handle<engine::Text> Text_Tool_Inro;
    engine::Handle<engine::Text> Int_Tool_BuyPrice;
    engine::Handle<engine::Text> Int_Tool_UnlockPrice;
    engine::Handle<engine::Node> Panel_NowCount;
    engine::Handle<engine::Text> Int_NowCount;
    engine::Handle<engine::Button> Button_Tool_BuyOne;
    engine::Handle<engine::Button> Button_Tool_Unlock;
    // Indexed by ToolUseTiming.
    std::vector<std::string> Image_Timing_Sprite;
    int BagCounter = 0;
    int NowBag = 0;
    engine::Handle<engine::Node> Panel_BagItem;

    void InstantiateIllustratedItem(int mID, bool mIsAnim, ToolItemStatus mStatus);
    // Opens the detail popup in the form for mStatus.
    void Click(int mID, ToolItemStatus mStatus);
    void UnlockThisTool(int mID);
    void BuyOneThisTool(int mID);
    // Moves one unit into the first empty usable bag slot.
    void EquipThisTool(int ToolID);
    // After a bag slot gave its unit back to the stock.
    void CancelThisTool(int ToolID);
    // The lock notice, bound in the layout to the marks of the bag slots not yet opened.
    void ShowLockMsg();
    void cleanCloseOBJ();
    void GoToMain();

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate(const engine::FrameTime& time) override;

  private:
    void fillList();
    void destroyLeftoversOfAStage();
    void closeTop();
    void showCoins();
    void showCoinNotEnough();
    void showNowCount(int mID);
    void showBuyForm(int mID);
    ToolItemReciever* itemView(int mID) const;
    ToolBagItem* bagSlot(int BagID) const;
};

}  // namespace game
