/*
 * Declares the coin panel, whose members serve as the working state of the GainBurst it owns.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"
#include "game/economy/GainBurst.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

// The coin counter of a screen and its gain animation.
class CoinPanelController : public engine::Component {
    ENGINE_COMPONENT(CoinPanelController)

  public:
    CoinPanelController();

    static engine::SingleInstance<CoinPanelController, engine::LaterCopies::Stay> instance;

    engine::Handle<engine::Node> coinPanel;
    engine::Handle<engine::Node> coinImage;
    engine::Handle<engine::Text> nowCoins;
    // Changed by burst_ through a reference; animate replaces it with the stored amount before
    // each burst.
    int TotalCoin = 0;
    engine::Handle<engine::Node> coinPrefab;

    static constexpr float kStagger = 0.05f;

    void CoinAnim(int mCoinCount);
    void AddTicketItem(float mDelay, float mSpeed, bool mIsPunchScale);
    void AddCouponValue(int mValue, bool mIsPunchScale);

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    // Declared last, so the members it refers to are constructed before it and destroyed after it.
    GainBurst burst_;
};

}  // namespace game
