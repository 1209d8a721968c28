#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "dialogue/DatabaseLoader.h"
#include "engine/layout/LayoutScan.h"

namespace dialogue {

// A conversation set that a screen's DialogueController names, and where it names it.
struct NamedConversationSet {
    ConversationSet set;
    std::string screen;  // "stage1-1"
    std::string where;   // "screens/stage1-1.yaml:12"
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
std::vector<std::string> validateConversations(const std::filesystem::path& contentDir,
                                               const std::vector<NamedConversationSet>& sets);

// One set: what its files declare, loaded together.
std::vector<std::string> validateConversationSet(const std::filesystem::path& contentDir,
                                                 const ConversationSet& set);

}  // namespace dialogue
