#include "engine/sdl/SdlPictureDecoder.h"

#include <SDL_image.h>

namespace engine {

std::string SdlPictureDecoder::problemDecoding(const std::filesystem::path& file) const {
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) {
        const std::string why = IMG_GetError();
        return why.empty() ? "not a picture SDL can read" : why;
    }
    const bool empty = surface->w <= 0 || surface->h <= 0;
    SDL_FreeSurface(surface);
    return empty ? "the picture has no pixels" : std::string();
}

}  // namespace engine
