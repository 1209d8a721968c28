#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Paints frame `index` (from 0) into `rgba`: width x height pixels, rows from the top.
using FramePainter = std::function<void(int index, std::vector<std::uint8_t>& rgba)>;

// Writes a clip of `frameCount` frames that `paint` draws one after another (MPEG-4 video in
// the container the file's extension names).
bool writeClip(const std::filesystem::path& file, int width, int height, int fps, int frameCount,
               const FramePainter& paint, std::string& error);

// Writes a short clip of plain-coloured frames (MPEG-4 video in the container the file's
// extension names), one colour a frame: test clips made at run time, never kept in the
// repository.
bool writeColourClip(const std::filesystem::path& file, int width, int height, int fps,
                     const std::vector<Color>& frames, std::string& error);

}  // namespace engine
