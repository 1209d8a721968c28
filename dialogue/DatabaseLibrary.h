#pragma once

#include <filesystem>
#include <memory>

#include "dialogue/DatabaseLoader.h"
#include "dialogue/DialogueDatabase.h"

namespace dialogue {

// The conversation database of a set, shared while any stage holds it (every visit to the
// stages makes a new dialogue controller) and let go when the player has left its stages, so
// memory holds the sets of the stages in play, not of every stage played. Problems are logged
// when the set is first asked for, once a run; what loaded cleanly is used. Any thread may
// ask; the log is written only by sharedDatabase, which the frame thread calls.
std::shared_ptr<const DialogueDatabase> sharedDatabase(const ConversationSet& set);
// The whole folder as one set.
std::shared_ptr<const DialogueDatabase> sharedDatabase(const std::filesystem::path& folder);

// Loads the set into the library without logging, so a later sharedDatabase finds it loaded
// (and logs its problems then); the two latest read ahead are kept until asked for. For a
// worker thread, while the next screen is prepared.
void readDatabaseAhead(const ConversationSet& set);

// Makes the next request read the files again (tests that rewrite them).
void forgetSharedDatabases();

}  // namespace dialogue
