/*
 * Finds includes that go against a table of floors, in which a part may use itself and lower
 * floors. floorViolations collects the sources below one top folder, partOf turns each path into
 * the name of a part, and checkFile reads a file line by line, names the part of each include in
 * the same way and asks mayInclude. Problems come out ordered by file and then by line, so a
 * caller can compare them with a fixed list.
 */
#include "tests/floors/FloorCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace casebook::test {
namespace {

// The extension is compared with its dot and exactly, so a file ending in .hpp or .H is not
// checked.
bool isSource(const std::filesystem::path& file) {
    return file.extension() == ".h" || file.extension() == ".cpp";
}

// The part a path below the top folder belongs to: "play" for play/LevelController.cpp, the
// group of a file lying directly in the top folder, else "".
std::string partOf(const FloorPlan& plan, const std::filesystem::path& belowTop) {
    // A path is walked name by name: in play/Level.h a second name follows "play", so "play" is a
    // folder. Deeper folders count as their topmost one, so play/a/b.h is in "play" too.
    auto it = belowTop.begin();
    if (it == belowTop.end())
        return {};
    if (std::next(it) != belowTop.end())
        return it->string();
    // The stem has no extension, so a header and its .cpp fall into the same group.
    const auto group = plan.topFiles.find(belowTop.stem().string());
    return group == plan.topFiles.end() ? std::string() : group->second;
}

std::string shownPart(const FloorPlan& plan, const std::string& part) {
    return part.empty() ? "a file directly in " + plan.top + "/" : part;
}

std::string lowerFloors(const FloorPlan& plan, std::string_view from) {
    const std::optional<int> own = plan.floorOf(from);
    std::vector<std::pair<int, std::string>> lower;
    for (const auto& [part, floor] : plan.floors) {
        // Strictly lower: the part itself and its neighbours on the same floor are left out. A
        // part without a floor gets an empty list.
        if (own && floor < *own)
            lower.emplace_back(floor, part.empty() ? plan.top + "/*" : part);
    }
    // The map yields parts by name; sorting the pairs puts the floor first, so "play" lists data,
    // shell, economy from the bottom up.
    std::sort(lower.begin(), lower.end());
    std::string out;
    for (const auto& [floor, part] : lower)
        out += (out.empty() ? "" : ", ") + part;
    return out.empty() ? "nothing else of " + plan.top + "/" : out;
}

void checkFile(const FloorPlan& plan, const std::filesystem::path& file, const std::string& shown,
               const std::string& from, std::vector<std::string>& problems) {
    // Matches quoted and angled includes and captures the path below the top folder:
    // <game/tools/ToolBag.h> gives tools/ToolBag.h. Includes from other top folders do not match
    // and are passed over. plan.top becomes part of the pattern, so it must be a plain word.
    const std::regex include(R"(^\s*#\s*include\s*[<"])" + plan.top + R"(/([^">]+)[">])");
    std::ifstream in(file);
    std::string line;
    // The number goes up in the loop header, so lines passed over by continue are counted too.
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, include))
            continue;
        // The included file is judged by its path alone and need not exist.
        const std::string to = partOf(plan, std::filesystem::path(match[1].str()));
        if (!plan.mayInclude(from, to)) {
            problems.push_back(shown + ":" + std::to_string(number) + ": " + shownPart(plan, from) +
                               " includes from " + shownPart(plan, to) + "; " +
                               shownPart(plan, from) + " may include only " +
                               lowerFloors(plan, from));
        }
    }
}

}  // namespace

std::optional<int> FloorPlan::floorOf(std::string_view part) const {
    // The maps compare with std::less<>, so a string_view is looked up without building a string.
    const auto it = floors.find(part);
    return it == floors.end() ? std::nullopt : std::optional<int>(it->second);
}

bool FloorPlan::mayInclude(std::string_view from, std::string_view to) const {
    // A part that is missing from the table may not even include itself.
    if (from == to)
        return floorOf(from).has_value();
    // Both floors must be known before they are compared. The comparison is strict: play and tools
    // share floor 3, so neither may include the other.
    const std::optional<int> own = floorOf(from), other = floorOf(to);
    return own && other && *other < *own;
}

// data -> shell -> economy -> {play, investigation, tools, collection} -> {devpanel, validate}
const FloorPlan& gameFloors() {
    // No file groups and no floor for "", so a source lying directly in game/ is reported.
    static const FloorPlan plan{"game",
                                {{"data", 0},
                                 {"shell", 1},
                                 {"economy", 2},
                                 {"play", 3},
                                 {"investigation", 3},
                                 {"tools", 3},
                                 {"collection", 3},
                                 {"devpanel", 4},
                                 {"validate", 4}},
                                {}};
    return plan;
}

// core at the bottom; the platform backends (SDL, the browser) at the top, over everything
// they drive.
const FloorPlan& engineFloors() {
    static const FloorPlan plan{"engine",
                                {{"core", 0},
                                 {"content", 1},
                                 {"tween", 1},
                                 {"resources", 1},
                                 {"prefs", 1},
                                 {"audio", 1},
                                 {"render", 2},
                                 {"sequence", 2},
                                 {"layout", 2},
                                 {"ui", 3},
                                 {"harness", 4},
                                 {"video", 4},
                                 {"sdl", 5},
                                 {"web", 6}},
                                {}};
    return plan;
}

// The dialogue's model (its database, entries, state, runner: the files directly in
// dialogue/) under the stores that keep it (save/, reading/), under the controller that ties
// the stores to a running conversation and the components that act on it, under the interface
// components that show it.
const FloorPlan& dialogueFloors() {
    // Other files directly in dialogue/ are on floor 0 through "". The five stems listed are
    // lifted to floor 2; without that, DialogueController could not include from save/.
    static const FloorPlan plan{
        "dialogue",
        {{"", 0}, {"save", 1}, {"reading", 1}, {"controller", 2}, {"ui", 3}},
        {{"DialogueController", "controller"},
         {"DialogueActions", "controller"},
         {"DialogueTrigger", "controller"},
         {"TimedEvent", "controller"},
         {"SaveSystemMethods", "controller"}}};
    return plan;
}

std::vector<std::string> floorViolations(const std::filesystem::path& root, const FloorPlan& plan) {
    const std::filesystem::path top = root / plan.top;
    std::vector<std::filesystem::path> files;
    // Throws when the top folder does not exist, so a wrong root does not pass as a tree without
    // problems.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
        if (entry.is_regular_file() && isSource(entry.path()))
            files.push_back(entry.path());
    }
    // The directory iterator promises no order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<std::string> problems;
    for (const auto& file : files) {
        const std::filesystem::path below = file.lexically_relative(top);
        const std::string shown = (plan.top / below).generic_string();
        const std::string from = partOf(plan, below);
        if (!plan.floorOf(from)) {
            problems.push_back(shown + ":1: " + shownPart(plan, from) +
                               " is on no floor; add the folder to the floor table");
            continue;
        }
        checkFile(plan, file, shown, from, problems);
    }
    return problems;
}

}  // namespace casebook::test
