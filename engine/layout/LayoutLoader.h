#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace engine {

namespace detail {
class LayoutReader;
class ParsedLayouts;
struct LayoutSpec;
}  // namespace detail

// Reads screen layouts, content/screens/<name>.yaml, into node trees. The result is a holder
// node whose children are the screen's top nodes (what ScreenSource::build returns); nothing
// in it has run a hook yet. On any problem the result is null and `problems` holds every one
// of them as "file:line: message". The format is described in docs/layouts.md.
// A loader keeps the files it parsed while their text stays the same (copies of a loader share
// them), so a screen loaded again and a part many screens include are parsed once.
class LayoutLoader {
  public:
    explicit LayoutLoader(std::filesystem::path contentRoot);

    const std::filesystem::path& contentRoot() const { return root_; }
    std::filesystem::path screensFolder() const { return root_ / "screens"; }

    // `name` as given to World::loadScreen: "000_MainScene", "parts/dialogue_ui".
    std::unique_ptr<Node> loadScreen(World& world, std::string_view name,
                                     std::vector<std::string>& problems) const;
    // Reads the screen's files and the parts they include into the parse cache without
    // building anything, so a later loadScreen only builds. Safe on another thread than the
    // one that loads; its problems are left for that load to report.
    void readAhead(std::string_view name) const;
    // Layout files this loader (and its copies) parsed so far, each text parsed once.
    std::size_t filesParsed() const;
    // A layout file anywhere; its includes still come from the content root's screens/. The
    // names of the parts it includes go to `included` when given.
    std::unique_ptr<Node> loadFile(World& world, const std::filesystem::path& file,
                                   std::vector<std::string>& problems,
                                   std::set<std::string>* included = nullptr) const;
    // Layout text; `file` names it in messages.
    std::unique_ptr<Node> loadText(World& world, std::string_view text, const std::string& file,
                                   std::vector<std::string>& problems) const;

  private:
    template <class Read>
    std::unique_ptr<Node> load(World& world, std::vector<std::string>& problems,
                               std::set<std::string>* included, const Read& read) const;
    void readScreenFile(detail::LayoutReader& reader, const std::string& screen,
                        detail::LayoutSpec& spec) const;
    std::string displayName(const std::filesystem::path& file) const;
    std::string includeName(const std::filesystem::path& file) const;

    std::filesystem::path root_;
    std::shared_ptr<detail::ParsedLayouts> parsed_;
};

}  // namespace engine
