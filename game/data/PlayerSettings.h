#pragma once

namespace game {

// What the settings panel shows and changes.
struct PanelSettings {
    float masterVolume = 1;
    float effectsVolume = 1;
    float musicVolume = 1;
    bool sound = true;
    float textSpeed = 1;
    bool autoAdvance = false;
    float autoAdvanceSpeed = 1;
    bool skipReadLines = false;
};

// The player's settings as the game reaches them: the program owns them (and the file they
// are kept in) and hands them over with use(). The settings panel finds them through
// current().
class PlayerSettings {
  public:
    virtual ~PlayerSettings() = default;

    virtual PanelSettings values() const = 0;
    // Applies the values at once (the audio mix, the typewriters, auto-advance and skipping)
    // and keeps them. False, logged, when one of them is out of its range: then nothing
    // changes.
    virtual bool change(const PanelSettings& values) = 0;

    // nullptr: none (a test's world); the panel then has nothing to change.
    static void use(PlayerSettings* settings);
    static PlayerSettings* current();
};

}  // namespace game
