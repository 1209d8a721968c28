#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/sdl/ArgbSurface.h"

namespace engine {

// A picture the build drew and packed (see engine/resources/PackedPixelsHead.h), unpacked.
struct UnpackedPicture {
    ArgbPicture picture;  // null pixels when the bytes are not a whole packed picture
    bool opaque = false;
    std::string problem;
};

// A damaged, truncated or overlong packing is refused with the reason, never read past.
UnpackedPicture unpackPixels(std::string_view bytes);
UnpackedPicture readPackedPixels(const std::filesystem::path& file);

// Packs an ARGB8888 surface; false with `problem` when it cannot be written to `file`.
bool writePackedPixels(const std::filesystem::path& file, const SDL_Surface* argb,
                       std::string& problem);

}  // namespace engine
