#pragma once

#include <filesystem>

#include "app/Settings.h"
#include "game/data/PlayerSettings.h"

namespace engine {
class World;
}

namespace app {

// The program's settings as the game changes them: the one Settings object of the run, the
// world it applies them to, and settings.txt, which every accepted change is written to.
class SettingsKeeper : public game::PlayerSettings {
  public:
    SettingsKeeper(Settings& settings, std::filesystem::path file, engine::World& world);
    ~SettingsKeeper() override;
    SettingsKeeper(const SettingsKeeper&) = delete;
    SettingsKeeper& operator=(const SettingsKeeper&) = delete;

    game::PanelSettings values() const override;
    bool change(const game::PanelSettings& values) override;

    // Keeps the window's mode for the next start (F11 switched it).
    void setFullscreen(bool on);

    // Hands the settings' volumes to the audio mix and their reading choices to the
    // typewriters and subtitle panels.
    void apply();

  private:
    Settings& settings_;
    std::filesystem::path file_;
    engine::World& world_;
};

}  // namespace app
