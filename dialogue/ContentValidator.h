#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dialogue {

// Checks the content folder without starting the game and returns every problem as
// "file:line: message" (none when all is well):
//   conversations/  every file loads; titles are unique, links resolve, speakers and
//                   participants are actors; conditions and scripts compile; sequences can
//                   be read and the built-in commands get fitting arguments; actor portraits
//                   exist as pictures (art/<path>.svg or .png)
//   screens/        every layout, as the layout loader's validation finds (validateAllLayouts)
// A content folder without conversations/ has no conversations to check.
// The `casebook validate [DIR]` command prints these and fails when there is any.
std::vector<std::string> validateContent(const std::filesystem::path& contentDir);

// The conversation part of validateContent alone.
std::vector<std::string> validateConversations(const std::filesystem::path& contentDir);

}  // namespace dialogue
