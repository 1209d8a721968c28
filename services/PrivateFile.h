#pragma once

#include <filesystem>
#include <string_view>

namespace services {

// Writes `text` to `file` so that only the player's account can read it (mode 0600 from the
// moment the file exists), through a temporary file beside it renamed into place: the file is
// either the old one or the whole new one. False when any step failed; nothing is left beside.
bool writePrivateFile(const std::filesystem::path& file, std::string_view text);

}  // namespace services
