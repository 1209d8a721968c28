#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "dialogue/DialogueEntry.h"

namespace dialogue {

// A conversation between an actor (usually the player) and a conversant. Its first entry is
// where it starts.
struct Conversation {
    int id = 0;  // 1, 2, ... in load order; links name conversations by title
    std::string title;
    int actorId = 0;
    int conversantId = 0;
    std::vector<DialogueEntry> entries;
    std::string file;
    int line = 0;

    const DialogueEntry* entry(int entryId) const;
    const DialogueEntry* start() const { return entries.empty() ? nullptr : &entries.front(); }

    // Rebuilds the id lookup after the entries changed.
    void indexEntries();

  private:
    std::unordered_map<int, std::size_t> byId_;
};

}  // namespace dialogue
