#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/data/IllustrationItemStatus.h"
#include "game/data/IllustrationItemType.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class illustrationItemReciever;

// The card collection "000_Collection": three tabs (knowledge, medal and special cards), each
// showing every card of its type in a grid, in ID order, so card ID is child number ID. A
// locked card opens the lock notice; a found card the purchase panel (8 coins), or the
// not-enough-coins notice when coins are short; a bought card the full card.
//
// CloseOBJ holds the one popup the back key closes; with none the back key leads to the main
// screen. While the purchase panel is up it holds the full-card popup the purchase opens, so
// the purchase panel is closed by its own buttons only.
class illustrationController : public engine::Component {
    ENGINE_COMPONENT(illustrationController)

  public:
    engine::Handle<engine::Text> Coin;
    engine::Handle<engine::Toggle> Toggle_Golden;
    engine::Handle<engine::Toggle> Toggle_Medal;
    engine::Handle<engine::Toggle> Toggle_Special;
    // Card view templates, one per type, each with an illustrationItemReciever and a button.
    engine::Handle<engine::Node> IllustratedItem_G;
    engine::Handle<engine::Node> IllustratedItem_M;
    engine::Handle<engine::Node> IllustratedItem_S;
    // The grid; its GridLayout takes the type's cell size.
    engine::Handle<engine::Node> Panel_IllustratedItem;
    engine::Handle<engine::Node> Panel_CoinNotEnough;
    // Views made since the tab was last filled: the staggered entry counts on it.
    int DelaySpeedVariable = 0;
    engine::Handle<engine::Node> CloseOBJ;
    engine::Handle<engine::Node> Item;
    engine::Handle<illustrationItemReciever> IIR;
    engine::Handle<engine::Node> Panel_LockMsg;
    engine::Handle<engine::Node> Panel_CardMsg;
    engine::Handle<engine::Node> Panel_Unlock;
    engine::Handle<engine::Text> Text_UnlockPrice;
    engine::Handle<engine::Button> Btn_UnlockPrice;
    engine::Handle<engine::Image> Image_Card_Item;
    engine::Handle<engine::Image> Image_Card_Type;
    engine::Handle<engine::Text> Text_Card_Type;
    engine::Handle<engine::Text> Text_Card_Name;
    engine::Handle<engine::Text> Text_Card_Inro;
    // Type icons of the full card, by IllustrationItemType.
    std::vector<std::string> Image_Type_Sprite;

    void OnToggleClick(engine::Toggle* mToggle, IllustrationItemType mType);
    void InstantiateIllustratedItem(int mID, bool mIsAnim, IllustrationItemType mType,
                                    IllustrationItemStatus mStatus);
    void Click(int mID, IllustrationItemType mType, IllustrationItemStatus mStatus);
    // Completes a purchase whose Buy status is already stored; price is negative.
    void UnlockButtonClick(int mID, int price, IllustrationItemType mType);
    void cleanCloseOBJ();
    void GoToMain();

    static IllustrationItemStatus StoredStatus(IllustrationItemType type, int mID);
    static void StoreStatus(IllustrationItemType type, int mID, IllustrationItemStatus status);

  protected:
    void onStart() override;
    void onDisable() override;
    void onUpdate(const engine::FrameTime& time) override;

  private:
    void bindTabs();
    void fillGrid(IllustrationItemType type);
    // The type of the tab that is on; the golden cards when none is.
    IllustrationItemType typeShown() const;
    engine::Node* templateOf(IllustrationItemType type) const;
    // The live view of card mID in the grid; null (and logged) when there is none.
    engine::Node* viewOf(int mID) const;
    void bindViewClick(engine::Node* view, int mID, IllustrationItemType mType,
                       IllustrationItemStatus mStatus);
    void showFullCard(int mID, IllustrationItemType mType);
    void offerPurchase(int mID, int price, IllustrationItemType mType);
    void open(engine::Handle<engine::Node>& panel, const engine::Handle<engine::Node>& record);
    void showCoins();

    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
