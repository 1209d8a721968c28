/*
 * Finds layout problems by loading each file into a throwaway world and keeping only the messages.
 * For a whole content root, the screens go first and record which parts they include; the parts
 * left over are then loaded on their own. That order matters, because the set of included parts is
 * complete only after the last screen.
 */
#include "engine/layout/LayoutValidation.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "engine/core/World.h"
#include "engine/layout/LayoutLoader.h"

namespace engine {
namespace {

std::vector<std::string> check(const LayoutLoader& loader, const std::filesystem::path& file,
                               std::set<std::string>* included) {
    World world;
    std::vector<std::string> problems;
    loader.loadFile(world, file, problems, included);
    return problems;
}

std::vector<std::filesystem::path> layoutFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // Stepping with increment(ec) reports a failure through the code, where ++ would throw; the
    // walk then ends with the files found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".yaml")
            files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the report come out the same on each run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<std::string> validateLayout(const std::filesystem::path& file,
                                        const std::filesystem::path& root) {
    return check(LayoutLoader(root), file, nullptr);
}

std::vector<std::string> validateAllLayouts(const std::filesystem::path& root) {
    const LayoutLoader loader(root);
    const std::filesystem::path parts = loader.screensFolder() / "parts";
    std::vector<std::string> problems;
    // A part included by several screens gives the same message, with the same file and line, each
    // time; only the first is kept.
    std::set<std::string> seen;
    auto note = [&](const std::vector<std::string>& found) {
        for (const std::string& p : found) {
            if (seen.insert(p).second)
                problems.push_back(p);
        }
    };
    std::error_code ec;
    if (!std::filesystem::is_directory(loader.screensFolder(), ec)) {
        problems.push_back(loader.screensFolder().string() + ":0: no screens folder");
        return problems;
    }
    const std::vector<std::filesystem::path> files = layoutFiles(loader.screensFolder());
    std::set<std::string> included;
    std::vector<std::filesystem::path> partFiles;
    for (const auto& file : files) {
        const std::filesystem::path rel = file.lexically_relative(parts);
        // Relative to screens/parts, the screen stage1-1.yaml becomes "../stage1-1.yaml", while
        // parts/hud/bar.yaml becomes "hud/bar.yaml" and is put aside.
        if (!rel.empty() && *rel.begin() != "..") {
            partFiles.push_back(file);
            continue;
        }
        note(check(loader, file, &included));
    }
    for (const auto& file : partFiles) {
        // The name has to match the form in the included set: screens/parts/hud/bar.yaml becomes
        // "parts/hud/bar", with forward slashes on every platform.
        const std::string name =
            ("parts" / file.lexically_relative(parts)).replace_extension().generic_string();
        if (!included.count(name))
            note(check(loader, file, nullptr));
    }
    return problems;
}

}  // namespace engine
