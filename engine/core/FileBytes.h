#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The whole of `file` in one read; nothing (and why in `problem`) when it cannot be opened or
// read, or is not a regular file.
std::optional<std::string> readFileBytes(const std::filesystem::path& file, std::string& problem);

}  // namespace engine
