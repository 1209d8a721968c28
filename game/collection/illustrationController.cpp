/*
 * Runs the card collection screen: opens it with a tween, fills the grid from the tab that is on,
 * and turns clicks on cards into popups or a purchase. Card rows and picture paths come from
 * CardController, while statuses and the coin balance are read from and written to
 * PlayerPrefHelper. fillGrid joins the two into views, and a view's click carries the ID, type and
 * status it was bound with. A purchase therefore stores the new status, redraws the view, shows
 * the full card, binds the view again and then takes the coins.
 */
#include "game/collection/illustrationController.h"

#include <cstdlib>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/collection/illustrationItemReciever.h"
#include "game/data/CardController.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/ScreenNames.h"
#include "game/shell/SoundManager.h"

namespace game {
namespace {

using P = PlayerPrefHelper;

constexpr float kOpenSeconds = 0.25f;
constexpr float kPopSeconds = 0.15f;
// Cards pop in 25 ms apart.
constexpr float kPopsPerSecond = 40;
constexpr engine::Vec2 kSquareCell{360, 440};
constexpr engine::Vec2 kWideCell{542, 500};
constexpr engine::Vec2 kSquarePicture{280, 280};

// What the collection reads of a card, whatever its type.
struct CardRow {
    // Null when no card matched. rowOf sets Intro together with it, so a check of Name covers both
    // pointers.
    const std::string* Name = nullptr;
    const std::string* Intro = nullptr;
    int BuyPrice = 0;
};

// Searches by the ID field and hands back pointers into the array, not copies. The array must
// outlive the row; CardController's arrays do, as they live in a function-local static.
template <class Card, std::size_t Count>
CardRow rowOf(const std::array<Card, Count>& cards, int mID) {
    for (const Card& card : cards) {
        if (card.ID == mID)
            return {&card.Name, &card.Intro, card.BuyPrice};
    }
    return {};
}

// The row with that ID; empty (and logged) when the type has none.
CardRow cardRow(IllustrationItemType type, int mID) {
    CardRow row;
    switch (type) {
        case IllustrationItemType::Golden:
            row = rowOf(CardController::GoldenArray(), mID);
            break;
        case IllustrationItemType::Medal:
            row = rowOf(CardController::MedalArray(), mID);
            break;
        case IllustrationItemType::Special:
            row = rowOf(CardController::SpecialArray(), mID);
            break;
    }
    if (!row.Name)
        engine::Log::error("illustrationController: 第 " + std::to_string(static_cast<int>(type)) +
                           " 種卡片沒有編號 " + std::to_string(mID));
    return row;
}

// The IDs of a type run from 0 to this count minus one, which is the range fillGrid walks. A type
// outside the enum counts 0 and so fills nothing.
int cardCount(IllustrationItemType type) {
    switch (type) {
        case IllustrationItemType::Golden:
            return static_cast<int>(CardController::GoldenArray().size());
        case IllustrationItemType::Medal:
            return static_cast<int>(CardController::MedalArray().size());
        case IllustrationItemType::Special:
            return static_cast<int>(CardController::SpecialArray().size());
    }
    return 0;
}

}  // namespace

const engine::ComponentType& illustrationController::Type() {
    using C = illustrationController;
    // Built once, on the first call. The strings are the names a layout uses for the fields and
    // operations, so the two have to stay in step. CloseOBJ, Item, IIR and DelaySpeedVariable are
    // absent because the methods set them at run time.
    static const engine::ComponentType type =
        engine::describe<C>("illustrationController")
            .field("Coin", &C::Coin, engine::required)
            .field("Toggle_Golden", &C::Toggle_Golden, engine::required)
            .field("Toggle_Medal", &C::Toggle_Medal, engine::required)
            .field("Toggle_Special", &C::Toggle_Special, engine::required)
            .field("IllustratedItem_G", &C::IllustratedItem_G, engine::required)
            .field("IllustratedItem_M", &C::IllustratedItem_M, engine::required)
            .field("IllustratedItem_S", &C::IllustratedItem_S, engine::required)
            .field("Panel_IllustratedItem", &C::Panel_IllustratedItem, engine::required)
            .field("Panel_CoinNotEnough", &C::Panel_CoinNotEnough, engine::required)
            .field("Panel_LockMsg", &C::Panel_LockMsg, engine::required)
            .field("Panel_CardMsg", &C::Panel_CardMsg, engine::required)
            .field("Panel_Unlock", &C::Panel_Unlock, engine::required)
            .field("Text_UnlockPrice", &C::Text_UnlockPrice)
            .field("Btn_UnlockPrice", &C::Btn_UnlockPrice, engine::required)
            .field("Image_Card_Item", &C::Image_Card_Item, engine::required)
            .field("Image_Card_Type", &C::Image_Card_Type)
            .field("Text_Card_Type", &C::Text_Card_Type)
            .field("Text_Card_Name", &C::Text_Card_Name)
            .field("Text_Card_Inro", &C::Text_Card_Inro)
            .field("Image_Type_Sprite", &C::Image_Type_Sprite)
            .op("cleanCloseOBJ", &C::cleanCloseOBJ)
            .op("GoToMain", &C::GoToMain);
    return type;
}
ENGINE_REGISTER_COMPONENT(illustrationController);

IllustrationItemStatus illustrationController::StoredStatus(IllustrationItemType type, int mID) {
    switch (type) {
        case IllustrationItemType::Golden:
            return P::GetGoldenStatus(mID);
        case IllustrationItemType::Medal:
            return P::GetMedalStatus(mID);
        case IllustrationItemType::Special:
            return P::GetSpecialStatus(mID);
    }
    return IllustrationItemStatus::Lock;
}

void illustrationController::StoreStatus(IllustrationItemType type, int mID,
                                         IllustrationItemStatus status) {
    switch (type) {
        case IllustrationItemType::Golden:
            P::SetGoldenStatus(mID, status);
            break;
        case IllustrationItemType::Medal:
            P::SetMedalStatus(mID, status);
            break;
        case IllustrationItemType::Special:
            P::SetSpecialStatus(mID, status);
            break;
    }
}

void illustrationController::onStart() {
    P::SetGameTiming(GameTiming::None);
    showCoins();
    // Tabs are bound before the opening tween ends, so a tab switched during those 0.25 seconds
    // fills the grid at once; the fill on completion then replaces that grid.
    bindTabs();
    // The callback runs later, so it holds a handle and tests it instead of a bare this, which
    // could be gone by then.
    const engine::Handle<illustrationController> self(this);
    // The grid fills once the album has opened, with the tab that is on by then.
    engine::tweens(*world()).scaleTo(node(), 1, kOpenSeconds).onComplete([self] {
        if (self)
            self->fillGrid(self->typeShown());
    });
}

void illustrationController::onDisable() {
    subscriptions_.clear();
}

void illustrationController::bindTabs() {
    const engine::Handle<illustrationController> self(this);
    const auto bind = [&](const engine::Handle<engine::Toggle>& tab, IllustrationItemType type) {
        const engine::Handle<engine::Toggle> toggle = tab;
        subscriptions_.emplace_back(tab->valueChanged, [self, toggle, type](bool) {
            if (self && toggle)
                self->OnToggleClick(toggle.get(), type);
        });
    };
    bind(Toggle_Golden, IllustrationItemType::Golden);
    bind(Toggle_Medal, IllustrationItemType::Medal);
    bind(Toggle_Special, IllustrationItemType::Special);
}

void illustrationController::OnToggleClick(engine::Toggle* mToggle, IllustrationItemType mType) {
    // A change can also mean that the tab went off; filling then would show the cards of the tab
    // being left.
    if (mToggle && mToggle->isOn())
        fillGrid(mType);
}

IllustrationItemType illustrationController::typeShown() const {
    if (Toggle_Medal && Toggle_Medal->isOn())
        return IllustrationItemType::Medal;
    if (Toggle_Special && Toggle_Special->isOn())
        return IllustrationItemType::Special;
    return IllustrationItemType::Golden;
}

// Old views leave at once (switched off now, destroyed at the end of the frame), so the
// new views stand at child numbers equal to their IDs from the first frame on.
void illustrationController::fillGrid(IllustrationItemType type) {
    for (const auto& child : Panel_IllustratedItem->children()) {
        if (child->destroyRequested())
            continue;
        child->setActive(false);
        child->destroy();
    }
    // Restarts the stagger, so the first card of the new tab pops in without delay.
    DelaySpeedVariable = 0;
    // Ascending order is what ties child number to ID; viewOf finds a card by that position.
    for (int id = 0; id < cardCount(type); ++id)
        InstantiateIllustratedItem(id, true, type, StoredStatus(type, id));
}

engine::Node* illustrationController::templateOf(IllustrationItemType type) const {
    switch (type) {
        case IllustrationItemType::Golden:
            return IllustratedItem_G.get();
        case IllustrationItemType::Medal:
            return IllustratedItem_M.get();
        case IllustrationItemType::Special:
            return IllustratedItem_S.get();
    }
    return nullptr;
}

void illustrationController::InstantiateIllustratedItem(int mID, bool mIsAnim,
                                                        IllustrationItemType mType,
                                                        IllustrationItemStatus mStatus) {
    const bool wide = mType == IllustrationItemType::Special;
    if (auto* grid = Panel_IllustratedItem->getComponent<engine::GridLayout>())
        grid->setCellSize(wide ? kWideCell : kSquareCell);
    engine::Node* original = templateOf(mType);
    if (!original)
        return;
    engine::Node* view = world()->instantiate(*original, Panel_IllustratedItem.get());
    view->setName("Card" + std::to_string(mID));
    view->setActive(true);
    Item = view;
    IIR = view->getComponent<illustrationItemReciever>();
    // The view stays in the grid, so later cards keep their child numbers, but it gets no texts,
    // animation or click and is not counted for the stagger.
    if (!IIR) {
        engine::Log::error("illustrationController: 卡片範本沒有 illustrationItemReciever");
        return;
    }
    const CardRow row = cardRow(mType, mID);
    IIR->Name = row.Name ? *row.Name : std::string();
    IIR->Price = row.BuyPrice;
    if (!wide && IIR->Image_Item)
        IIR->Image_Item->node()->setSize(kSquarePicture);
    // The picture is set whatever the status; BuyCard later reveals it and loads nothing itself.
    if (IIR->Image_Item)
        IIR->Image_Item->setPicture(CardController::PicturePath(mType, mID));
    IIR->ItemType = mType;
    IIR->Status = mStatus;
    // Init reads Name, Price and Status, so it has to come after them.
    IIR->Init();
    if (mIsAnim) {
        // Scale 0 at once keeps the card out of sight while its delay runs.
        view->setLocalScale({0, 0, 0});
        // The delay is the number of views counted before this one divided by 40: the first starts
        // at 0 s, the fifth (counter 4) at 0.1 s and, taking 0.15 s, is full size at 0.25 s.
        engine::tweens(*world())
            .scaleTo(view, 1, kPopSeconds)
            .from(0.0f)
            .ease(engine::Ease::OutBounce)
            .delay(static_cast<float>(DelaySpeedVariable) / kPopsPerSecond)
            .onComplete([] { SoundManager::Play(&SoundManager::GetLoveSound); });
    } else {
        view->setLocalScale({1, 1, 1});
    }
    bindViewClick(view, mID, mType, mStatus);
    ++DelaySpeedVariable;
}

// The click captures its values, so the view keeps acting on the status given here. Whoever
// changes a card's status has to call this again; replacing the old action keeps one click from
// running both.
void illustrationController::bindViewClick(engine::Node* view, int mID, IllustrationItemType mType,
                                           IllustrationItemStatus mStatus) {
    auto* button = view->getComponent<engine::Button>();
    if (!button) {
        engine::Log::error("illustrationController: 卡片 '" + view->path() + "' 沒有按鈕");
        return;
    }
    const engine::Handle<illustrationController> self(this);
    button->replaceClickActions([self, mID, mType, mStatus] {
        if (self)
            self->Click(mID, mType, mStatus);
    });
}

void illustrationController::Click(int mID, IllustrationItemType mType,
                                   IllustrationItemStatus mStatus) {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    switch (mStatus) {
        case IllustrationItemStatus::Buy:
            showFullCard(mID, mType);
            break;
        case IllustrationItemStatus::Unlock: {
            const int price = cardRow(mType, mID).BuyPrice;
            // The price is negative, hence abs: at -8, a balance of 7 opens the notice and a
            // balance of 8 the offer.
            if (P::GetGameCoin() < std::abs(price)) {
                SoundManager::Play(&SoundManager::ButtonClickSound);
                open(Panel_CoinNotEnough, Panel_CoinNotEnough);
            } else {
                offerPurchase(mID, price, mType);
            }
            engine::setText(Text_UnlockPrice, std::to_string(price));
            break;
        }
        case IllustrationItemStatus::Lock:
            open(Panel_LockMsg, Panel_LockMsg);
            break;
    }
}

// Shows the panel and records `record` for the back key.
void illustrationController::open(engine::Handle<engine::Node>& panel,
                                  const engine::Handle<engine::Node>& record) {
    panel->setActive(true);
    CloseOBJ = record;
}

void illustrationController::showFullCard(int mID, IllustrationItemType mType) {
    open(Panel_CardMsg, Panel_CardMsg);
    engine::setText(Text_Card_Type, std::string(CardController::TypeLabel(mType)));
    const CardDetailSize size = CardController::DetailSize(mType);
    Image_Card_Item->node()->setSize(
        {static_cast<float>(size.width), static_cast<float>(size.height)});
    // The enum value is the index into the icon list. With a shorter list the popup still opens
    // and keeps its current icon, with a warning in the log.
    const auto icon = static_cast<std::size_t>(mType);
    if (Image_Card_Type && icon < Image_Type_Sprite.size())
        Image_Card_Type->setPicture(Image_Type_Sprite[icon]);
    else if (Image_Card_Type)
        engine::Log::warning("illustrationController: Image_Type_Sprite 沒有第 " +
                             std::to_string(icon) + " 種卡片的圖示");
    const CardRow row = cardRow(mType, mID);
    // Name and Intro are dereferenced below, so an unknown card ends here, with label, size and
    // icon already set and the error logged by cardRow.
    if (!row.Name)
        return;
    Image_Card_Item->setPicture(CardController::PicturePath(mType, mID));
    engine::setText(Text_Card_Name, *row.Name);
    engine::setText(Text_Card_Inro, *row.Intro);
}

void illustrationController::offerPurchase(int mID, int price, IllustrationItemType mType) {
    Panel_Unlock->setActive(true);
    CloseOBJ = Panel_CardMsg;
    const engine::Handle<illustrationController> self(this);
    // One button serves the purchases of all cards, so the action of the card offered before must
    // be replaced, or a press would buy that one as well.
    Btn_UnlockPrice->replaceClickActions([self, mID, price, mType] {
        if (!self)
            return;
        // fillGrid reads the stored status, so this is what keeps the card bought after a tab
        // change.
        StoreStatus(mType, mID, IllustrationItemStatus::Buy);
        self->UnlockButtonClick(mID, price, mType);
    });
}

void illustrationController::UnlockButtonClick(int mID, int price, IllustrationItemType mType) {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    engine::Node* view = viewOf(mID);
    // With no view the purchase still goes through: the popup opens and the coins change, but
    // nothing in the grid is redrawn.
    if (auto* card = view ? view->getComponent<illustrationItemReciever>() : nullptr)
        card->BuyCard();
    Click(mID, mType, IllustrationItemStatus::Buy);
    // Until now the view's click still carries Unlock and would offer the card a second time.
    if (view)
        bindViewClick(view, mID, mType, IllustrationItemStatus::Buy);
    // The price is added because it is negative: 20 coins and -8 leave 12. The label comes last,
    // since showCoins reads the stored balance.
    P::SetGameCoin(P::GetGameCoin() + price);
    showCoins();
}

engine::Node* illustrationController::viewOf(int mID) const {
    int index = 0;
    for (const auto& child : Panel_IllustratedItem->children()) {
        // Nodes waiting for destruction still sit among the children. Skipping them without
        // counting keeps index equal to card ID: with 5 old views still listed, card 2 is the
        // eighth child.
        if (child->destroyRequested())
            continue;
        if (index++ == mID)
            return child.get();
    }
    engine::Log::error("illustrationController: 格子裡沒有第 " + std::to_string(mID) + " 張卡片");
    return nullptr;
}

void illustrationController::showCoins() {
    Coin->setText(std::to_string(P::GetGameCoin()));
}

// Without this, a popup closed by its button would stay recorded, and the next back press would be
// spent on hiding it again instead of leaving the screen.
void illustrationController::cleanCloseOBJ() {
    CloseOBJ.reset();
    SoundManager::Play(&SoundManager::ButtonClickSound);
}

void illustrationController::onUpdate(const engine::FrameTime&) {
    if (!world()->input().backPressed())
        return;
    // One press does one thing: with no popup recorded it leaves the screen, otherwise it hides
    // that popup and empties the record, so the next press leaves.
    if (!CloseOBJ) {
        GoToMain();
        return;
    }
    CloseOBJ->setActive(false);
    CloseOBJ.reset();
}

void illustrationController::GoToMain() {
    SoundManager::Play(&SoundManager::ButtonClickSound);
    world()->loadScreen(ScreenNames::kMainScene);
}

}  // namespace game
