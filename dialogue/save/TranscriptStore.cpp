/*
 * Keeps each stage's transcript as numbered rows plus a header holding their count and checksum,
 * and uses the rows only when both agree. load and append share checkedHeader, which reads and
 * hashes the stage's rows again on each call. append then adds one row and the updated header in
 * the same transaction, so the two move together. A damaged transcript stays in the database until
 * an append replaces it or clear removes it. The constructor's migration sets ready_, and load,
 * append and clear do nothing without it.
 */
#include "dialogue/save/TranscriptStore.h"

#include <array>

#include "dialogue/save/RowHash.h"
#include "engine/core/Log.h"
#include "engine/prefs/Database.h"

namespace dialogue {
namespace {

// The key (stage, position) allows one record per place, and without a rowid SQLite stores the
// rows in that order, which is the order checkedHeader hashes them in.
constexpr std::array<engine::Database::Migration, 1> kSchema{{
    {1,
     "CREATE TABLE dialogue_transcript ("
     "stage INTEGER PRIMARY KEY, "
     "format INTEGER NOT NULL, "
     "record_count INTEGER NOT NULL, "
     "checksum INTEGER NOT NULL);"
     "CREATE TABLE dialogue_transcript_line ("
     "stage INTEGER NOT NULL, "
     "position INTEGER NOT NULL, "
     "kind TEXT NOT NULL, "
     "speaker TEXT NOT NULL, "
     "portrait TEXT NOT NULL, "
     "text TEXT NOT NULL, "
     "PRIMARY KEY (stage, position)) WITHOUT ROWID"},
}};

std::string stageName(int stage) {
    return "關卡 " + std::to_string(stage) + " 的對話紀錄";
}

// Hashes the kind by its stored name, not its enum number, so reordering the enum leaves saved
// checksums valid. Changing the fields or their order here would make existing transcripts fail
// their check.
RowHash& mixRecord(RowHash& hash, const TranscriptRecord& r) {
    return hash.mix({TranscriptStore::kindName(r.kind), r.speaker, r.portrait, r.text});
}

}  // namespace

// These names are written to the database and hashed, so renaming one makes saved rows with the
// old name unreadable.
std::string_view TranscriptStore::kindName(TranscriptRecord::Kind kind) {
    switch (kind) {
        case TranscriptRecord::Kind::Line:
            return "line";
        case TranscriptRecord::Kind::Choice:
            return "choice";
        case TranscriptRecord::Kind::Answer:
            return "answer";
    }
    // Reached only by a value outside the enumerators.
    return "line";
}

// Compares against kindName so that the two directions cannot drift apart. A new kind must also
// join this list, or a transcript holding it is refused as damaged on its next read.
std::optional<TranscriptRecord::Kind> TranscriptStore::parseKind(std::string_view name) {
    for (auto kind : {TranscriptRecord::Kind::Line, TranscriptRecord::Kind::Choice,
                      TranscriptRecord::Kind::Answer}) {
        if (kindName(kind) == name)
            return kind;
    }
    return std::nullopt;
}

TranscriptStore::TranscriptStore(engine::Database& database) : database_(database) {
    ready_ = database_.migrate(kModule, kSchema);
}

std::optional<TranscriptStore::Header> TranscriptStore::checkedHeader(
    int stage, std::vector<TranscriptRecord>* records, bool& damaged) {
    damaged = false;
    engine::Statement header = database_.prepare(
        "SELECT format, record_count, checksum FROM dialogue_transcript WHERE stage = ?1");
    // No row at all is an unused stage, not damage: damaged stays false and nothing is logged.
    const engine::Statement::Step found = header.bind(1, stage).step();
    if (found == engine::Statement::Step::Done)
        return std::nullopt;
    auto refuse = [&](const std::string& why) {
        engine::Log::error(stageName(stage) + " 損壞，略過不用: " + why);
        damaged = true;
        return std::nullopt;
    };
    if (found != engine::Statement::Step::Row)
        return refuse("its header cannot be read");
    const std::int64_t format = header.columnInt(0);
    const Header stored{header.columnInt(1), header.columnInt(2)};
    header.reset();
    if (format != kFormatVersion)
        return refuse("format " + std::to_string(format) + " is not one this game knows");

    engine::Statement lines = database_.prepare(
        "SELECT kind, speaker, portrait, text FROM dialogue_transcript_line WHERE stage = ?1 "
        "ORDER BY position");
    lines.bind(1, stage);
    std::vector<TranscriptRecord> read;
    RowHash hash;
    engine::Statement::Step step;
    while ((step = lines.step()) == engine::Statement::Step::Row) {
        const std::string kindText = lines.columnText(0);
        const std::optional<TranscriptRecord::Kind> kind = parseKind(kindText);
        if (!kind)
            return refuse("a record of the unknown kind '" + kindText + "'");
        read.push_back({*kind, lines.columnText(1), lines.columnText(2), lines.columnText(3)});
        mixRecord(hash, read.back());
    }
    if (step == engine::Statement::Step::Failed)
        return refuse("its records cannot be read");
    // With a stored count of 4 and only 3 rows found, the transcript is refused whole; the 3 rows
    // are not salvaged.
    if (static_cast<std::int64_t>(read.size()) != stored.count || hash.value() != stored.checksum)
        return refuse("its records do not match its checksum");
    // Filled only after every check has passed, so a refusal leaves the caller's vector untouched.
    // load relies on this to return an empty list for a damaged stage.
    if (records)
        *records = std::move(read);
    return stored;
}

std::vector<TranscriptRecord> TranscriptStore::load(int stage) {
    std::vector<TranscriptRecord> records;
    if (!ready_) {
        engine::Log::error("無法讀取" + stageName(stage) +
                           ": the transcript tables are not available");
        return records;
    }
    bool damaged = false;
    checkedHeader(stage, &records, damaged);
    return records;
}

bool TranscriptStore::append(int stage, const TranscriptRecord& record) {
    if (!ready_) {
        engine::Log::error("無法寫入" + stageName(stage) +
                           ": the transcript tables are not available");
        return false;
    }
    // The header is checked inside the transaction, so the count and checksum being extended are
    // the ones the new row is written against.
    const bool written = database_.transaction([&] {
        bool damaged = false;
        std::optional<Header> header = checkedHeader(stage, nullptr, damaged);
        bool ok = true;
        if (damaged)
            engine::Log::info(stageName(stage) + " 從這一句重新開始");
        // Without a sound header, rows left behind would stand in the new first record's place.
        if (!header) {
            engine::Statement drop =
                database_.prepare("DELETE FROM dialogue_transcript_line WHERE stage = ?1");
            ok = drop.bind(1, stage).run();
        }
        // The count is also the next free position, as positions start at 0: after 3 records the
        // new one goes to position 3 and the count becomes 4. Without a header both values start
        // at 0.
        const Header before = header.value_or(Header{});
        // Continues from the stored checksum instead of hashing the old rows again. The result has
        // to equal a full pass over all rows, because checkedHeader makes that comparison on the
        // next read.
        RowHash hash = header ? RowHash(before.checksum) : RowHash();
        mixRecord(hash, record);
        engine::Statement insert = database_.prepare(
            "INSERT INTO dialogue_transcript_line (stage, position, kind, speaker, portrait, text) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        engine::Statement write = database_.prepare(
            "INSERT OR REPLACE INTO dialogue_transcript (stage, format, record_count, checksum) "
            "VALUES (?1, ?2, ?3, ?4)");
        // Each step runs only if the one before succeeded: a failed delete skips both writes, and
        // a failed insert leaves the header alone. The header write replaces an existing row, so
        // it serves first and later records alike.
        ok = ok &&
             insert.bind(1, stage)
                 .bind(2, before.count)
                 .bind(3, kindName(record.kind))
                 .bind(4, record.speaker)
                 .bind(5, record.portrait)
                 .bind(6, record.text)
                 .run() &&
             write.bind(1, stage)
                 .bind(2, kFormatVersion)
                 .bind(3, before.count + 1)
                 .bind(4, hash.value())
                 .run();
        return ok;
    });
    if (!written)
        engine::Log::error("無法寫入" + stageName(stage) + "，原本的紀錄不變");
    return written;
}

bool TranscriptStore::clear(int stage) {
    if (!ready_)
        return false;
    // Rows and header go together; a header left without its rows would read as damaged instead of
    // empty.
    const bool cleared = database_.transaction([&] {
        engine::Statement lines =
            database_.prepare("DELETE FROM dialogue_transcript_line WHERE stage = ?1");
        engine::Statement header =
            database_.prepare("DELETE FROM dialogue_transcript WHERE stage = ?1");
        return lines.bind(1, stage).run() && header.bind(1, stage).run();
    });
    if (!cleared)
        engine::Log::error("無法清除" + stageName(stage));
    return cleared;
}

}  // namespace dialogue
