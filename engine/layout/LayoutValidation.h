#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/ContentRoot.h"

namespace engine {

// Every problem of one layout file ("file:line: message"), found by building it in a world of
// its own without starting anything. Empty when the layout is sound.
std::vector<std::string> validateLayout(const std::filesystem::path& file,
                                        const std::filesystem::path& root = contentRoot());

// Every problem of every layout below `root`/screens, each reported once. Screens are checked
// on their own; a part (screens/parts/...) is checked where screens include it, and on its own
// only if no screen does, since a part may reach outside itself with "../" paths.
std::vector<std::string> validateAllLayouts(const std::filesystem::path& root);

}  // namespace engine
