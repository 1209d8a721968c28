#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "dialogue/ContentValidator.h"
#include "engine/layout/LayoutScan.h"

namespace game {

// The files a writer asks `casebook validate FILE…` about, within the content folder
// ("conversations/stage1-1.yaml", "screens/parts/settings_panel.yaml", "art/UI/pill.svg",
// "text/case1.yaml"). A check then looks at those files and what refers to them: the layouts
// that include a part or name a picture, the conversation sets that load a file and the
// screens that play them. No files: everything.
class ContentFocus {
  public:
    ContentFocus() = default;
    // `files` relative to the content folder, with '/' between names.
    explicit ContentFocus(std::set<std::string> files);

    bool everything() const { return files_.empty(); }
    bool names(const std::string& file) const { return everything() || files_.count(file); }
    // Any file of the kind below the content folder's `folder` ("text", "art").
    bool namesAnyIn(const std::string& folder) const;
    const std::set<std::string>& files() const { return files_; }
    // The pictures among the files, as layouts name them ("UI/pill" for art/UI/pill.svg).
    const std::set<std::string>& pictures() const { return pictures_; }

    // The layout is one of the files or includes one.
    bool touches(const engine::ScannedLayout& layout) const;
    // A picture path written in a layout is checked: it is one of the pictures, or written
    // in one of the files.
    bool looksAt(const engine::Value& picture) const;
    // The set loads one of the files (the shared file is loaded by every set).
    bool touches(const dialogue::NamedConversationSet& set,
                 const std::filesystem::path& contentDir) const;

  private:
    std::set<std::string> files_;
    std::set<std::string> pictures_;
};

}  // namespace game
