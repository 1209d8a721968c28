/*
 * Reads the include lines of the sources under game/ and reports those that go against a table of
 * numbered floors. floorViolations walks the tree and takes each file's folder from its path;
 * checkFile then matches the lines and asks mayInclude about each pair of folders. A file whose
 * folder is not in the table gets a single report, and its includes are not read.
 */
#include "tests/game/floors/FloorCheck.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <utility>

namespace game::test {
namespace {

// Folders with the same number are siblings and may not include each other, as with play and
// tools. The order here is also the order in which messages list the allowed folders.
constexpr std::array<std::pair<std::string_view, int>, 9> kFloors = {{
    {"data", 0},
    {"shell", 1},
    {"economy", 2},
    {"play", 3},
    {"investigation", 3},
    {"tools", 3},
    {"collection", 3},
    {"devpanel", 4},
    {"validate", 4},
}};

// For economy this gives "data, shell". Nothing lies below data, so it gets the fallback text.
std::string lowerFloors(std::string_view from) {
    const std::optional<int> own = floorOf(from);
    std::string out;
    for (const auto& [folder, floor] : kFloors) {
        if (own && floor < *own)
            out += (out.empty() ? "" : ", ") + std::string(folder);
    }
    return out.empty() ? "nothing else of game/" : out;
}

// The game folder a path below game/ is in: "play" for game/play/LevelController.cpp; empty
// for a file directly in game/.
std::string folderOf(const std::filesystem::path& belowGame) {
    auto it = belowGame.begin();
    // A path of one part is just the file name, so the file is in no folder.
    if (it == belowGame.end() || std::next(it) == belowGame.end())
        return {};
    return it->string();
}

bool isSource(const std::filesystem::path& file) {
    return file.extension() == ".h" || file.extension() == ".cpp";
}

void checkFile(const std::filesystem::path& file, const std::string& shown, const std::string& from,
               std::vector<std::string>& problems) {
    // The second slash is required, so a header directly in game/ does not match. Anchoring at the
    // line start leaves out includes behind a comment sign.
    static const std::regex include(R"(^\s*#\s*include\s*[<"]game/([^/">]+)/)");
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, include))
            continue;
        const std::string to = match[1];
        if (!mayInclude(from, to)) {
            problems.push_back(shown + ":" + std::to_string(number) + ": " + from +
                               " includes from " + to + "; " + from + " may include only " +
                               lowerFloors(from));
        }
    }
}

}  // namespace

std::optional<int> floorOf(std::string_view folder) {
    for (const auto& [name, floor] : kFloors) {
        if (name == folder)
            return floor;
    }
    return std::nullopt;
}

bool mayInclude(std::string_view from, std::string_view to) {
    // Even a folder's own headers are refused when it is not in the table.
    if (from == to)
        return floorOf(from).has_value();
    const std::optional<int> own = floorOf(from), other = floorOf(to);
    return own && other && *other < *own;
}

std::vector<std::string> floorViolations(const std::filesystem::path& root) {
    const std::filesystem::path game = root / "game";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
        if (entry.is_regular_file() && isSource(entry.path()))
            files.push_back(entry.path());
    }
    // The directory iterator promises no order; sorting makes the report the same on every run.
    std::sort(files.begin(), files.end());
    std::vector<std::string> problems;
    for (const auto& file : files) {
        const std::filesystem::path below = file.lexically_relative(game);
        const std::string shown = ("game" / below).generic_string();
        const std::string from = folderOf(below);
        if (!floorOf(from)) {
            problems.push_back(shown + ":1: " + (from.empty() ? "a file directly in game/" : from) +
                               " is on no floor; add the folder to the floor table");
            continue;
        }
        checkFile(file, shown, from, problems);
    }
    return problems;
}

}  // namespace game::test
