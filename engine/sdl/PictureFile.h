#pragma once

#include <filesystem>
#include <string>

#include "engine/sdl/ArgbSurface.h"

namespace engine {

// A picture file as the renderers draw it.
struct DecodedPicture {
    ArgbPicture picture;  // null pixels when the file cannot be read
    bool opaque = false;  // no pixel lets anything through
    std::string problem;  // why it cannot be read
};

// A packed picture the build drew (.pixels) is unpacked; anything else goes through SDL's
// image library (PNG, SVG). Safe on any thread once SDL's image library is initialised.
DecodedPicture readPictureFile(const std::filesystem::path& file);

}  // namespace engine
