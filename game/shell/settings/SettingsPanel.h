#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/data/PlayerSettings.h"

namespace engine {
class Node;
class Stepper;
class Toggle;
}  // namespace engine

namespace dialogue {
class TypewriterEffect;
}

namespace game {

// The settings panel, opened from the main screen and from a stage's exit panel: the three
// volumes, sound on or off, text speed, auto-advance and its speed, and skipping read lines,
// over a preview line that types at the chosen text speed again and again. Every change goes
// to the player's settings (PlayerSettings), which apply it at once and keep it; a change they
// refuse puts the widgets back as they were. The back key closes the panel.
// Layout fields: Panel, MasterVolume, EffectsVolume, MusicVolume, Sound, TextSpeed,
// AutoAdvance, AutoAdvanceSpeed, SkipReadLines, Preview, previewLine.
class SettingsPanel : public engine::Component {
    ENGINE_COMPONENT(SettingsPanel)
  public:
    engine::Handle<engine::Node> Panel;
    engine::Handle<engine::Stepper> MasterVolume;
    engine::Handle<engine::Stepper> EffectsVolume;
    engine::Handle<engine::Stepper> MusicVolume;
    engine::Handle<engine::Toggle> Sound;
    engine::Handle<engine::Stepper> TextSpeed;
    engine::Handle<engine::Toggle> AutoAdvance;
    engine::Handle<engine::Stepper> AutoAdvanceSpeed;
    engine::Handle<engine::Toggle> SkipReadLines;
    engine::Handle<dialogue::TypewriterEffect> Preview;
    std::string previewLine;

    void Open();
    void Close();

    // What each widget does, also for scripts; a value the settings refuse changes nothing.
    void SetMasterVolume(float volume);
    void SetEffectsVolume(float volume);
    void SetMusicVolume(float volume);
    void SetSound(bool on);
    void SetTextSpeed(float speed);
    void SetAutoAdvance(bool on);
    void SetAutoAdvanceSpeed(float speed);
    void SetSkipReadLines(bool on);

  protected:
    void onEnable() override;
    void onDisable() override;
    void onUpdate(const engine::FrameTime& time) override;

  private:
    // Hands the changed values to the player's settings and shows what they hold after.
    template <class Edit>
    void change(Edit edit);
    void show(const PanelSettings& values);
    void listen();
    void restartPreview();
    void click();

    double previewRest_ = 0;  // seconds the finished preview line has stayed up
    engine::Subscription subscriptions_[8];
};

}  // namespace game
