/*
 * Wraps the SDL calls that concern the whole process: finding the data folder, starting video and
 * shutting SDL down. After a failed startVideo() nothing it started stays running; stop() ends all
 * subsystems at once, so windows and sound must be gone by then.
 */
#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#include <string_view>

namespace engine {

std::filesystem::path SdlPlatform::userDataFolder() {
    char* folder = SDL_GetPrefPath("casebook", "casebook");
    if (!folder)
        return {};
    // The path copies the string before SDL's buffer is freed.
    std::filesystem::path path(folder);
    SDL_free(folder);
    return path;
}

bool SdlPlatform::startVideo(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        reason = std::string("no video device: ") + SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // A null driver name becomes an empty one, which is then refused like the drivers without a
    // display.
    const std::string_view name = driver ? driver : "";
    if (name.empty() || name == "offscreen" || name == "dummy") {
        reason = "no display (video driver '" + std::string(name) + "')";
        // Starting succeeded above, so each refusal from here on has to give the subsystems back.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    if (SDL_GetNumVideoDisplays() < 1) {
        reason = "no display attached";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    return true;
}

void SdlPlatform::stop() {
    SDL_Quit();
}

}  // namespace engine
