/*
 * Turns a screen name, a file path or raw text into a node tree by running a LayoutReader and then
 * a LayoutBuilder over one LayoutSpec. The entry points that build differ only in the read step
 * they pass to load, which owns the shared steps: collecting problems, building, and deciding
 * between holder and null. readAhead does the reading half alone, for what it leaves in parsed_.
 * The two path helpers at the end give a file its name in messages and its name for finding
 * include cycles.
 */
#include "engine/layout/LayoutLoader.h"

#include <exception>

#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/ParsedLayouts.h"
#include "engine/resources/ContentPath.h"

namespace engine {

LayoutLoader::LayoutLoader(std::filesystem::path contentRoot)
    : root_(std::move(contentRoot)), parsed_(std::make_shared<detail::ParsedLayouts>()) {}

// Reading and building go on after a problem, so one load reports every problem it can.
// Nothing a layout holds may bring the game down, so anything thrown becomes a problem too.
template <class Read>
std::unique_ptr<Node> LayoutLoader::load(World& world, std::vector<std::string>& problems,
                                         std::set<std::string>* included, const Read& read) const {
    // The caller's list may already hold problems from elsewhere, so success means that this load
    // added none. With 2 entries before and 1 found the sizes are 3 and 2, and the holder is
    // dropped.
    const std::size_t before = problems.size();
    try {
        std::vector<std::string> found;
        detail::LayoutSpec spec;
        // The spec points into documents this reader keeps alive, so the reader has to stay in
        // scope until build returns.
        detail::LayoutReader reader(screensFolder(), "screens", *parsed_, found);
        read(reader, spec);
        // Done before building, so the caller learns the included parts even when the layout turns
        // out to have problems.
        if (included)
            included->insert(reader.included().begin(), reader.included().end());
        detail::LayoutBuilder builder(world, found);
        std::unique_ptr<Node> holder = builder.build(spec);
        problems.insert(problems.end(), found.begin(), found.end());
        return problems.size() == before ? std::move(holder) : nullptr;
    } catch (const std::exception& e) {
        problems.push_back(std::string("the layout could not be built: ") + e.what());
    }
    return nullptr;
}

std::unique_ptr<Node> LayoutLoader::loadScreen(World& world, std::string_view name,
                                               std::vector<std::string>& problems) const {
    if (const std::string problem = contentPathProblem(name); !problem.empty()) {
        problems.push_back("screen name '" + std::string(name) + "' refused: " + problem);
        return nullptr;
    }
    const std::string screen(name);
    return load(world, problems, nullptr,
                [&](detail::LayoutReader& reader, detail::LayoutSpec& spec) {
                    // Capturing by reference is fine here because load calls this before it
                    // returns.
                    readScreenFile(reader, screen, spec);
                });
}

// Shared by loadScreen and readAhead so that both hand the reader the same path and display name.
// For "parts/a" these are "parts/a.yaml" below the screens folder and "screens/parts/a.yaml".
void LayoutLoader::readScreenFile(detail::LayoutReader& reader, const std::string& screen,
                                  detail::LayoutSpec& spec) const {
    reader.readFile(screensFolder() / (screen + ".yaml"), "screens/" + screen + ".yaml", screen,
                    spec);
}

void LayoutLoader::readAhead(std::string_view name) const {
    // A refused name is dropped silently; loadScreen makes the same check and reports it.
    if (!contentPathProblem(name).empty())
        return;
    const std::string screen(name);
    try {
        std::vector<std::string> problems;
        detail::LayoutSpec spec;
        detail::LayoutReader reader(screensFolder(), "screens", *parsed_, problems);
        readScreenFile(reader, screen, spec);
    } catch (const std::exception&) {
        // The load that builds this screen meets the same problem and reports it.
    }
}

std::size_t LayoutLoader::filesParsed() const {
    return parsed_->parses();
}

std::unique_ptr<Node> LayoutLoader::loadFile(World& world, const std::filesystem::path& file,
                                             std::vector<std::string>& problems,
                                             std::set<std::string>* included) const {
    return load(world, problems, included,
                [&](detail::LayoutReader& reader, detail::LayoutSpec& spec) {
                    reader.readFile(file, displayName(file), includeName(file), spec);
                });
}

std::unique_ptr<Node> LayoutLoader::loadText(World& world, std::string_view text,
                                             const std::string& file,
                                             std::vector<std::string>& problems) const {
    return load(world, problems, nullptr,
                [&](detail::LayoutReader& reader, detail::LayoutSpec& spec) {
                    // `file` also serves as the include name, so text that includes a part of that
                    // very name is reported as a cycle.
                    reader.readText(text, file, file, spec);
                });
}

// Files below the content root are named from it ("screens/parts/x.yaml"), others as given.
std::string LayoutLoader::displayName(const std::filesystem::path& file) const {
    const std::filesystem::path rel =
        file.lexically_normal().lexically_relative(root_.lexically_normal());
    // The path is empty when no relative form exists, for example between an absolute and a
    // relative path. That test has to come first, since an empty path has no first element to look
    // at.
    if (rel.empty() || *rel.begin() == "..")
        return file.string();
    return rel.generic_string();
}

// How an include would name the file: its path below screens/ without ".yaml".
std::string LayoutLoader::includeName(const std::filesystem::path& file) const {
    std::filesystem::path rel =
        file.lexically_normal().lexically_relative(screensFolder().lexically_normal());
    if (rel.empty() || *rel.begin() == "..")
        return file.string();
    // "screens/parts/x.yaml" below the root becomes "parts/x", the spelling an include uses, which
    // lets the reader notice a part that includes itself.
    return rel.replace_extension().generic_string();
}

}  // namespace engine
