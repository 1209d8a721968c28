/*
 * Fades in the rating prompt if the stored status asks for it, and hides it again once the player
 * chooses. Both buttons follow the same path: store the new status, send an analytics event, hide
 * the panel. The status is read and written through DirectKeys, so other code can arm the prompt
 * without holding this component.
 */
#include "game/shell/RateRequestController.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/DirectKeys.h"
#include "services/ServiceHub.h"
#include "services/UrlOpener.h"

namespace game {

engine::SingleInstance<RateRequestController, engine::LaterCopies::Stay>
    RateRequestController::instance;

const engine::ComponentType& RateRequestController::Type() {
    static const engine::ComponentType type =
        engine::describe<RateRequestController>("RateRequestController")
            .field("Btn_GoRate", &RateRequestController::Btn_GoRate, engine::required)
            .field("Btn_Later", &RateRequestController::Btn_Later, engine::required)
            .field("Panel_Rate", &RateRequestController::Panel_Rate, engine::required)
            .op("ShowRateRequest", &RateRequestController::ShowRateRequest)
            .op("rate_OK_Click", &RateRequestController::rate_OK_Click)
            .op("rate_Later_Click", &RateRequestController::rate_Later_Click);
    return type;
}
ENGINE_REGISTER_COMPONENT(RateRequestController);

// A later prompt leaves the registration alone (and stays).
void RateRequestController::onCreate() {
    instance.claim(*this);
}

void RateRequestController::onStart() {
    auto self = engine::Handle<RateRequestController>(this);
    // Added once per component here, unlike an action set at each opening, so one tap runs one
    // handler.
    Btn_GoRate->addClickAction([self] {
        if (self)
            self->rate_OK_Click();
    });
    Btn_Later->addClickAction([self] {
        if (self)
            self->rate_Later_Click();
    });
}

void RateRequestController::ShowRateRequest() {
    // With Hide or Done stored, the call leaves the panel untouched.
    if (LoadAskStoreRequest() != static_cast<int>(RateRequestStatus::Show))
        return;
    engine::CanvasGroup* panel = Panel_Rate.get();
    // Fades from the current alpha to 1 with a duration of 0.5. The tween is registered under the
    // panel, which lets hidePanel find and stop it.
    engine::tweens(*world()).tweenFloat(
        panel, [panel] { return panel->alpha(); }, [panel](float a) { panel->setAlpha(a); }, 1,
        0.5f);
    // Input is switched on at once, so the buttons already work during the fade.
    panel->setInteractable(true);
    panel->setBlocksRaycasts(true);
}

void RateRequestController::rate_OK_Click() {
    AskRequest();
    SaveAskStoreRequest(RateRequestStatus::Done);
    services::analytics().designEvent("DoneRate");
    hidePanel();
}

void RateRequestController::rate_Later_Click() {
    SaveAskStoreRequest(RateRequestStatus::Hide);
    services::analytics().designEvent("PassRate");
    hidePanel();
}

void RateRequestController::hidePanel() {
    engine::CanvasGroup* panel = Panel_Rate.get();
    // Stops a fade-in that is still running. If the player chose at alpha 0.4, that tween would
    // otherwise go on raising the alpha towards 1 after the panel was dismissed.
    engine::tweens(*world()).killTweensOf(panel);
    // Same tween as the fade-in, but to 0 and with no duration, so there is no fade-out.
    engine::tweens(*world()).tweenFloat(
        panel, [panel] { return panel->alpha(); }, [panel](float a) { panel->setAlpha(a); }, 0, 0);
    // Alpha 0 only makes the panel invisible; without these two calls it could still catch taps
    // meant for what lies below.
    panel->setInteractable(false);
    panel->setBlocksRaycasts(false);
}

void RateRequestController::AskRequest() {
    // The market scheme is Android's link to the store app, here opened at this game's own
    // package.
    services::openUrl("market://details?id=" + std::string(services::packageIdentifier()));
}

void RateRequestController::SaveAskStoreRequest(RateRequestStatus mValue) {
    DirectKeys::SetAskStoreRequest(mValue);
}

int RateRequestController::LoadAskStoreRequest() {
    return static_cast<int>(DirectKeys::GetAskStoreRequest());
}

}  // namespace game
