#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace casebook::test {

// The floors of one top folder of the code (game/, engine/, dialogue/): a part includes from
// itself and from lower floors only. A part is a sub-folder, or a group of files lying directly
// in the top folder: `topFiles` names the groups by file stem, and every other file directly in
// the top folder belongs to the part "" (when the table gives "" no floor, such a file is on
// no floor).
struct FloorPlan {
    std::string top;
    std::map<std::string, int, std::less<>> floors;
    std::map<std::string, std::string, std::less<>> topFiles;

    std::optional<int> floorOf(std::string_view part) const;
    // Whether a file of part `from` may include a header of part `to`.
    bool mayInclude(std::string_view from, std::string_view to) const;
};

const FloorPlan& gameFloors();
const FloorPlan& engineFloors();
const FloorPlan& dialogueFloors();

// Every include under `root`/`plan.top` that goes against the floors, as "file:line: message".
// A file outside every floor is a problem too, so a new folder cannot slip past the table.
std::vector<std::string> floorViolations(const std::filesystem::path& root, const FloorPlan& plan);

}  // namespace casebook::test
