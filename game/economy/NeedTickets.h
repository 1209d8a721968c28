#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SingleInstance.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace game {

// The not-enough-tickets popup: one free ticket for a rewarded video, or close. One popup
// lives for the whole run; the stage-select screen and the next-stage panel reach it
// through needTicketsPanel.
class NeedTickets : public engine::Component {
    ENGINE_COMPONENT(NeedTickets)

  public:
    static engine::SingleInstance<NeedTickets> needTicketsPanel;

    engine::Handle<engine::Button> FreeCoin;
    engine::Handle<engine::Button> Later;
    engine::Handle<engine::CanvasGroup> panel;
    bool isADready = false;

    engine::Event<> GetFreeTicket;
    // Raised when the popup stops being up (closed, or hidden for the video), so that a close
    // stack holding it lets it go: a popup that is gone must not swallow the next back key.
    engine::Event<> Hidden;
    bool isUp() const { return up_; }

    void NeedTicketsPop();
    void LaterClicked();
    void OnGetFreeCoin();

    static constexpr float kFadeSeconds = 0.36f;

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate(const engine::FrameTime& time) override;
    void onDisable() override;

  private:
    void freeTicketClicked();
    void setFreeCoinAvailable(bool available);
    void fadePanel(float alpha, float seconds);
    void hide(float seconds);

    engine::Tween fade_;
    bool up_ = false;
};

}  // namespace game
