#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::test {

// The floors of game/: a folder includes from its own folder and from lower floors only.
//   data -> shell -> economy -> {play, investigation, tools, collection} -> {devpanel, validate}
std::optional<int> floorOf(std::string_view folder);

// Whether a file in folder `from` may include a header of folder `to`.
bool mayInclude(std::string_view from, std::string_view to);

// Every include under `root`/game that goes against the floors, as "file:line: message".
// A file outside every floor is a problem too, so a new folder cannot slip past the table.
std::vector<std::string> floorViolations(const std::filesystem::path& root);

}  // namespace game::test
