#pragma once

#include <filesystem>
#include <string>

#include "engine/sdl/SdlWindow.h"

namespace app {

// The player's settings: settings.txt in the data folder, one "key = value" a line.
struct Settings {
    std::filesystem::path font;      // empty: Noto Sans CJK TC found through fontconfig
    std::filesystem::path boldFont;  // empty: the bold face of the same family
    float masterVolume = 1;
    float effectsVolume = 1;
    float musicVolume = 1;
    bool sound = true;
    float windowScale = 0;  // 0: fit the display
    bool fullscreen = false;
    bool vsync = true;
    // Canvas pixels of each edge a notch, rounded corners or a home indicator cover.
    float safeAreaTop = 0;
    float safeAreaBottom = 0;
    float safeAreaLeft = 0;
    float safeAreaRight = 0;
    engine::RendererChoice renderer = engine::RendererChoice::Automatic;
    int logFileKilobytes = 1024;
    int logFilesKept = 3;
    float textSpeed = 1;  // scales every typewriter; the conversations' own speeds are the base
    bool autoAdvance = false;
    float autoAdvanceSpeed = 1;  // 2 waits half as long after a finished line
    bool skipReadLines = false;
};

// The range the text speed and the auto-advance speed take.
inline constexpr float kSlowestPace = 0.25f;
inline constexpr float kFastestPace = 4;

// Reads the settings file. A missing file gives the defaults and is written out with every
// value explained, for the player to edit. A line that cannot be understood is logged as
// file:line and its value keeps its default; the rest of the file still counts.
Settings loadSettings(const std::filesystem::path& file);

// The file loadSettings writes: every key with its explanation and its value.
std::string settingsText(const Settings& settings);

// Empty when every value of `settings` is one the file could hold; otherwise what is wrong
// with the first that is not ("text_speed wants a number from 0.25 to 4, not '9'").
std::string settingsProblem(const Settings& settings);

// `text` (a settings file) with the keys whose values differ between `before` and `after`
// set to their new values: their lines are rewritten in place, a key the file lacks is added
// at its end with its explanation, and every other line (notes, unknown keys, lines the game
// could not read) stays as the player wrote it.
std::string rewrittenSettings(const std::string& text, const Settings& before,
                              const Settings& after);

// Writes the changes from `before` to `after` into the file (see rewrittenSettings; a missing
// file is written whole), through a temporary file renamed over it, so a crash leaves the old
// file or the new one, never half of one. False, logged, when it cannot be written.
bool saveSettings(const std::filesystem::path& file, const Settings& before, const Settings& after);

}  // namespace app
