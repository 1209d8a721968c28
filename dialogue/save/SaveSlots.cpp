/*
 * Stores a DialogueState in a numbered slot as plain text rows with a header that counts and
 * hashes them, and restores it. save() flattens the state into rows and replaces the slot in one
 * transaction. load() works in stages: read the rows, compare count and checksum, convert an older
 * format, decode into a SlotContent, and then change the state. The checks come before the first
 * change, so a slot that fails one leaves the caller's state as it was. A slot in an older format
 * is written back in the current one after loading.
 */
#include "dialogue/save/SaveSlots.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <locale>
#include <optional>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Database.h"

namespace dialogue {
namespace {

// Version 1 of the tables. A slot's values sit in their own rows so support tools can read
// them with plain SQL; the header's count and checksum tell a slot that was tampered with or
// damaged from one that was saved.
constexpr std::array<engine::Database::Migration, 1> kSchema{{
    {1,
     "CREATE TABLE dialogue_slot ("
     "slot INTEGER PRIMARY KEY, "
     "format INTEGER NOT NULL, "
     "content_version INTEGER NOT NULL, "
     "value_count INTEGER NOT NULL, "
     "checksum INTEGER NOT NULL);"
     "CREATE TABLE dialogue_slot_value ("
     "slot INTEGER NOT NULL, "
     "section TEXT NOT NULL, "
     "owner TEXT NOT NULL, "
     "name TEXT NOT NULL, "
     "kind TEXT NOT NULL, "
     "value TEXT NOT NULL, "
     "PRIMARY KEY (slot, section, owner, name)) WITHOUT ROWID"},
}};

// These words are stored in the rows and hashed with them. With a changed spelling, decodeRows()
// would meet an unknown section in existing slots and load() would report them as damaged.
constexpr std::string_view kVariable = "variable";
constexpr std::string_view kQuest = "quest";
constexpr std::string_view kActor = "actor";

using Row = SaveSlots::SlotValue;

// Ties references, so comparing copies no strings, but the result must not outlive the row. The
// three fields are the table's primary key without the slot, so no two rows of a slot compare
// equal and the sorted order is unique.
auto keyOf(const Row& r) {
    return std::tie(r.section, r.owner, r.name);
}

std::string slotName(int slot) {
    return "存檔欄位 " + std::to_string(slot);
}

// The kind is stored beside the text so that values that look alike stay apart: the integer 42
// becomes {"int", "42"} and the text 42 becomes {"text", "42"}. decode() must accept whatever
// kinds are written here.
std::pair<std::string, std::string> encode(const Variant& v) {
    switch (v.kind()) {
        case Variant::Kind::Empty:
            return {"empty", ""};
        case Variant::Kind::Bool:
            return {"bool", v.toString()};
        case Variant::Kind::Int:
            return {"int", v.toString()};
        case Variant::Kind::Number:
            return {"number", v.toString()};
        case Variant::Kind::Text:
            return {"text", v.text()};
    }
    return {"empty", ""};
}

// Takes the whole string or nothing: "-5" gives -5, while "12a", "", " 7" and a number beyond 64
// bits give nullopt.
std::optional<std::int64_t> readInt(const std::string& s) {
    std::int64_t v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || s.empty())
        return std::nullopt;
    return v;
}

// The reverse of encode(). Kind and value must fit together, so "bool" with "1" or "empty" with
// some text is refused instead of being converted.
std::optional<Variant> decode(const std::string& kind, const std::string& value) {
    if (kind == "empty" && value.empty())
        return Variant();
    if (kind == "bool" && (value == "true" || value == "false"))
        return Variant::ofBool(value == "true");
    if (kind == "int") {
        if (auto v = readInt(value))
            return Variant::ofInt(*v);
        return std::nullopt;
    }
    if (kind == "number") {
        std::istringstream in(value);
        // A locale with a decimal comma would not read "1.5" as one and a half, so the stream is
        // fixed to the classic one before it reads.
        in.imbue(std::locale::classic());
        double d = 0;
        in >> d;
        // eof() makes sure the number used up the text: "1.5" passes, "1.5x" stops at the x and is
        // refused.
        if (!in.fail() && in.eof())
            return Variant::ofNumber(d);
        return std::nullopt;
    }
    if (kind == "text")
        return Variant::ofText(value);
    return std::nullopt;
}

}  // namespace

