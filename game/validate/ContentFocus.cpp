/*
 * Decides whether a layout, a picture or a conversation set concerns the chosen files. The
 * constructor derives picture names from the files under art/, and the queries compare against
 * these two sets. An empty choice makes each query answer yes.
 */
#include "game/validate/ContentFocus.h"

#include <algorithm>

namespace game {
namespace {

namespace fs = std::filesystem;

// Whether the value, or an item of it, was written in one of `files`.
bool writtenIn(const engine::Value& value, const std::set<std::string>& files) {
    // Each value carries the file it was written in, and a list can hold items from another file
    // than its own, so the items are searched to any depth.
    if (files.count(value.file))
        return true;
    return std::any_of(value.items.begin(), value.items.end(),
                       [&](const engine::Value& item) { return writtenIn(item, files); });
}

}  // namespace

ContentFocus::ContentFocus(std::set<std::string> files) : files_(std::move(files)) {
    // Reads the member, since the parameter has been moved from.
    for (const std::string& file : files_) {
        const fs::path path(file);
        if (!file.starts_with("art/"))
            continue;
        // "art/UI/pill.svg" becomes "UI/pill.svg", then "UI/pill".
        pictures_.insert(path.lexically_relative("art").replace_extension().generic_string());
    }
}

bool ContentFocus::namesAnyIn(const std::string& folder) const {
    return everything() || std::any_of(files_.begin(), files_.end(), [&](const std::string& f) {
               // The added slash keeps "art" from matching "artwork/a.svg".
               return f.starts_with(folder + "/");
           });
}

bool ContentFocus::looksAt(const engine::Value& picture) const {
    return everything() || files_.count(picture.file) || pictures_.count(picture.text);
}

bool ContentFocus::touches(const engine::ScannedLayout& layout) const {
    if (names(layout.file))
        return true;
    bool found = false;
    // The visit covers all nodes; once found is true, the remaining values are no longer searched.
    layout.forEachNode([&](const engine::ScannedNode& node) {
        for (const engine::ScannedComponent& component : node.components) {
            for (const auto& [field, value] : component.fields)
                found = found || writtenIn(value, files_);
        }
    });
    return found;
}

bool ContentFocus::touches(const dialogue::NamedConversationSet& set,
                           const fs::path& contentDir) const {
    if (everything() || set.set.files.empty())
        return true;
    return std::any_of(files_.begin(), files_.end(), [&](const std::string& file) {
        if (!file.starts_with("conversations/"))
            return false;
        // Both paths are normalised as text, without asking the disk, so they match only when
        // spelled from the same content folder.
        const fs::path path = (contentDir / file).lexically_normal();
        for (const fs::path& loaded : set.set.paths()) {
            if (loaded.lexically_normal() == path)
                return true;
        }
        return false;
    });
}

}  // namespace game
