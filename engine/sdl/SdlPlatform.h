#pragma once

#include <filesystem>
#include <string>

namespace engine {

// SDL for the program as a whole.
class SdlPlatform {
  public:
    // The per-user folder for the game's data (created if missing); empty when the system
    // gives none.
    static std::filesystem::path userDataFolder();
    // Starts SDL's video for a window. False, with the reason, when there is no display: no
    // video device, or only SDL's off-screen and dummy drivers, which show nobody anything.
    static bool startVideo(std::string& reason);
    static void stop();
};

}  // namespace engine
