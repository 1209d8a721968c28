#pragma once

#include <filesystem>
#include <string_view>

namespace services {

// Writes `text` to `file` so that only the player's account can read it (mode 0600 from the
// moment the file exists), written whole or not at all (engine::replaceWholeFile), in a folder
// made when missing. False when any step failed; nothing is left beside.
bool writePrivateFile(const std::filesystem::path& file, std::string_view text);

}  // namespace services
