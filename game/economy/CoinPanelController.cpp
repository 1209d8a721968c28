/*
 * Connects a screen's coin counter to the shared GainBurst. The constructor hands the burst the
 * panel's members and the coin store's read and write functions; the public methods just forward
 * to it. onCreate claims the shared instance, and onDestroy settles icons that have not landed.
 */
#include "game/economy/CoinPanelController.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerPrefHelper.h"

namespace game {

engine::SingleInstance<CoinPanelController, engine::LaterCopies::Stay>
    CoinPanelController::instance;

const engine::ComponentType& CoinPanelController::Type() {
    static const engine::ComponentType type =
        engine::describe<CoinPanelController>("CoinPanelController")
            .field("coinPanel", &CoinPanelController::coinPanel, engine::required)
            .field("coinImage", &CoinPanelController::coinImage)
            .field("nowCoins", &CoinPanelController::nowCoins, engine::required)
            .field("coinPrefab", &CoinPanelController::coinPrefab, engine::required)
            .op("CoinAnim", &CoinPanelController::CoinAnim);
    return type;
}
ENGINE_REGISTER_COMPONENT(CoinPanelController);

// The burst keeps references to these members, not copies, so handles filled in after construction
// are seen by it and its total is TotalCoin itself.
CoinPanelController::CoinPanelController()
    : burst_(*this, {coinPanel, nowCoins, coinPrefab, TotalCoin},
             {"金幣", GainKind::Coin, kStagger, [] { return PlayerPrefHelper::GetGameCoin(); },
              [](int total) { PlayerPrefHelper::SetGameCoin(total); }}) {}

// A later panel leaves the registration alone and stays; one destroyed with its screen no
// longer counts, so the next screen's panel takes over.
void CoinPanelController::onCreate() {
    instance.claim(*this);
}

// This has to run while the members are still alive, since the flush adds to TotalCoin through the
// burst's reference.
void CoinPanelController::onDestroy() {
    burst_.flushPending();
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
