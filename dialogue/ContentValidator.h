#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dialogue/DatabaseLoader.h"
#include "engine/layout/LayoutScan.h"

namespace dialogue {

// A conversation set loaded once for every check that reads it.
struct LoadedConversationSet {
    DialogueDatabase database;
    std::vector<std::string> problems;  // what loading it found
};

// One load of a set, shared by every screen that names the set.
class SharedConversationLoad {
  public:
    explicit SharedConversationLoad(ConversationSet set) : set_(std::move(set)) {}
    const LoadedConversationSet& get();

  private:
    ConversationSet set_;
    std::optional<LoadedConversationSet> loaded_;
};

// A conversation set that a screen's DialogueController names, and where it names it.
struct NamedConversationSet {
    ConversationSet set;
    std::string screen;  // "stage1-1"
    std::string where;   // "screens/stage1-1.yaml:12"
    // Loaded when first asked for; the sets namedConversationSets makes share one load per
    // set, however many screens name it.
    mutable std::shared_ptr<SharedConversationLoad> shared;

    const LoadedConversationSet& load() const;
    const DialogueDatabase& database() const { return load().database; }
};

// The sets the screens' dialogue controllers play (the folder resolved against
// `contentDir`), in screen order.
std::vector<NamedConversationSet> namedConversationSets(
    const std::filesystem::path& contentDir, const std::vector<engine::ScannedLayout>& layouts);

// Checks the content folder without starting the game and returns every problem as
// "file:line: message" (none when all is well), each once:
//   conversations/  every set a screen names loads: titles are unique within the set, links
//                   resolve, speakers and participants are actors; conditions and scripts
//                   compile; sequences can be read and the built-in commands get fitting
//                   arguments; actor portraits exist as pictures (art/<path>.svg or .png).
//                   Every file is also checked on its own, over the shared file, and a file
//                   that no screen plays is reported.
//   screens/        every layout, as the layout loader's validation finds (validateAllLayouts)
// A content folder without conversations/ and without screens that name sets has no
// conversations to check.
std::vector<std::string> validateContent(const std::filesystem::path& contentDir);

// The conversation part of validateContent alone.
std::vector<std::string> validateConversations(const std::filesystem::path& contentDir);
// With `focus`, only the sets that load one of those files (lexically normal paths) and those
// files on their own are checked.
std::vector<std::string> validateConversations(
    const std::filesystem::path& contentDir, const std::vector<NamedConversationSet>& sets,
    const std::set<std::filesystem::path>* focus = nullptr);

// One set: what its files declare, loaded together.
std::vector<std::string> validateConversationSet(const std::filesystem::path& contentDir,
                                                 const ConversationSet& set);

}  // namespace dialogue
