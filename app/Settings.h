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
    engine::RendererChoice renderer = engine::RendererChoice::Automatic;
    int logFileKilobytes = 1024;
    int logFilesKept = 3;
};

// Reads the settings file. A missing file gives the defaults and is written out with every
// value explained, for the player to edit. A line that cannot be understood is logged as
// file:line and its value keeps its default; the rest of the file still counts.
Settings loadSettings(const std::filesystem::path& file);

// The file loadSettings writes: every key with its explanation and its value.
std::string settingsText(const Settings& settings);

}  // namespace app
