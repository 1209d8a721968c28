/*
 * Checks that a picture file decodes to at least one pixel, and turns encoded bytes in memory into
 * tightly packed RGBA pixels, freeing its SDL surfaces before it returns.
 */
#include "engine/sdl/SdlPictureDecoder.h"

#include <SDL_image.h>
#include <SDL_thread.h>

#include <algorithm>
#include <cstdint>

#include "engine/sdl/PictureFile.h"

namespace engine {

// The image library readies its decoders on first use; that must not happen on two threads
// at once.
SdlPictureDecoder::SdlPictureDecoder() {
    IMG_Init(IMG_INIT_PNG);
}

std::string SdlPictureDecoder::problemDecoding(const std::filesystem::path& file) const {
    DecodedPicture decoded = readPictureFile(file);
    if (!decoded.picture.pixels)
        return decoded.problem;
    // The size is read first because the surface must not be touched after freePicture().
    const bool empty = decoded.picture.pixels->w <= 0 || decoded.picture.pixels->h <= 0;
    freePicture(decoded.picture);
    return empty ? "the picture has no pixels" : std::string();
}

void SdlPictureDecoder::threadEnds() const {
    SDL_TLSCleanup();
}

std::shared_ptr<PixelImage> decodePictureBytes(std::string_view bytes) {
    // SDL takes the length as an int, so a larger size is refused before the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the library close the source, even when decoding fails.
    SDL_Surface* decoded = source ? IMG_Load_RW(source, 1) : nullptr;
    if (!decoded)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba)
        return nullptr;
    auto image = std::make_shared<PixelImage>();
    image->width = rgba->w;
    image->height = rgba->h;
    image->rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
    // Rows are copied one by one because a surface may pad them: its pitch can exceed width * 4,
    // while the image has no gaps.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(rows + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rgba->w * 4,
                    image->rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    image->version = 1;
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
