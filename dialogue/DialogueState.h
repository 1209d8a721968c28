#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "dialogue/DialogueDatabase.h"

namespace dialogue {

// The running values of the dialogue: the variable store, the quest states and the actor
// fields. They start from the database's initial values and go back to them on reset().
//
// Typed reads never fail: a variable that is missing or holds another kind reads as 0, false
// or an empty text, and the first such read of each name says so in the log.
class DialogueState {
  public:
    using Table = std::map<std::string, Variant, std::less<>>;
    using ActorTable = std::map<std::string, Table, std::less<>>;
    using QuestTable = std::map<std::string, QuestState, std::less<>>;

    explicit DialogueState(std::shared_ptr<const DialogueDatabase> database);

    const DialogueDatabase& database() const { return *database_; }
    void reset();

    // Variables.
    const Variant* variable(std::string_view name) const;
    // A number that is not finite is refused (false, logged): a save slot could not hold it.
    bool setVariable(std::string_view name, Variant value);
    std::int64_t asInt(std::string_view name) const;
    bool asBool(std::string_view name) const;
    double asNumber(std::string_view name) const;
    // Any value reads as its text; only a missing one is reported.
    std::string asText(std::string_view name) const;
    // Says once per name that a script read a variable the store does not hold.
    void reportMissing(std::string_view name) const;

    // Quests. An undeclared quest reads as unassigned (reported once) and is created when set.
    QuestState questState(std::string_view name) const;
    void setQuestState(std::string_view name, QuestState state);

    // Actor fields, by actor name. Setting a field of an actor the database does not know
    // still keeps the value.
    const Variant* actorField(std::string_view actor, std::string_view field) const;
    bool setActorField(std::string_view actor, std::string_view field, Variant value);
    // The "Display Name" field when it holds a text, else the actor's own name.
    std::string displayName(std::string_view actor) const;

    // Everything at once, for save slots.
    const Table& variables() const { return variables_; }
    const QuestTable& quests() const { return quests_; }
    const ActorTable& actorFields() const { return actorFields_; }
    void replace(Table variables, QuestTable quests, ActorTable actorFields);
    // The conversations were read again: the running values stay, what the new files declare
    // beside them starts at its initial value, and a later reset goes to the new ones.
    void useDatabase(std::shared_ptr<const DialogueDatabase> database);

  private:
    bool storable(std::string_view owner, std::string_view name, const Variant& value) const;
    const Variant* present(std::string_view name, std::string_view readAs) const;
    void reportOnce(std::string_view name, const std::string& message) const;

    std::shared_ptr<const DialogueDatabase> database_;
    Table variables_;
    QuestTable quests_;
    ActorTable actorFields_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace dialogue
