// Feeds arbitrary bytes to the unpacker of the pictures the build draws. Whatever the bytes,
// it gives either a whole picture of the size its head names or nothing with a reason, and a
// picture it gives packs and unpacks to the same pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <SDL.h>

#include "engine/sdl/PackedPixels.h"
#include "tests/engine/sdl/SurfaceRows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::DecodedPicture unpacked = engine::unpackPixels(bytes);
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
    engine::DecodedPicture again = engine::unpackPixels(*repacked);
    if (!again.picture.pixels || !engine::sameRows(picture, again.picture.pixels))
        std::abort();
    engine::freePicture(again.picture);
    engine::freePicture(unpacked.picture);
    return 0;
}
