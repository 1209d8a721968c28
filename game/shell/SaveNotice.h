#pragma once

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace game {

// Tells the player, once a run, that progress cannot be saved right now (the disk is full, or
// the file cannot be written): a small banner at the top fades in for a few seconds over
// whatever screen is up, and lets every tap through. The game plays on and saves by itself
// as soon as it can again, so nothing asks the player to act. Its words are in the layout.
// One notice lives for the whole run; a copy brought by a later screen removes itself.
// Layout field: shownSeconds (how long the banner stays).
class SaveNotice : public engine::Component {
    ENGINE_COMPONENT(SaveNotice)
  public:
    static engine::SingleInstance<SaveNotice> instance;

    float shownSeconds = 6;
    static constexpr float kFadeSeconds = 0.3f;

    bool told() const { return told_; }

  protected:
    void onCreate() override;
    void onUpdate(const engine::FrameTime& time) override;

  private:
    void fadeTo(float alpha, float delay);

    engine::Tween fade_;
    bool told_ = false;
};

}  // namespace game
