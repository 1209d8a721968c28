#pragma once

#include <vector>

#include "dialogue/DialogueActions.h"
#include "engine/core/Component.h"

namespace dialogue {

// Started (operation "StartTimedEvent", or start() from code), waits `delay` seconds of game
// time and then does its actions (see DialogueActions). Each start waits on its own; the
// waits stop when the node is disabled or destroyed.
// Layout fields: delay and the action fields.
class TimedEvent : public engine::Component, public DialogueActions {
    ENGINE_COMPONENT(TimedEvent)
  public:
    float delay = 0;

    void start();
    void stop() { waits_.clear(); }
    std::size_t pending() const { return waits_.size(); }

  protected:
    void onUpdate(const engine::FrameTime& time) override;
    void onDisable() override { stop(); }

  private:
    std::vector<double> waits_;
};

}  // namespace dialogue
