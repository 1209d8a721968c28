#pragma once

#include <filesystem>

namespace engine {

// The folder that holds the game data (screens/, text/, art/, ...). Set by the program from
// its --content option; before that it is $CASEBOOK_CONTENT, else the source tree's content/.
const std::filesystem::path& contentRoot();
void setContentRoot(std::filesystem::path root);

}  // namespace engine
