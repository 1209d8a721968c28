#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Writes a short clip of plain-coloured frames (MPEG-4 video in the container the file's
// extension names), one colour a frame: test clips made at run time, never kept in the
// repository.
bool writeColourClip(const std::filesystem::path& file, int width, int height, int fps,
                     const std::vector<Color>& frames, std::string& error);

}  // namespace engine
