// Feeds arbitrary bytes to the unpacker of the pictures the build draws. Whatever the bytes,
// it gives either a whole picture of the size its head names or nothing with a reason, and a
// picture it gives packs and unpacks to the same pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <SDL.h>

#include "engine/sdl/PackedPixels.h"

namespace {

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::UnpackedPicture unpacked = engine::unpackPixels(bytes);
    if (!unpacked.picture.pixels) {
        if (unpacked.problem.empty())
            std::abort();  // refused without a reason
        return 0;
    }
    const SDL_Surface* picture = unpacked.picture.pixels;
    if (picture->w < 1 || picture->h < 1 || !unpacked.problem.empty())
        std::abort();
    std::string problem;
    const std::optional<std::string> repacked = engine::packPixels(picture, problem);
    if (!repacked)
        std::abort();
    engine::UnpackedPicture again = engine::unpackPixels(*repacked);
    if (!again.picture.pixels || again.picture.pixels->w != picture->w ||
        again.picture.pixels->h != picture->h || !samePixels(picture, again.picture.pixels))
        std::abort();
    engine::freePicture(again.picture);
    engine::freePicture(unpacked.picture);
    return 0;
}
