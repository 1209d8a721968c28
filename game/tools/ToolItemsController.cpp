/*
 * Runs the tool shop: it builds the item list, opens the popups and checks each unlock, purchase
 * and equip against the player preferences. Start-up sets the timing, opens the usable bag slots
 * and scales the screen up; the list is filled when that tween ends. For an unlock or a purchase
 * the checks are made here, the item view charges the coins, and the totals are then redrawn.
 * Equipping moves a unit from the stock to a slot, and a cancelled slot calls back to have its
 * item redrawn. Items and slots are found by child position, so child order must match the ids.
 */
#include "game/tools/ToolItemsController.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/ScreenNames.h"
#include "game/data/ToolsController.h"
#include "game/shell/SoundManager.h"
#include "game/tools/ToolBagItem.h"
#include "game/tools/ToolItemReciever.h"
#include "game/tools/ToolShopLooks.h"

namespace game {
namespace {

using P = PlayerPrefHelper;

constexpr float kOpenSeconds = 0.25f;
// The resting scale of a list item, reached by the pop or set at once without it.
constexpr float kItemScale = 0.9f;
constexpr float kItemPopSeconds = 0.15f;
// The item views pop in one after another, 1/40 s apart.
constexpr float kItemsPerSecond = 40;

// The catalogue row of a tool id, or nothing (logged) for an id no tool has.
const Tool* toolRow(int id, const char* where) {
    // The returned pointer leads into this container, so ToolArray must give a reference to a
    // lasting one, not a temporary.
    const auto& tools = ToolsController::ToolArray();
    if (id >= 0 && id < static_cast<int>(tools.size()))
        return &tools[static_cast<std::size_t>(id)];
    engine::Log::error(std::string(where) + ": 沒有道具 " + std::to_string(id));
    return nullptr;
}

void show(const engine::Handle<engine::Node>& node, bool shown) {
    if (node)
        node->setActive(shown);
}

void show(const engine::Handle<engine::Button>& button, bool shown) {
    if (button)
        button->node()->setActive(shown);
}

// A cost is shown as a deduction: 120 becomes "-120".
std::string price(int coins) {
    return "-" + std::to_string(coins);
}

}  // namespace

// Bag slots and item views reach the screen through this and test it for null, since a slot can
// also live in a stage.
engine::SingleInstance<ToolItemsController> ToolItemsController::instance;

const engine::ComponentType& ToolItemsController::Type() {
    using C = ToolItemsController;
    static const engine::ComponentType type =
        engine::describe<C>("ToolItemsController")
            .field("Tool", &C::Tool, engine::required)
            .field("Panel_Tool_Item", &C::Panel_Tool_Item, engine::required)
            .field("Panel_CoinNotEnough", &C::Panel_CoinNotEnough, engine::required)
            .field("Coin", &C::Coin, engine::required)
            .field("Panel_LockMsg", &C::Panel_LockMsg)
            .field("Panel_ToolMsg", &C::Panel_ToolMsg, engine::required)
            .field("Panel_BagFullMsg", &C::Panel_BagFullMsg, engine::required)
            .field("Image_Tool_Timing", &C::Image_Tool_Timing)
            .field("Image_Tool_Item", &C::Image_Tool_Item)
            .field("Text_Tool_Timing", &C::Text_Tool_Timing)
            .field("UnlockCondition", &C::UnlockCondition)
            .field("Text_Tool_Condition", &C::Text_Tool_Condition)
            .field("Image_Tool_Lock", &C::Image_Tool_Lock)
            .field("Text_Tool_Name", &C::Text_Tool_Name)
            .field("Text_Tool_Inro", &C::Text_Tool_Inro)
            .field("Int_Tool_BuyPrice", &C::Int_Tool_BuyPrice)
            .field("Int_Tool_UnlockPrice", &C::Int_Tool_UnlockPrice)
            .field("Panel_NowCount", &C::Panel_NowCount)
            .field("Int_NowCount", &C::Int_NowCount)
            .field("Button_Tool_BuyOne", &C::Button_Tool_BuyOne, engine::required)
            .field("Button_Tool_Unlock", &C::Button_Tool_Unlock, engine::required)
            .field("Image_Timing_Sprite", &C::Image_Timing_Sprite)
            .field("Panel_BagItem", &C::Panel_BagItem, engine::required)
            .op("UnlockThisTool", &C::UnlockThisTool)
            .op("BuyOneThisTool", &C::BuyOneThisTool)
            .op("EquipThisTool", &C::EquipThisTool)
            .op("ShowLockMsg", &C::ShowLockMsg)
            .op("cleanCloseOBJ", &C::cleanCloseOBJ)
            .op("GoToMain", &C::GoToMain);
    return type;
}
ENGINE_REGISTER_COMPONENT(ToolItemsController);

void ToolItemsController::onCreate() {
    instance.claim(*this);
}

void ToolItemsController::onStart() {
    // Bag slots set themselves up in their first frame and read this: on this screen an
    // equipped slot offers its cancel button.
    P::SetGameTiming(GameTiming::None);
    showCoins();
    // Kept for the visit as the limit of the slot search in EquipThisTool. The slots must be
    // opened before their first frame, when they read their status; with NowBag 2, slots 0 and 1
    // are usable by then.
    NowBag = P::GetNowBag();
    ToolBagItem::OpenUsableSlots(Panel_BagItem.get(), NowBag);
    const engine::Handle<ToolItemsController> self(this);
    // The item views are created only after the opening tween; the handle covers a screen that
    // goes away before it ends.
    engine::tweens(*world()).scaleTo(node(), 1, kOpenSeconds).onComplete([self] {
        if (self)
            self->fillList();
    });
}

void ToolItemsController::fillList() {
    const int level = P::GetLevel();
    // Inside this class Tool names the template node, so the catalogue type has to be written
    // game::Tool.
    for (const game::Tool& tool : ToolsController::ToolArray()) {
        const ToolItemStatus status =
            statusWhenListFilled(P::GetToolStatus(tool.ID), level, tool.LevelLock);
        // Stored before the view is built, because taps, unlocks and purchases read the status
        // from the preferences, not from the view.
        P::SetToolStatus(tool.ID, status);
        InstantiateIllustratedItem(tool.ID, true, status);
    }
}

void ToolItemsController::InstantiateIllustratedItem(int mID, bool mIsAnim,
                                                     ToolItemStatus mStatus) {
    const game::Tool* tool = toolRow(mID, "InstantiateIllustratedItem");
    if (!tool || !Tool || !Panel_Tool_Item)
        return;
    // itemView later finds this copy by its child index, so copies must be made in id order in a
    // panel that holds no other children before them.
    engine::Node* item = world()->instantiate(*Tool, Panel_Tool_Item.get());
    // "Tool0", "Tool1", ...: each copy can be named by its path.
    item->setName(Tool->name() + std::to_string(mID));
    item->setActive(true);
    ToolItemReciever* view = item->getComponent<ToolItemReciever>();
    if (!view) {
        engine::Log::error("ToolItemsController: 道具的樣板上沒有 ToolItemReciever");
        return;
    }
    // These fields must be filled before Init, which copies them into the texts and the picture
    // and draws the button for Status.
    view->Status = mStatus;
    view->Name = tool->Name;
    view->Condition = tool->Condition;
    view->ItemSprite = ToolsController::PicturePath(mID);
    view->Init(mID);
    if (mIsAnim) {
        // Starts invisible and grows after its delay: items 0, 1 and 2 wait 0, 0.025 and 0.05 s.
        // DelaySpeedVariable is not reset, so a later animated item would wait longer still.
        item->setLocalScale({0, 0, 0});
        engine::tweens(*world())
            .scaleTo(item, kItemScale, kItemPopSeconds)
            .ease(engine::Ease::OutBounce)
            .delay(static_cast<float>(DelaySpeedVariable) / kItemsPerSecond)
            .onComplete([] { SoundManager::Play(&SoundManager::GetLoveSound); });
    } else {
        item->setLocalScale({kItemScale, kItemScale, kItemScale});
    }
    // The tap reads the live status: a tool unlocked on this visit opens in its buy form.
    if (engine::Button* whole = view->itemButton()) {
        const engine::Handle<ToolItemsController> self(this);
        whole->addClickAction([self, mID] {
            if (self)
                self->Click(mID, P::GetToolStatus(mID));
        });
    }
    ++DelaySpeedVariable;
}

// Draws the form for the status it is given, without looking up the stored one. All tools share
// this one popup, so every text, picture and button action is set again on each call.
void ToolItemsController::Click(int mID, ToolItemStatus mStatus) {
    const game::Tool* tool = toolRow(mID, "Click");
    if (!tool)
        return;
    SoundManager::Play(&SoundManager::ButtonClickSound);
    // Recorded so that the back key and the close action know what to hide.
    CloseOBJ_First = Panel_ToolMsg;
    show(Panel_ToolMsg, true);
    const DetailForm form = detailFormFor(mStatus);
    show(Image_Tool_Lock, form.lockMark);
    show(UnlockCondition, form.unlockCondition);
    show(Button_Tool_BuyOne, form.buyButton);
    show(Button_Tool_Unlock, form.unlockButton);
    show(Panel_NowCount, form.nowCount);
    if (Image_Tool_Item)
        Image_Tool_Item->setPicture(ToolsController::PicturePath(mID));
    engine::setText(Text_Tool_Name, tool->Name);
    engine::setText(Text_Tool_Inro, tool->Intro);
    engine::setText(Text_Tool_Timing, tool->Timing);
    // The cast turns the enum into a list index. A timing without a sprite fails the size check
    // and leaves the picture unchanged.
    const auto timing = static_cast<std::size_t>(tool->Timing_ENUM);
    if (Image_Tool_Timing && timing < Image_Timing_Sprite.size())
        Image_Tool_Timing->setPicture(Image_Timing_Sprite[timing]);
    engine::setText(Text_Tool_Condition, tool->Condition);
    engine::setText(Int_Tool_BuyPrice, price(tool->Price));
    engine::setText(Int_Tool_UnlockPrice, price(tool->UnlockPrice));
    showNowCount(mID);
    const engine::Handle<ToolItemsController> self(this);
    // The previous tool's actions have to go: if they stayed, buying in the popup for tool 2 could
    // also buy tool 1. Both buttons are used without a null test, so the layout must bind them;
    // Type marks them as required.
    Button_Tool_BuyOne->replaceClickActions([self, mID] {
        if (self)
            self->BuyOneThisTool(mID);
    });
    Button_Tool_Unlock->replaceClickActions([self, mID] {
        if (self)
            self->UnlockThisTool(mID);
    });
}

void ToolItemsController::UnlockThisTool(int mID) {
    const game::Tool* tool = toolRow(mID, "UnlockThisTool");
    if (!tool)
        return;
    // Once the Unlock status is stored below, a second tap stops here, so the price is charged
    // once.
    if (P::GetToolStatus(mID) != ToolItemStatus::Unlockable) {
        engine::Log::warning("UnlockThisTool: 道具 " + std::to_string(mID) + " 現在不能解鎖");
        return;
    }
    // An exact balance is enough: 150 coins cover a price of 150 and leave 0, while 149 bring up
    // the popup.
    if (P::GetGameCoin() < tool->UnlockPrice) {
        showCoinNotEnough();
        return;
    }
    SoundManager::Play(&SoundManager::BuyToolSound);
    P::SetToolStatus(mID, ToolItemStatus::Unlock);
    showBuyForm(mID);
    // The view's Unlock is what subtracts the coins, so showCoins has to follow it to show the new
    // balance.
    if (ToolItemReciever* view = itemView(mID))
        view->Unlock(mID);
    showCoins();
    showNowCount(mID);
}

void ToolItemsController::BuyOneThisTool(int mID) {
    const game::Tool* tool = toolRow(mID, "BuyOneThisTool");
    if (!tool)
        return;
    engine::Log::debug("Buy");
    if (P::GetToolStatus(mID) != ToolItemStatus::Unlock) {
        engine::Log::warning("BuyOneThisTool: 道具 " + std::to_string(mID) + " 還沒解鎖");
        return;
    }
    // As with unlocking, coins equal to the price are enough. The item view adds the unit and
    // charges for it, so without a view nothing is bought and no sound plays.
    if (P::GetGameCoin() < tool->Price) {
        showCoinNotEnough();
    } else if (ToolItemReciever* view = itemView(mID)) {
        SoundManager::Play(&SoundManager::BuyToolSound);
        view->BuyOneThisTool(mID);
        showCoins();
    }
    showNowCount(mID);
}

void ToolItemsController::EquipThisTool(int ToolID) {
    ToolItemReciever* view = toolRow(ToolID, "EquipThisTool") ? itemView(ToolID) : nullptr;
    if (!view)
        return;
    const int count = P::GetToolCount(ToolID);
    engine::Log::debug(std::to_string(ToolID) + " : " + std::to_string(count));
    // With nothing in stock, the tap leads to buying: the item is redrawn for count 0 and the
    // details open in their buy form.
    if (count == 0) {
        view->ShowStock(ToolItemStatus::Unlock);
        Click(ToolID, ToolItemStatus::Unlock);
        return;
    }
    if (count < 0)
        return;
    ToolBagItem* slot = nullptr;
    // Takes the lowest usable slot that is Empty: for Equiped, Empty, Empty it picks slot 1. An
    // Empty status without a view leaves slot null, and the search goes on.
    for (int bag = 0; bag < NowBag && !slot; ++bag) {
        if (P::GetToolBagStatus(bag) == ToolBagStatus::Empty)
            slot = bagSlot(bag);
    }
    if (slot) {
        SoundManager::Play(&SoundManager::EquipTool);
        // The slot takes the tool, then the stock gives up the unit: a count of 2 becomes 1. Both
        // come before the final ShowStock, which reads the stored count.
        slot->EquipTool(ToolID);
        P::SetToolCount(ToolID, false);
        engine::Log::debug("裝了道具" + std::to_string(ToolID));
    } else {
        // With no slot free the stock is left alone and only the notice opens.
        SoundManager::Play(&SoundManager::ButtonClickSound);
        show(Panel_BagFullMsg, true);
        CloseOBJ_First = Panel_BagFullMsg;
    }
    view->ShowStock(ToolItemStatus::Unlock);
}

// The slot has already put the unit back in the stock, so this must not add another; it plays the
// sound and redraws the item with the new count.
void ToolItemsController::CancelThisTool(int ToolID) {
    SoundManager::Play(&SoundManager::CancelToolSound);
    ToolItemReciever* view = toolRow(ToolID, "CancelThisTool") ? itemView(ToolID) : nullptr;
    if (!view)
        return;
    engine::Log::debug(std::to_string(ToolID) +
                       "CANCEL : " + std::to_string(P::GetToolCount(ToolID)));
    view->ShowStock(ToolItemStatus::Unlock);
}

// Switches the open details to the buy form after an unlock. Name, picture, texts and the close
// stack stay as Click left them, since the tool is the same.
void ToolItemsController::showBuyForm(int mID) {
    const DetailForm form = detailFormFor(ToolItemStatus::Unlock);
    show(Image_Tool_Lock, form.lockMark);
    show(UnlockCondition, form.unlockCondition);
    show(Button_Tool_Unlock, form.unlockButton);
    show(Button_Tool_BuyOne, form.buyButton);
    show(Panel_NowCount, form.nowCount);
    const engine::Handle<ToolItemsController> self(this);
    Button_Tool_BuyOne->replaceClickActions([self, mID] {
        if (self)
            self->BuyOneThisTool(mID);
    });
}

void ToolItemsController::showCoinNotEnough() {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    show(Panel_CoinNotEnough, true);
    // Kept apart from CloseOBJ_First, so that closing this popup returns to the details beneath
    // it.
    CloseOBJ_Second = Panel_CoinNotEnough;
}

void ToolItemsController::showNowCount(int mID) {
    engine::setText(Int_NowCount, std::to_string(P::GetToolCount(mID)));
}

void ToolItemsController::showCoins() {
    if (!Coin)
        return;
    Coin->setText(std::to_string(P::GetGameCoin()));
    // Outside a stage the in-stage controller, alive here until this screen destroys it, may
    // hide the coin counter; this screen shows it at every timing.
    if (engine::Node* counter = Coin->node()->parent())
        counter->setActive(true);
}

// Negative ids are rejected before the cast, which would turn them into huge positions. The result
// is also null when the child has no item view, so callers must test it.
ToolItemReciever* ToolItemsController::itemView(int mID) const {
    if (!Panel_Tool_Item || mID < 0 ||
        static_cast<std::size_t>(mID) >= Panel_Tool_Item->childCount())
        return nullptr;
    return Panel_Tool_Item->child(static_cast<std::size_t>(mID))->getComponent<ToolItemReciever>();
}

ToolBagItem* ToolItemsController::bagSlot(int BagID) const {
    if (!Panel_BagItem || BagID < 0 ||
        static_cast<std::size_t>(BagID) >= Panel_BagItem->childCount())
        return nullptr;
    return Panel_BagItem->child(static_cast<std::size_t>(BagID))->getComponent<ToolBagItem>();
}

void ToolItemsController::ShowLockMsg() {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    show(Panel_LockMsg, true);
    CloseOBJ_First = Panel_LockMsg;
}

void ToolItemsController::cleanCloseOBJ() {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    closeTop();
}

void ToolItemsController::closeTop() {
    // A reference, so that reset clears the member itself and not a copy. With both popups open,
    // the first close hides the coin notice and the second hides the details; with none open the
    // call changes nothing.
    engine::Handle<engine::Node>& top = CloseOBJ_Second ? CloseOBJ_Second : CloseOBJ_First;
    show(top, false);
    top.reset();
}

void ToolItemsController::GoToMain() {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    world()->loadScreen(ScreenNames::kMainScene);
}

void ToolItemsController::onUpdate(const engine::FrameTime&) {
    // Comes before the back-key test, so the clean-up also runs in the frame that leaves the
    // screen.
    destroyLeftoversOfAStage();
    if (!world()->input().backPressed())
        return;
    // Testing the first level is enough, because the second one opens over the details, which
    // occupy the first.
    if (CloseOBJ_First)
        closeTop();
    else
        GoToMain();
}

void ToolItemsController::destroyLeftoversOfAStage() {
    destroyStageVisitLeftovers(*world(), DMC, GC);
}

}  // namespace game
