#pragma once

#include <filesystem>
#include <string>

#include "engine/sdl/ArgbSurface.h"

namespace engine {

// A picture file as the renderers draw it.
struct DecodedPicture {
    ArgbPicture picture;      // null pixels when the file cannot be read
    bool opaque = false;      // no pixel lets anything through
    std::string problem;      // why it cannot be read
    std::string damagedCopy;  // why the packed copy was passed over for its source, if it was
};

// The file a picture is read from, and the one read instead when that one turns out damaged:
// the SVG the build drew a packed copy from (empty when there is none).
struct PictureFiles {
    PictureFiles(std::filesystem::path best = {}, std::filesystem::path source = {})
        : file(std::move(best)), fallback(std::move(source)) {}

    std::filesystem::path file;
    std::filesystem::path fallback;
};

// A packed picture the build drew (.pixels) is unpacked; anything else goes through SDL's
// image library (PNG, SVG). Safe on any thread once SDL's image library is initialised.
DecodedPicture readPictureFile(const std::filesystem::path& file);
// The first of the two files that reads.
DecodedPicture readPictureFiles(const PictureFiles& files);

}  // namespace engine
