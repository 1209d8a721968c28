/*
 * Answers lookups over the actor and conversation lists. index() numbers both lists from 1 in
 * order and maps names and titles to positions, so it has to run after the lists change and before
 * the lookups. The returned pointers lead into the vectors and become invalid when those grow.
 */
#include "dialogue/DialogueDatabase.h"

namespace dialogue {

const Actor* DialogueDatabase::actorByName(std::string_view name) const {
    auto it = actorsByName_.find(name);
    return it == actorsByName_.end() ? nullptr : &actors[it->second];
}

const Actor* DialogueDatabase::actorById(int id) const {
    // Checked before the cast, since a negative id would turn into a huge unsigned index. With
    // three actors, id 3 gives actors[2], while 0 and 4 give null.
    if (id < 1 || static_cast<std::size_t>(id) > actors.size())
        return nullptr;
    return &actors[static_cast<std::size_t>(id) - 1];
}

const Conversation* DialogueDatabase::conversationByTitle(std::string_view title) const {
    auto it = conversationsByTitle_.find(title);
    return it == conversationsByTitle_.end() ? nullptr : &conversations[it->second];
}

const Conversation* DialogueDatabase::conversationById(int id) const {
    if (id < 1 || static_cast<std::size_t>(id) > conversations.size())
        return nullptr;
    return &conversations[static_cast<std::size_t>(id) - 1];
}

const DialogueEntry* DialogueDatabase::entry(const Link& link) const {
    const Conversation* conversation = conversationById(link.conversationId);
    return conversation ? conversation->entry(link.entryId) : nullptr;
}

void DialogueDatabase::index() {
    actorsByName_.clear();
    conversationsByTitle_.clear();
    for (std::size_t i = 0; i < actors.size(); ++i) {
        actors[i].id = static_cast<int>(i) + 1;
        // emplace keeps the first of duplicate names; a later one is reachable by id alone.
        actorsByName_.emplace(actors[i].name, i);
    }
    for (std::size_t i = 0; i < conversations.size(); ++i) {
        Conversation& c = conversations[i];
        c.id = static_cast<int>(i) + 1;
        for (DialogueEntry& e : c.entries)
            e.conversationId = c.id;
        c.indexEntries();
        conversationsByTitle_.emplace(c.title, i);
    }
}

}  // namespace dialogue
