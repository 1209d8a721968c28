#pragma once

#include <filesystem>
#include <memory>

#include "dialogue/DatabaseLoader.h"
#include "dialogue/DialogueDatabase.h"

namespace dialogue {

// The conversation database of a set, loaded once per run and shared: every visit to the
// stages makes a new dialogue controller, and the files do not change while the game runs.
// Problems are logged when the set is first loaded; what loaded cleanly is used.
std::shared_ptr<const DialogueDatabase> sharedDatabase(const ConversationSet& set);
// The whole folder as one set.
std::shared_ptr<const DialogueDatabase> sharedDatabase(const std::filesystem::path& folder);

// Makes the next request read the files again (tests that rewrite them).
void forgetSharedDatabases();

}  // namespace dialogue
