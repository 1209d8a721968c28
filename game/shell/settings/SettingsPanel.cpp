/*
 * Ties eight widgets to PlayerSettings in both directions. A widget event calls its setter, which
 * edits a copy of the values through change(); the settings take or refuse it, and show() writes
 * what they hold back to the widgets without raising their events. The subscriptions live from
 * onEnable to onDisable. While Panel is active, onUpdate watches the back key and types the
 * preview line anew after a rest.
 */
#include "game/shell/settings/SettingsPanel.h"

#include "dialogue/ui/TypewriterEffect.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Stepper.h"
#include "engine/ui/Toggle.h"
#include "game/shell/SoundManager.h"

namespace game {
namespace {

// How long the finished preview line stays before it is typed again.
constexpr double kPreviewRestSeconds = 1.2;

}  // namespace

// The widget handles are marked required, and the methods below dereference them without a null
// test; a new widget used that way needs the same mark.
const engine::ComponentType& SettingsPanel::Type() {
    static const engine::ComponentType type =
        engine::describe<SettingsPanel>("SettingsPanel")
            .field("Panel", &SettingsPanel::Panel, engine::required)
            .field("MasterVolume", &SettingsPanel::MasterVolume, engine::required)
            .field("EffectsVolume", &SettingsPanel::EffectsVolume, engine::required)
            .field("MusicVolume", &SettingsPanel::MusicVolume, engine::required)
            .field("Sound", &SettingsPanel::Sound, engine::required)
            .field("TextSpeed", &SettingsPanel::TextSpeed, engine::required)
            .field("AutoAdvance", &SettingsPanel::AutoAdvance, engine::required)
            .field("AutoAdvanceSpeed", &SettingsPanel::AutoAdvanceSpeed, engine::required)
            .field("SkipReadLines", &SettingsPanel::SkipReadLines, engine::required)
            .field("Preview", &SettingsPanel::Preview, engine::required)
            .field("previewLine", &SettingsPanel::previewLine)
            .op("Open", &SettingsPanel::Open)
            .op("Close", &SettingsPanel::Close)
            .op("SetMasterVolume", &SettingsPanel::SetMasterVolume)
            .op("SetEffectsVolume", &SettingsPanel::SetEffectsVolume)
            .op("SetMusicVolume", &SettingsPanel::SetMusicVolume)
            .op("SetSound", &SettingsPanel::SetSound)
            .op("SetTextSpeed", &SettingsPanel::SetTextSpeed)
            .op("SetAutoAdvance", &SettingsPanel::SetAutoAdvance)
            .op("SetAutoAdvanceSpeed", &SettingsPanel::SetAutoAdvanceSpeed)
            .op("SetSkipReadLines", &SettingsPanel::SetSkipReadLines);
    return type;
}
ENGINE_REGISTER_COMPONENT(SettingsPanel);

void SettingsPanel::onEnable() {
    listen();
}

// Ends the widget callbacks; the next onEnable makes new subscriptions in the same slots.
void SettingsPanel::onDisable() {
    for (engine::Subscription& s : subscriptions_)
        s.reset();
}

void SettingsPanel::listen() {
    // The stored callback copies the member pointer, because the parameter is gone by the time the
    // event fires.
    const auto onStepper = [this](engine::Stepper* stepper, void (SettingsPanel::*set)(float)) {
        return engine::Subscription(stepper->valueChanged, [this, set](float v) {
            (this->*set)(v);
            click();
        });
    };
    const auto onToggle = [this](engine::Toggle* toggle, void (SettingsPanel::*set)(bool)) {
        return engine::Subscription(toggle->valueChanged, [this, set](bool on) {
            (this->*set)(on);
            click();
        });
    };
    // The slots fill the array of eight declared in the class, so a further widget needs a larger
    // array; onDisable loops over the whole array and would cover it.
    subscriptions_[0] = onStepper(MasterVolume.get(), &SettingsPanel::SetMasterVolume);
    subscriptions_[1] = onStepper(EffectsVolume.get(), &SettingsPanel::SetEffectsVolume);
    subscriptions_[2] = onStepper(MusicVolume.get(), &SettingsPanel::SetMusicVolume);
    subscriptions_[3] = onToggle(Sound.get(), &SettingsPanel::SetSound);
    subscriptions_[4] = onStepper(TextSpeed.get(), &SettingsPanel::SetTextSpeed);
    subscriptions_[5] = onToggle(AutoAdvance.get(), &SettingsPanel::SetAutoAdvance);
    subscriptions_[6] = onStepper(AutoAdvanceSpeed.get(), &SettingsPanel::SetAutoAdvanceSpeed);
    subscriptions_[7] = onToggle(SkipReadLines.get(), &SettingsPanel::SetSkipReadLines);
}

void SettingsPanel::Open() {
    // Checked before anything else, so without settings there is neither a click nor an empty
    // panel, only the warning.
    const PlayerSettings* settings = PlayerSettings::current();
    if (!settings) {
        engine::Log::warning("no player settings in this run: the settings panel stays closed");
        return;
    }
    click();
    Panel->setActive(true);
    // Filled at each opening, since the settings can have changed while the panel was closed.
    show(settings->values());
    restartPreview();
}

// Hiding Panel is enough to halt the preview cycle, because onUpdate returns while it is inactive.
void SettingsPanel::Close() {
    click();
    Panel->setActive(false);
}

// After the change a tap made, so the tap that turns the sound off is already silent and the
// one that turns it on is heard.
void SettingsPanel::click() {
    SoundManager::Play(&SoundManager::ButtonClickSound);
}

// Runs the edit on a full copy, so the fields it does not touch go back unaltered. The values are
// then read again instead of trusting the request: if a text speed of 1 is stored and a request
// for 5 is refused, now still holds 1, the stepper returns to 1 and the preview goes on
// undisturbed.
template <class Edit>
void SettingsPanel::change(Edit edit) {
    PlayerSettings* settings = PlayerSettings::current();
    if (!settings)
        return;
    const PanelSettings before = settings->values();
    PanelSettings wanted = before;
    edit(wanted);
    settings->change(wanted);
    const PanelSettings now = settings->values();
    show(now);
    // Compares stored values, so a volume change or a refused speed does not break off the line
    // being typed.
    if (now.textSpeed != before.textSpeed)
        restartPreview();
}

void SettingsPanel::SetMasterVolume(float volume) {
    change([volume](PanelSettings& s) { s.masterVolume = volume; });
}
void SettingsPanel::SetEffectsVolume(float volume) {
    change([volume](PanelSettings& s) { s.effectsVolume = volume; });
}
void SettingsPanel::SetMusicVolume(float volume) {
    change([volume](PanelSettings& s) { s.musicVolume = volume; });
}
void SettingsPanel::SetSound(bool on) {
    change([on](PanelSettings& s) { s.sound = on; });
}
void SettingsPanel::SetTextSpeed(float speed) {
    change([speed](PanelSettings& s) { s.textSpeed = speed; });
}
void SettingsPanel::SetAutoAdvance(bool on) {
    change([on](PanelSettings& s) { s.autoAdvance = on; });
}
void SettingsPanel::SetAutoAdvanceSpeed(float speed) {
    change([speed](PanelSettings& s) { s.autoAdvanceSpeed = speed; });
}
void SettingsPanel::SetSkipReadLines(bool on) {
    change([on](PanelSettings& s) { s.skipReadLines = on; });
}

// The setters without notification are essential: a notifying one would raise valueChanged, which
// calls a Set method, which comes back here through change().
void SettingsPanel::show(const PanelSettings& values) {
    MasterVolume->setValueWithoutNotify(values.masterVolume);
    EffectsVolume->setValueWithoutNotify(values.effectsVolume);
    MusicVolume->setValueWithoutNotify(values.musicVolume);
    Sound->setIsOnWithoutNotify(values.sound);
    TextSpeed->setValueWithoutNotify(values.textSpeed);
    AutoAdvance->setIsOnWithoutNotify(values.autoAdvance);
    AutoAdvanceSpeed->setValueWithoutNotify(values.autoAdvanceSpeed);
    SkipReadLines->setIsOnWithoutNotify(values.skipReadLines);
}

// The rest time is cleared first, so the next finished line again stays up for its full rest.
void SettingsPanel::restartPreview() {
    previewRest_ = 0;
    Preview->startTyping(previewLine);
}

void SettingsPanel::onUpdate(const engine::FrameTime& time) {
    // While the panel is hidden the back key is left for others to read.
    if (!Panel->activeInHierarchy())
        return;
    // The back key closes the panel; what lies below does not see it.
    if (world()->input().backPressed()) {
        world()->input().consumeBack();
        Close();
        return;
    }
    if (Preview->isPlaying())
        return;
    // Counts only frames in which typing is over, in unscaled time, so a change of time scale does
    // not affect it. With frames of 0.5 seconds the sum runs 0.5, 1.0, 1.5 and the third frame
    // restarts the line.
    previewRest_ += time.unscaledDt;
    if (previewRest_ >= kPreviewRestSeconds)
        restartPreview();
}

}  // namespace game
