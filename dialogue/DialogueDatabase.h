#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/Actor.h"
#include "dialogue/Conversation.h"
#include "dialogue/QuestState.h"
#include "dialogue/Variant.h"

namespace dialogue {

struct VariableDefinition {
    std::string name;
    Variant initial;
    std::string file;
    int line = 0;
};

struct QuestDefinition {
    std::string name;
    QuestState initial = QuestState::Unassigned;
    std::string file;
    int line = 0;
};

// Everything the conversation files declare: actors, variables and quests with their initial
// values, and the conversations. It does not change once loaded; the running values live in
// DialogueState.
class DialogueDatabase {
  public:
    // Written by the writers ("version: 3" in one file) and recorded in every save slot.
    int contentVersion = 0;
    std::vector<Actor> actors;
    std::vector<VariableDefinition> variables;
    std::vector<QuestDefinition> quests;
    std::vector<Conversation> conversations;

    const Actor* actorByName(std::string_view name) const;
    const Actor* actorById(int id) const;
    const Conversation* conversationByTitle(std::string_view title) const;
    const Conversation* conversationById(int id) const;
    const DialogueEntry* entry(const Link& link) const;

    // Rebuilds the name and id lookups after the lists changed.
    void index();

  private:
    std::map<std::string, std::size_t, std::less<>> actorsByName_;
    std::map<std::string, std::size_t, std::less<>> conversationsByTitle_;
};

}  // namespace dialogue
