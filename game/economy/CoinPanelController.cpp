#include "game/economy/CoinPanelController.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerPrefHelper.h"

namespace game {

engine::Handle<CoinPanelController> CoinPanelController::instance;

const engine::ComponentType& CoinPanelController::Type() {
    static const engine::ComponentType type =
        engine::describe<CoinPanelController>("CoinPanelController")
            .field("coinPanel", &CoinPanelController::coinPanel)
            .field("coinImage", &CoinPanelController::coinImage)
            .field("nowCoins", &CoinPanelController::nowCoins)
            .field("coinPrefab", &CoinPanelController::coinPrefab)
            .op("CoinAnim", &CoinPanelController::CoinAnim);
    return type;
}
ENGINE_REGISTER_COMPONENT(CoinPanelController);

CoinPanelController::CoinPanelController()
    : burst_(*this, {coinPanel, nowCoins, coinPrefab, TotalCoin},
             {"金幣", kStagger, [] { return PlayerPrefHelper::GetGameCoin(); },
              [](int total) { PlayerPrefHelper::SetGameCoin(total); },
              [this] { return iconParent(); }}) {}

// A later panel leaves the registration alone and stays; one destroyed with its screen no
// longer counts, so the next screen's panel takes over.
void CoinPanelController::onCreate() {
    if (!instance)
        instance = this;
}

void CoinPanelController::onDestroy() {
    burst_.flushPending();
    if (instance.get() == this)
        instance.reset();
}

// Coins always fly in the stage-completion panel.
engine::Node* CoinPanelController::iconParent() const {
    return popCanvasControllerNode(*this);
}

void CoinPanelController::CoinAnim(int mCoinCount) {
    burst_.animate(mCoinCount);
}

void CoinPanelController::AddTicketItem(float mDelay, float mSpeed, bool mIsPunchScale) {
    burst_.launch(mDelay, mSpeed, mIsPunchScale);
}

void CoinPanelController::AddCouponValue(int mValue, bool mIsPunchScale) {
    burst_.add(mValue, mIsPunchScale);
}

}  // namespace game