// In key order, so the order SQLite returns the rows in does not matter.
std::int64_t SaveSlots::checksumOf(std::vector<SlotValue> rows) {
    // The rows were passed by value, so sorting does not disturb the caller's order.
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return keyOf(a) < keyOf(b); });
    // The same constants and closing byte as RowHash. Stored checksums depend on them: after a
    // change here, existing slots would load as damaged.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const std::string& s) {
        for (unsigned char c : s) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
        hash ^= 0xff;  // a separator no UTF-8 text contains
        hash *= 1099511628211ull;
    };
    for (const Row& r : rows) {
        for (const std::string* part : {&r.section, &r.owner, &r.name, &r.kind, &r.value})
            mix(*part);
    }
    return static_cast<std::int64_t>(hash);
}

namespace {

// Variables and quests leave the owner empty, and an actor field carries its actor there: field
// "mood" of actor "Guard" holding the integer 3 becomes {"actor", "Guard", "mood", "int", "3"}.
// decodeRows() enforces this shape, so the two must change together.
std::vector<Row> rowsOf(const DialogueState& state) {
    std::vector<Row> rows;
    for (const auto& [name, value] : state.variables()) {
        auto [kind, text] = encode(value);
        rows.push_back({std::string(kVariable), "", name, kind, text});
    }
    for (const auto& [name, quest] : state.quests())
        rows.push_back(
            {std::string(kQuest), "", name, "state", std::string(questStateName(quest))});
    for (const auto& [actor, fields] : state.actorFields()) {
        for (const auto& [name, value] : fields) {
            auto [kind, text] = encode(value);
            rows.push_back({std::string(kActor), actor, name, kind, text});
        }
    }
    return rows;
}

// Format 1 wrote a quest's state as its number (0 unassigned ... 4 abandoned).
bool migrateFromFormat1(std::vector<Row>& rows, std::string& problem) {
    // Rewrites the quest rows in place, for example kind "int" with value "4" into kind "state"
    // with the name of state 4. Variable rows have the same form in both formats. On a failure
    // some rows may already be converted, so the caller must drop them all.
    for (Row& r : rows) {
        if (r.section == kActor) {
            problem = "format 1 had no actor fields";
            return false;
        }
        if (r.section != kQuest)
            continue;
        const std::optional<std::int64_t> code = readInt(r.value);
        // The range is checked before the cast below, so no number outside the known states
        // becomes a QuestState.
        if (r.kind != "int" || !code || *code < 0 || *code > 4) {
            problem = "quest '" + r.name + "' has no state number";
            return false;
        }
        r.kind = "state";
        r.value = std::string(questStateName(static_cast<QuestState>(*code)));
    }
    return true;
}

// Everything a slot holds, read and checked before any of it reaches the state.
struct SlotContent {
    DialogueState::Table variables;
    DialogueState::QuestTable quests;
    DialogueState::ActorTable actorFields;
};

// Stops at the first row that does not fit and may leave `out` partly filled, so it is to be used
// only after a true result.
bool decodeRows(const std::vector<Row>& rows, SlotContent& out, std::string& problem) {
    for (const Row& r : rows) {
        if (r.section == kQuest) {
            // Quest states are names rather than Variants, so they are parsed apart and never
            // reach decode().
            const std::optional<QuestState> state = parseQuestState(r.value);
            if (r.kind != "state" || !state || !r.owner.empty()) {
                problem = "quest '" + r.name + "' has the state '" + r.value + "'";
                return false;
            }
            out.quests[r.name] = *state;
            continue;
        }
        const std::optional<Variant> value = decode(r.kind, r.value);
        // An actor field without an owner would belong to nobody, and a variable with one was not
        // written by rowsOf().
        if (!value || (r.section == kVariable && !r.owner.empty()) ||
            (r.section == kActor && r.owner.empty())) {
            problem = r.section + " '" + r.name + "' does not read (" + r.kind + ")";
            return false;
        }
        if (r.section == kVariable)
            out.variables[r.name] = *value;
        else if (r.section == kActor)
            out.actorFields[r.owner][r.name] = *value;
        else {
            problem = "unknown section '" + r.section + "'";
            return false;
        }
    }
    return true;
}

}  // namespace

