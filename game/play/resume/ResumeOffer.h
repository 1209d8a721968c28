#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace game {

// Offers, when a stage screen opens on a stage left mid-way, to continue from there or to
// start over. Continuing restores the dialogue state of the resume point and plays on from its
// entry (or the nearest earlier one that still exists); starting over drops the point and
// lets the stage play from its first line, as it already does under the panel.
//
// Layout fields: panel, continueButton, startOverButton.
class ResumeOffer : public engine::Component {
    ENGINE_COMPONENT(ResumeOffer)

  public:
    engine::Handle<engine::Node> panel;
    engine::Handle<engine::Button> continueButton;
    engine::Handle<engine::Button> startOverButton;

    void continueStage();
    void startOver();
    // Takes the offer away without a sound: the stage was restarted under it.
    void withdraw();

  protected:
    void onEnable() override;
    void onStart() override;
    void onUpdate(const engine::FrameTime& time) override;
    void onDisable() override;

  private:
    void hide();
    bool showing_ = false;

    std::vector<engine::Subscription> clicks_;
};

}  // namespace game
