#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// A picture's size in pixels, read from its file header without decoding it, so an image can
// take its picture's native size in a headless run. On failure says why in `problem`.
std::optional<Vec2> pngSize(std::string_view bytes, std::string& problem);
// From the root element's width and height, falling back to its viewBox.
std::optional<Vec2> svgSize(std::string_view text, std::string& problem);
// Picks the reader by the file's extension (.png, .svg, or .pixels for a picture the build
// packed).
std::optional<Vec2> readPictureSize(const std::filesystem::path& file, std::string& problem);

}  // namespace engine