SaveSlots::SaveSlots(engine::Database& database) : database_(database) {
    ready_ = database_.migrate(kModule, kSchema);
}

// Logs the reason itself, so callers just return. `action` is the verb placed in the message.
bool SaveSlots::ready(int slot, const char* action) const {
    if (slot < 1) {
        engine::Log::error("無法" + std::string(action) + slotName(slot) + ": slots count from 1");
        return false;
    }
    if (!ready_) {
        engine::Log::error("無法" + std::string(action) + slotName(slot) +
                           ": the slot tables are not available");
        return false;
    }
    return true;
}

bool SaveSlots::save(int slot, const DialogueState& state) {
    if (!ready(slot, "存入"))
        return false;
    // Count, checksum and inserted rows all come from this one vector, so the header describes
    // exactly what is written.
    const std::vector<Row> rows = rowsOf(state);
    const bool saved = database_.transaction([&] {
        // Without this, the inserts would collide with the keys of the earlier save, and a
        // variable that has since left the state would stay in the slot.
        engine::Statement clear =
            database_.prepare("DELETE FROM dialogue_slot_value WHERE slot = ?1");
        engine::Statement header = database_.prepare(
            "INSERT OR REPLACE INTO dialogue_slot (slot, format, content_version, value_count, "
            "checksum) VALUES (?1, ?2, ?3, ?4, ?5)");
        engine::Statement insert = database_.prepare(
            "INSERT INTO dialogue_slot_value (slot, section, owner, name, kind, value) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        // The && chain and the loop condition stop at the first failed write, and the false result
        // makes the transaction fail as a whole.
        bool ok = clear.bind(1, slot).run() && header.bind(1, slot)
                                                   .bind(2, kFormatVersion)
                                                   .bind(3, state.database().contentVersion)
                                                   .bind(4, static_cast<std::int64_t>(rows.size()))
                                                   .bind(5, checksumOf(rows))
                                                   .run();
        for (std::size_t i = 0; ok && i < rows.size(); ++i) {
            const Row& r = rows[i];
            ok = insert.bind(1, slot)
                     .bind(2, r.section)
                     .bind(3, r.owner)
                     .bind(4, r.name)
                     .bind(5, r.kind)
                     .bind(6, r.value)
                     .run();
            insert.reset();
        }
        return ok;
    });
    if (!saved)
        engine::Log::error("無法存入" + slotName(slot) + "，原本的存檔不變");
    return saved;
}

// A slot number below 1 or missing tables give Empty, not Damaged.
SaveSlots::LoadResult SaveSlots::load(int slot, DialogueState& state) {
    if (!ready(slot, "讀取"))
        return LoadResult::Empty;
    engine::Statement header = database_.prepare(
        "SELECT format, content_version, value_count, checksum FROM dialogue_slot "
        "WHERE slot = ?1");
    const engine::Statement::Step found = header.bind(1, slot).step();
    if (found == engine::Statement::Step::Done) {
        engine::Log::info(slotName(slot) + " 是空的，對話狀態不變");
        return LoadResult::Empty;
    }
    // Nothing is deleted here: the damaged rows stay in the tables until a save() or remove() of
    // that slot.
    auto damaged = [slot](const std::string& why) {
        engine::Log::error(slotName(slot) + " 損壞，當作空的，對話狀態不變: " + why);
        return LoadResult::Damaged;
    };
    if (found != engine::Statement::Step::Row)
        return damaged("its header cannot be read");
    const std::int64_t format = header.columnInt(0);
    const std::int64_t contentVersion = header.columnInt(1);
    const std::int64_t count = header.columnInt(2);
    const std::int64_t checksum = header.columnInt(3);

    engine::Statement values = database_.prepare(
        "SELECT section, owner, name, kind, value FROM dialogue_slot_value WHERE slot = ?1");
    values.bind(1, slot);
    std::vector<Row> rows;
    engine::Statement::Step step;
    while ((step = values.step()) == engine::Statement::Step::Row) {
        rows.push_back({values.columnText(0), values.columnText(1), values.columnText(2),
                        values.columnText(3), values.columnText(4)});
    }
    if (step == engine::Statement::Step::Failed)
        return damaged("its values cannot be read");
    // Both reads end here, since save() may write to the same tables further down. The header's
    // columns were copied out above.
    header.reset();
    values.reset();
    // This has to come before the conversion below: the checksum covers the rows as they were
    // stored, and migrateFromFormat1() changes kinds and values.
    if (static_cast<std::int64_t>(rows.size()) != count || checksumOf(rows) != checksum)
        return damaged("its values do not match its checksum");
    if (format < 1 || format > kFormatVersion)
        return damaged("format " + std::to_string(format) + " is not one this game knows");
    std::string problem;
    if (format == 1 && !migrateFromFormat1(rows, problem))
        return damaged(problem);
    SlotContent content;
    if (!decodeRows(rows, content, problem))
        return damaged(problem);

    // No check can fail from here on. The saved values are laid over the reset state instead of
    // replacing it, so a name the slot lacks keeps its reset value: with gold 0 and mood 1 after
    // the reset and gold 5 in the slot, the result is gold 5 and mood 1.
    state.reset();
    DialogueState::Table variables = state.variables();
    DialogueState::QuestTable quests = state.quests();
    DialogueState::ActorTable actors = state.actorFields();
    for (auto& [name, value] : content.variables)
        variables[name] = std::move(value);
    for (auto& [name, quest] : content.quests)
        quests[name] = quest;
    for (auto& [actor, fields] : content.actorFields) {
        for (auto& [name, value] : fields)
            actors[actor][name] = std::move(value);
    }
    state.replace(std::move(variables), std::move(quests), std::move(actors));

    // A different content version is no error; the slot is loaded and the difference noted.
    if (contentVersion != state.database().contentVersion)
        engine::Log::info(slotName(slot) + " 存於內容版本 " + std::to_string(contentVersion) +
                          "，目前是 " + std::to_string(state.database().contentVersion));
    // Saves the merged state, so the next load needs no conversion, and the slot then carries the
    // current content version too. If this save fails, the result is still Loaded, because the
    // state is already in place.
    if (format < kFormatVersion && save(slot, state))
        engine::Log::info(slotName(slot) + " 已從格式 " + std::to_string(format) + " 轉成格式 " +
                          std::to_string(kFormatVersion));
    return LoadResult::Loaded;
}

bool SaveSlots::remove(int slot) {
    if (!ready(slot, "刪除"))
        return false;
    // Both deletes share a transaction because half a slot misleads: a header without its values
    // reads as damaged, and values without a header read as an empty slot.
    const bool removed = database_.transaction([&] {
        engine::Statement values =
            database_.prepare("DELETE FROM dialogue_slot_value WHERE slot = ?1");
        engine::Statement header = database_.prepare("DELETE FROM dialogue_slot WHERE slot = ?1");
        return values.bind(1, slot).run() && header.bind(1, slot).run();
    });
    if (!removed)
        engine::Log::error("無法刪除" + slotName(slot));
    return removed;
}

// Unlike ready(), a bad slot number or missing tables are not logged. A true result means there is
// a header; load() may still find the slot damaged.
bool SaveSlots::exists(int slot) const {
    if (slot < 1 || !ready_)
        return false;
    engine::Statement header = database_.prepare("SELECT 1 FROM dialogue_slot WHERE slot = ?1");
    return header.bind(1, slot).step() == engine::Statement::Step::Row;
}

}  // namespace dialogue
