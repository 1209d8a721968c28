/*
 * Entry lookup goes through a map from id to vector position, so a copied or moved conversation
 * keeps working.
 */
#include "dialogue/Conversation.h"

namespace dialogue {

const DialogueEntry* Conversation::entry(int entryId) const {
    auto it = byId_.find(entryId);
    return it == byId_.end() ? nullptr : &entries[it->second];
}

void Conversation::indexEntries() {
    byId_.clear();
    for (std::size_t i = 0; i < entries.size(); ++i)
        byId_.emplace(entries[i].id, i);
}

}  // namespace dialogue
