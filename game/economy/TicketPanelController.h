/*
 * Declares a component that holds a screen's ticket counter fields beside the burst that animates
 * them.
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

// The ticket counter of a screen and its gain animation.
class TicketPanelController : public engine::Component {
    ENGINE_COMPONENT(TicketPanelController)

  public:
    TicketPanelController();

    static engine::SingleInstance<TicketPanelController, engine::LaterCopies::Stay> instance;

    engine::Handle<engine::Node> ticketPanel;
    engine::Handle<engine::Node> ticketImage;
    engine::Handle<engine::Text> nowTickets;
    int TotalTicket = 0;
    engine::Handle<engine::Node> ticketPrefab;

    static constexpr float kStagger = 0.08f;

    void CoinAnim(int mTicketCount);
    void AddTicketItem(float mDelay, float mSpeed, bool mIsPunchScale);
    void AddCouponValue(int mValue, bool mIsPunchScale);

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    // Declared after the fields it is built from: members are initialised in declaration order, so
    // those fields already exist when the constructor passes them on.
    GainBurst burst_;
};

}  // namespace game
