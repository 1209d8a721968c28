/*
 * Ties a screen's ticket counter to a GainBurst. The constructor hands the burst the panel's
 * fields, a stagger and two functions that read and store the saved ticket total. The three
 * animation methods then pass their arguments straight on, so changes to the gain behaviour belong
 * in GainBurst.
 */
#include "game/economy/TicketPanelController.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerPrefHelper.h"

namespace game {

engine::SingleInstance<TicketPanelController, engine::LaterCopies::Stay>
    TicketPanelController::instance;

const engine::ComponentType& TicketPanelController::Type() {
    static const engine::ComponentType type =
        engine::describe<TicketPanelController>("TicketPanelController")
            .field("ticketPanel", &TicketPanelController::ticketPanel, engine::required)
            .field("ticketImage", &TicketPanelController::ticketImage)
            .field("nowTickets", &TicketPanelController::nowTickets, engine::required)
            .field("ticketPrefab", &TicketPanelController::ticketPrefab, engine::required)
            .op("CoinAnim", &TicketPanelController::CoinAnim);
    return type;
}
ENGINE_REGISTER_COMPONENT(TicketPanelController);

TicketPanelController::TicketPanelController()
    : burst_(*this, {ticketPanel, nowTickets, ticketPrefab, TotalTicket},
             {"票券", GainKind::Ticket, kStagger, [] { return PlayerPrefHelper::GetTickets(); },
              [](int total) { PlayerPrefHelper::SetTickets(total); }}) {}

// A later panel leaves the registration alone and stays; one destroyed with its screen no
// longer counts, so the next screen's panel takes over.
void TicketPanelController::onCreate() {
    // The result of the claim is ignored on purpose: with LaterCopies::Stay a panel that loses it
    // still works as the counter of its own screen.
    instance.claim(*this);
}

// Flushes here, while the fields that burst_ was built from still exist.
void TicketPanelController::onDestroy() {
    burst_.flushPending();
}

void TicketPanelController::CoinAnim(int mTicketCount) {
    burst_.animate(mTicketCount);
}

void TicketPanelController::AddTicketItem(float mDelay, float mSpeed, bool mIsPunchScale) {
    burst_.launch(mDelay, mSpeed, mIsPunchScale);
}

void TicketPanelController::AddCouponValue(int mValue, bool mIsPunchScale) {
    burst_.add(mValue, mIsPunchScale);
}

}  // namespace game
