#pragma once

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sdl/PictureFile.h"

namespace engine {

// A picture the build drew and packed (see engine/resources/PackedPixelsHead.h), unpacked. A
// damaged, truncated or overlong packing is refused with the reason, never read past.
DecodedPicture unpackPixels(std::string_view bytes);
DecodedPicture readPackedPixels(const std::filesystem::path& file);

// Packs an ARGB8888 surface; nothing, with `problem`, for another format or an impossible size.
std::optional<std::string> packPixels(const SDL_Surface* argb, std::string& problem);
// Packs it into `file`, written whole or not at all; false with `problem` when it cannot.
bool writePackedPixels(const std::filesystem::path& file, const SDL_Surface* argb,
                       std::string& problem);

}  // namespace engine
