#pragma once

#include <memory>
#include <string>

#include "dialogue/DatabaseLoader.h"
#include "dialogue/DialogueDatabase.h"

namespace dialogue::testing {

inline const std::string kConversations = CASEBOOK_TEST_DATA_DIR "/conversations";

// The fixture database, read fresh for each test.
inline std::shared_ptr<const DialogueDatabase> fixtureDatabase() {
    std::vector<std::string> errors;
    return std::make_shared<const DialogueDatabase>(loadDatabase(kConversations, errors));
}

}  // namespace dialogue::testing
