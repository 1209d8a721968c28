#pragma once

#include <array>
#include <string_view>

#include <cstdint>
#include <string>
#include <vector>

#include "dialogue/DialogueState.h"

namespace engine {
class Database;
}

namespace dialogue {

// The dialogue engine's numbered save slots (1, 2, ...) in the game's SQLite database. A slot
// holds the variable store, the quest states and the actor fields, with the slot format
// version and the content version it was saved under.
//
// Tables (module "dialogue_slots"; see docs/writers-guide.md for the columns):
//   dialogue_slot        one row per saved slot: format, content version, value count,
//                        checksum of its values
//   dialogue_slot_value  one row per saved value: section (variable, quest, actor), owner
//                        (the actor's name for actor fields), name, kind, value as text
//
// Formats: 1 kept quest states as numbers and no actor fields; 2 (current) keeps quest states
// by name and the actor fields. An older slot is migrated when it loads and written back in
// the current format. A slot that fails any check (checksum, count, a value that does not
// read, a format this game does not know) is logged and treated as empty: nothing of it is
// loaded.
class SaveSlots {
  public:
    // Its tables in the game's database, under the module name its migrations record.
    static constexpr std::string_view kModule = "dialogue_slots";
    static constexpr std::array<std::string_view, 2> kTables{"dialogue_slot",
                                                             "dialogue_slot_value"};

    static constexpr int kFormatVersion = 2;

    enum class LoadResult { Loaded, Empty, Damaged };

    // One row of dialogue_slot_value, without its slot number.
    struct SlotValue {
        std::string section, owner, name, kind, value;
    };
    // The header's checksum of a slot's values (FNV-1a over the rows in key order), for the
    // loader and for tools that write slots.
    static std::int64_t checksumOf(std::vector<SlotValue> values);

    explicit SaveSlots(engine::Database& database);

    // Replaces what slot n held; one transaction. False (logged) for a slot below 1 or when
    // the database refuses the write, which leaves the old slot as it was.
    bool save(int slot, const DialogueState& state);
    // Loads slot n over the database's initial values. An empty or damaged slot changes
    // nothing and says so in the log.
    LoadResult load(int slot, DialogueState& state);
    bool remove(int slot);
    bool exists(int slot) const;

  private:
    bool ready(int slot, const char* action) const;

    engine::Database& database_;
    bool ready_ = false;
};

}  // namespace dialogue
