// Feeds arbitrary bytes to the dialogue save slots as the rows of one stored slot. The first
// line is the slot's header, "FORMAT CONTENT_VERSION" (the count and checksum are made to
// match, so the fuzzer reaches the reading of the values) or "FORMAT CONTENT_VERSION
// CHECKSUM"; every further line is one value, "section<TAB>owner<TAB>name<TAB>kind<TAB>value".
// A slot that loads must save and load back to the same state; one that does not load must
// leave the state as it was.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/DatabaseLoader.h"
#include "dialogue/save/SaveSlots.h"
#include "engine/core/Log.h"
#include "engine/prefs/Database.h"

namespace {

using dialogue::SaveSlots;

constexpr int kFuzzedSlot = 1;
constexpr int kResavedSlot = 2;

std::shared_ptr<const dialogue::DialogueDatabase> conversations() {
    static const auto database = [] {
        std::vector<std::string> errors;
        return std::make_shared<const dialogue::DialogueDatabase>(dialogue::loadDatabase(
            CASEBOOK_SOURCE_DIR "/tests/dialogue/core/data/conversations", errors));
    }();
    return database;
}

struct Header {
    std::int64_t format = 0, contentVersion = 0, checksum = 0;
    bool checksumGiven = false;
};

bool readHeader(const std::string& line, Header& out) {
    std::istringstream in(line);
    if (!(in >> out.format >> out.contentVersion))
        return false;
    out.checksumGiven = static_cast<bool>(in >> out.checksum);
    return true;
}

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
        fields.push_back(line.substr(from, tab - from));
    fields.push_back(line.substr(from));
    return fields;
}

// Writes the slot straight into the tables, as a damaged file or an older game would have.
// Rows the table refuses (the same key twice) are left out of the header's count.
bool storeSlot(engine::Database& db, std::string_view text) {
    std::istringstream lines{std::string(text)};
    std::string line;
    Header header;
    if (!std::getline(lines, line) || !readHeader(line, header))
        return false;
    db.execute("BEGIN");
    engine::Statement insert = db.prepare(
        "INSERT INTO dialogue_slot_value (slot, section, owner, name, kind, value) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    std::vector<SaveSlots::SlotValue> stored;
    while (std::getline(lines, line)) {
        const std::vector<std::string> f = fieldsOf(line);
        if (f.size() != 5)
            continue;
        const bool ok = insert.bind(1, kFuzzedSlot)
                            .bind(2, f[0])
                            .bind(3, f[1])
                            .bind(4, f[2])
                            .bind(5, f[3])
                            .bind(6, f[4])
                            .run();
        insert.reset();
        if (ok)
            stored.push_back({f[0], f[1], f[2], f[3], f[4]});
    }
    engine::Statement head = db.prepare(
        "INSERT INTO dialogue_slot (slot, format, content_version, value_count, checksum) "
        "VALUES (?1, ?2, ?3, ?4, ?5)");
    const bool ok =
        head.bind(1, kFuzzedSlot)
            .bind(2, header.format)
            .bind(3, header.contentVersion)
            .bind(4, static_cast<std::int64_t>(stored.size()))
            .bind(5, header.checksumGiven ? header.checksum : SaveSlots::checksumOf(stored))
            .run();
    return db.execute("COMMIT") && ok;
}

bool sameState(const dialogue::DialogueState& a, const dialogue::DialogueState& b) {
    return a.variables() == b.variables() && a.quests() == b.quests() &&
           a.actorFields() == b.actorFields();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::setStderrEnabled(false);
    auto db = engine::Database::inMemory();
    SaveSlots slots(*db);  // creates the tables
    if (!storeSlot(*db, std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    dialogue::DialogueState state(conversations());
    state.setVariable("Untouched", dialogue::Variant::ofInt(7));
    const dialogue::DialogueState before = state;
    if (slots.load(kFuzzedSlot, state) != SaveSlots::LoadResult::Loaded) {
        if (!sameState(state, before))
            __builtin_trap();  // a slot that does not load changes nothing
    } else {
        dialogue::DialogueState again(conversations());
        if (!slots.save(kResavedSlot, state) ||
            slots.load(kResavedSlot, again) != SaveSlots::LoadResult::Loaded ||
            !sameState(state, again))
            __builtin_trap();  // what loaded saves and loads back the same
    }
    engine::Log::clear();
    return 0;
}
