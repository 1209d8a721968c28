/*
 * Reads a picture by its extension, unpacking `.pixels` files and giving the rest to SDL's image
 * library, and turns to the fallback file when the first yields no pixels.
 */
#include "engine/sdl/PictureFile.h"

#include <SDL_image.h>

#include "engine/sdl/PackedPixels.h"

namespace engine {

DecodedPicture readPictureFile(const std::filesystem::path& file) {
    if (file.extension() == ".pixels")
        return readPackedPixels(file);
    DecodedPicture decoded;
    SDL_Surface* read = IMG_Load(file.string().c_str());
    decoded.picture = read ? argbPicture(read) : ArgbPicture{};
    if (!decoded.picture.pixels) {
        const std::string why = IMG_GetError();
        // Keeps `problem` from being empty when SDL gives no reason.
        decoded.problem = why.empty() ? "not a picture SDL can read" : why;
    } else {
        decoded.opaque = everyPixelOpaque(decoded.picture.pixels);
    }
    return decoded;
}

DecodedPicture readPictureFiles(const PictureFiles& files) {
    DecodedPicture decoded = readPictureFile(files.file);
    if (decoded.picture.pixels || files.fallback.empty())
        return decoded;
    DecodedPicture source = readPictureFile(files.fallback);
    // Set even if the fallback fails too, so both reasons reach the caller.
    source.damagedCopy = decoded.problem;
    return source;
}

}  // namespace engine
