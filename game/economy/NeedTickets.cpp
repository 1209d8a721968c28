/*
 * Runs the popup that offers a free ticket for a rewarded video. NeedTicketsPop() shows it and
 * binds both buttons, and both buttons end in hide(), which fades the panel, stops its input and
 * raises Hidden. Meanwhile onUpdate() polls AdwaveInit and keeps the free-ticket button in step
 * with it. The video and the ticket are left to the subscribers of GetFreeTicket. Closing leaves
 * the node active and merely transparent, so panel, looked up in onStart(), carries the visible
 * state.
 */
#include "game/economy/NeedTickets.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/shell/AdwaveInit.h"
#include "game/shell/SoundManager.h"

namespace game {

engine::SingleInstance<NeedTickets> NeedTickets::needTicketsPanel;

const engine::ComponentType& NeedTickets::Type() {
    static const engine::ComponentType type =
        engine::describe<NeedTickets>("NeedTickets")
            .field("FreeCoin", &NeedTickets::FreeCoin, engine::required)
            .field("Later", &NeedTickets::Later, engine::required)
            .op("NeedTicketsPop", &NeedTickets::NeedTicketsPop)
            .op("LaterClicked", &NeedTickets::LaterClicked);
    return type;
}
ENGINE_REGISTER_COMPONENT(NeedTickets);

void NeedTickets::onCreate() {
    if (!needTicketsPanel.claim(*this))
        return;
    world()->makePersistent(node());
}

void NeedTickets::onStart() {
    panel = node()->getComponent<engine::CanvasGroup>();
    if (!panel)
        engine::Log::error("NeedTickets: '" + node()->path() +
                           "' 沒有 CanvasGroup,彈窗無法淡入淡出");
}

// The back key of a screen may close the popup by switching it off.
void NeedTickets::onDisable() {
    up_ = false;
}

// While no video is ready the button is disabled again every frame; it becomes available in
// the first frame one is.
void NeedTickets::onUpdate(const engine::FrameTime&) {
    const AdwaveInit* ads = AdwaveInit::instance.get();
    const bool ready = ads && ads->IsRewardedAdReady();
    // isADready remembers that the button was already enabled, so the switch happens once per
    // ready period. freeTicketClicked() clears it, and the next frame that still finds an ad ready
    // enables the button again.
    if (!isADready && ready) {
        setFreeCoinAvailable(true);
        isADready = true;
        engine::Log::debug("廣告OK");
    } else if (!ready) {
        isADready = false;
        setFreeCoinAvailable(false);
    }
}

void NeedTickets::setFreeCoinAvailable(bool available) {
    FreeCoin->setInteractable(available);
    if (auto* dim = FreeCoin->node()->getComponent<engine::CanvasGroup>())
        dim->setAlpha(available ? 1.0f : 0.5f);
}

void NeedTickets::fadePanel(float alpha, float seconds) {
    if (!panel)
        return;
    // The earlier fade is stopped first, since two running tweens would both write the alpha. The
    // new one starts from the current value: closing at 0.5 goes from 0.5 to 0 over the full time.
    fade_.kill();
    engine::CanvasGroup* group = panel.get();
    fade_ = engine::tweens(*world()).tweenFloat(
        group, [group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, alpha,
        seconds);
}

void NeedTickets::NeedTicketsPop() {
    node()->setActive(true);
    fadePanel(1, kFadeSeconds);
    if (panel) {
        panel->setBlocksRaycasts(true);
        panel->setInteractable(true);
    }
    up_ = true;
    auto self = engine::Handle<NeedTickets>(this);
    FreeCoin->replaceClickActions([self] {
        if (self)
            self->freeTicketClicked();
    });
    // Replaced rather than added, so reopening the popup does not pile up close actions.
    Later->replaceClickActions([self] {
        if (self)
            self->LaterClicked();
    });
}

void NeedTickets::freeTicketClicked() {
    OnGetFreeCoin();
    hide(0);
    isADready = false;
    setFreeCoinAvailable(false);
    SoundManager::Play(&SoundManager::ButtonClickSound);
    engine::Log::debug("廣告還原");
}

void NeedTickets::LaterClicked() {
    hide(kFadeSeconds);
}

void NeedTickets::hide(float seconds) {
    fadePanel(0, seconds);
    if (panel) {
        panel->setBlocksRaycasts(false);
        panel->setInteractable(false);
    }
    // up_ is cleared before Hidden is raised, so a subscriber that calls isUp() gets false. The
    // saved value keeps a second hide(), or one after onDisable(), from raising the event.
    const bool wasUp = up_;
    up_ = false;
    if (wasUp)
        Hidden.raise();
}

void NeedTickets::OnGetFreeCoin() {
    if (GetFreeTicket.hasSubscribers())
        GetFreeTicket.raise();
}

}  // namespace game
