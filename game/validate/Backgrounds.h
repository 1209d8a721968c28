#pragma once

#include <string>
#include <vector>

#include "dialogue/ContentValidator.h"
#include "engine/layout/PictureCheck.h"
#include "engine/resources/Resources.h"

namespace game {

// The places conversations move a stage to, Background(name): one name each, and a picture
// art/Background/<name>.svg or .png that decodes, reported where the sequence is written.
std::vector<std::string> checkBackgrounds(const std::vector<dialogue::NamedConversationSet>& sets,
                                          const engine::Resources& resources,
                                          const engine::PictureDecoder* decoder);

}  // namespace game
