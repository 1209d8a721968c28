/*
 * Stands between the game's settings panel and the program: it gives out the current values,
 * checks and takes changed ones, hands them to the running world and saves them. It registers
 * itself as the current PlayerSettings while it lives. A change is checked first, then stored,
 * applied and saved, so a refused one has no effect. Constructing it applies nothing; that takes a
 * call to apply.
 */
#include "app/SettingsKeeper.h"

#include <utility>

#include "dialogue/reading/ReadingPace.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app {

// Settings and world are held by reference, so both must outlive the keeper.
SettingsKeeper::SettingsKeeper(Settings& settings, std::filesystem::path file, engine::World& world)
    : settings_(settings), file_(std::move(file)), world_(world) {
    game::PlayerSettings::use(this);
}

SettingsKeeper::~SettingsKeeper() {
    // Unregisters only itself: if another object has been made current since, that one stays.
    if (game::PlayerSettings::current() == this)
        game::PlayerSettings::use(nullptr);
}

game::PanelSettings SettingsKeeper::values() const {
    // The values are passed by position, so their order must follow PanelSettings; two swapped
    // volumes would still compile.
    return game::PanelSettings{settings_.masterVolume,     settings_.effectsVolume,
                               settings_.musicVolume,      settings_.sound,
                               settings_.textSpeed,        settings_.autoAdvance,
                               settings_.autoAdvanceSpeed, settings_.skipReadLines};
}

bool SettingsKeeper::change(const game::PanelSettings& values) {
    // Starts from a copy so that what the panel does not offer, such as the fonts or the renderer,
    // keeps its value.
    Settings changed = settings_;
    changed.masterVolume = values.masterVolume;
    changed.effectsVolume = values.effectsVolume;
    changed.musicVolume = values.musicVolume;
    changed.sound = values.sound;
    changed.textSpeed = values.textSpeed;
    changed.autoAdvance = values.autoAdvance;
    changed.autoAdvanceSpeed = values.autoAdvanceSpeed;
    changed.skipReadLines = values.skipReadLines;
    if (const std::string problem = settingsProblem(changed); !problem.empty()) {
        engine::Log::warning("the settings were not changed: " + problem);
        return false;
    }
    // Taken before the assignment, because saveSettings finds the lines to rewrite by comparing
    // old and new.
    const Settings before = settings_;
    settings_ = changed;
    apply();
    // A file that cannot be written is logged; the change still holds for this run.
    saveSettings(file_, before, settings_);
    return true;
}

// Only records and saves the mode; an unchanged one causes no write to disk.
void SettingsKeeper::setFullscreen(bool on) {
    if (settings_.fullscreen == on)
        return;
    const Settings before = settings_;
    settings_.fullscreen = on;
    saveSettings(file_, before, settings_);
}

void SettingsKeeper::apply() {
    // Sound off silences the mix at once; a run that started with it off has no sound device,
    // which the next start opens.
    const float master = settings_.sound ? settings_.masterVolume : 0;
    // Only the mix gets the zero. With a master volume of 0.8 and sound off, the setting stays 0.8
    // and comes back when sound is turned on.
    world_.system<engine::AudioSystem>().setMix(
        engine::AudioMix{master, settings_.effectsVolume, settings_.musicVolume});
    world_.setSafeArea(engine::World::SafeInsets{settings_.safeAreaTop, settings_.safeAreaBottom,
                                                 settings_.safeAreaLeft, settings_.safeAreaRight});
    world_.system<dialogue::ReadingPace>().setChoices(
        dialogue::ReadingChoices{settings_.textSpeed, settings_.autoAdvance,
                                 settings_.autoAdvanceSpeed, settings_.skipReadLines});
}

}  // namespace app
