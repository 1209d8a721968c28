/*
 * Writes a stage's resume point to SQLite and reads it back, refusing points whose stored parts do
 * not agree. The dialogue state goes through SaveSlots into the slot kFirstSlot + stage, while the
 * path of entries goes into two tables here, a header and its steps. load() checks the path first
 * and the state slot second, and a failure in either removes the whole point, so the same damage
 * is not met again at the next load. entryToResume() needs no tables: it matches a loaded path
 * against the current content.
 */
#include "dialogue/save/ResumePoints.h"

#include <array>

#include "dialogue/DialogueDatabase.h"
#include "dialogue/save/RowHash.h"
#include "dialogue/save/SaveSlots.h"
#include "engine/core/Log.h"
#include "engine/prefs/Database.h"

namespace dialogue {
namespace {

// WITHOUT ROWID stores the steps by (stage, position), so one stage's path is read in order as a
// single range. The key also rules out two steps at one position.
constexpr std::array<engine::Database::Migration, 1> kSchema{{
    {1,
     "CREATE TABLE dialogue_resume ("
     "stage INTEGER PRIMARY KEY, "
     "format INTEGER NOT NULL, "
     "step_count INTEGER NOT NULL, "
     "checksum INTEGER NOT NULL);"
     "CREATE TABLE dialogue_resume_step ("
     "stage INTEGER NOT NULL, "
     "position INTEGER NOT NULL, "
     "conversation TEXT NOT NULL, "
     "entry INTEGER NOT NULL, "
     "PRIMARY KEY (stage, position)) WITHOUT ROWID"},
}};

std::string pointName(int stage) {
    return "關卡 " + std::to_string(stage) + " 的續玩點";
}

// Steps are mixed in path order, so the same steps in another order give another value. An entry
// id is hashed as decimal text: step ("A", 12) mixes "A" and then "12".
std::int64_t checksumOf(const std::vector<ResumePoint::Step>& path) {
    RowHash hash;
    for (const ResumePoint::Step& step : path)
        hash.mix({step.conversation, std::to_string(step.entry)});
    return hash.value();
}

std::string describe(const ResumePoint::Step& step) {
    return "'" + step.conversation + "' 節點 " + std::to_string(step.entry);
}

}  // namespace

// When the migration fails, ready_ stays false: save() and remove() return false, exists() finds
// nothing and load() gives nullopt.
ResumePoints::ResumePoints(engine::Database& database) : database_(database) {
    ready_ = database_.migrate(kModule, kSchema);
}

bool ResumePoints::save(int stage, const ResumePoint& point, const DialogueState& state) {
    if (!ready_ || point.path.empty()) {
        engine::Log::error(
            "無法寫入" + pointName(stage) +
            (ready_ ? ": it has no entry" : ": the resume tables are not available"));
        return false;
    }
    // The state is written before the path, so a refused state returns here with the path tables
    // untouched. Stage 3 uses slot 1003.
    SaveSlots slots(database_);
    if (!slots.save(kFirstSlot + stage, state))
        return false;
    const bool saved = database_.transaction([&] {
        // The old steps have to go first: the inserts below start again at position 0 and would
        // collide with the key (stage, position).
        engine::Statement clear =
            database_.prepare("DELETE FROM dialogue_resume_step WHERE stage = ?1");
        engine::Statement header = database_.prepare(
            "INSERT OR REPLACE INTO dialogue_resume (stage, format, step_count, checksum) "
            "VALUES (?1, ?2, ?3, ?4)");
        engine::Statement insert = database_.prepare(
            "INSERT INTO dialogue_resume_step (stage, position, conversation, entry) "
            "VALUES (?1, ?2, ?3, ?4)");
        bool ok =
            clear.bind(1, stage).run() && header.bind(1, stage)
                                              .bind(2, kFormatVersion)
                                              .bind(3, static_cast<std::int64_t>(point.path.size()))
                                              .bind(4, checksumOf(point.path))
                                              .run();
        for (std::size_t i = 0; ok && i < point.path.size(); ++i) {
            ok = insert.bind(1, stage)
                     .bind(2, static_cast<std::int64_t>(i))
                     .bind(3, point.path[i].conversation)
                     .bind(4, point.path[i].entry)
                     .run();
            // SQLite takes no new bindings on a statement that was stepped and not reset, so this
            // must come before the next round.
            insert.reset();
        }
        return ok;
    });
    if (!saved)
        engine::Log::error("無法寫入" + pointName(stage) + "，原本的續玩點不變");
    return saved;
}

bool ResumePoints::exists(int stage) const {
    if (!ready_)
        return false;
    // Looks for the header row alone. Steps and state are not checked, so load() can still return
    // nullopt after a true here.
    engine::Statement header = database_.prepare("SELECT 1 FROM dialogue_resume WHERE stage = ?1");
    return header.bind(1, stage).step() == engine::Statement::Step::Row;
}

// Expects ready_ to be true, which load() checks. A stage without a header is the normal "no
// point" case and is not logged; every other failure goes through refuse().
std::optional<ResumePoint> ResumePoints::readPath(int stage) {
    engine::Statement header = database_.prepare(
        "SELECT format, step_count, checksum FROM dialogue_resume WHERE stage = ?1");
    const engine::Statement::Step found = header.bind(1, stage).step();
    if (found == engine::Statement::Step::Done)
        return std::nullopt;
    auto refuse = [&](const std::string& why) -> std::optional<ResumePoint> {
        engine::Log::error(pointName(stage) + " 損壞，略過不用: " + why);
        // Ends the read on the header row before remove() deletes that row.
        header.reset();
        remove(stage);
        return std::nullopt;
    };
    if (found != engine::Statement::Step::Row)
        return refuse("its header cannot be read");
    const std::int64_t format = header.columnInt(0);
    const std::int64_t count = header.columnInt(1);
    const std::int64_t checksum = header.columnInt(2);
    header.reset();
    if (format != kFormatVersion)
        return refuse("format " + std::to_string(format) + " is not one this game knows");
    // The order matters twice: the checksum depends on it, and the last step is taken as the place
    // where the stage was left.
    engine::Statement steps = database_.prepare(
        "SELECT conversation, entry FROM dialogue_resume_step WHERE stage = ?1 ORDER BY position");
    steps.bind(1, stage);
    ResumePoint point;
    engine::Statement::Step step;
    while ((step = steps.step()) == engine::Statement::Step::Row)
        point.path.push_back({steps.columnText(0), static_cast<int>(steps.columnInt(1))});
    steps.reset();
    if (step == engine::Statement::Step::Failed)
        return refuse("its steps cannot be read");
    // save() never writes an empty path, so a header without steps counts as damage even if its
    // step_count is 0.
    if (point.path.empty() || static_cast<std::int64_t>(point.path.size()) != count ||
        checksumOf(point.path) != checksum)
        return refuse("its steps do not match its checksum");
    return point;
}

std::optional<ResumePoint> ResumePoints::load(int stage, DialogueState& state) {
    if (!ready_)
        return std::nullopt;
    std::optional<ResumePoint> point = readPath(stage);
    if (!point)
        return std::nullopt;
    SaveSlots slots(database_);
    // Empty counts as a failure here as well as Damaged, because a path without its state cannot
    // be resumed. SaveSlots::load() leaves `state` alone in both cases.
    if (slots.load(kFirstSlot + stage, state) != SaveSlots::LoadResult::Loaded) {
        engine::Log::error(pointName(stage) + " 沒有可用的對話狀態，略過不用");
        remove(stage);
        return std::nullopt;
    }
    return point;
}

bool ResumePoints::remove(int stage) {
    if (!ready_)
        return false;
    SaveSlots slots(database_);
    // A slot that does not exist counts as gone. If its removal fails, the path is still deleted
    // below, so the stage has no point any more, but the result is false.
    const bool stateGone = !slots.exists(kFirstSlot + stage) || slots.remove(kFirstSlot + stage);
    const bool removed = database_.transaction([&] {
        engine::Statement steps =
            database_.prepare("DELETE FROM dialogue_resume_step WHERE stage = ?1");
        engine::Statement header =
            database_.prepare("DELETE FROM dialogue_resume WHERE stage = ?1");
        return steps.bind(1, stage).run() && header.bind(1, stage).run();
    });
    if (!removed) {
        engine::Log::error("無法刪除" + pointName(stage));
        return false;
    }
    return stateGone;
}

const DialogueEntry* ResumePoints::entryToResume(const DialogueDatabase& database,
                                                 const ResumePoint& point) {
    // Walks from newest to oldest. With steps 5, 8, 12 and entry 12 deleted from the content,
    // entry 8 is returned and the fallback logged. A conversation no longer found by its title is
    // passed over in the same way.
    for (auto step = point.path.rbegin(); step != point.path.rend(); ++step) {
        const Conversation* conversation = database.conversationByTitle(step->conversation);
        const DialogueEntry* entry = conversation ? conversation->entry(step->entry) : nullptr;
        if (!entry)
            continue;
        if (step != point.path.rbegin())
            engine::Log::warning("續玩點 " + describe(point.path.back()) + " 已不存在，改從 " +
                                 describe(*step) + " 繼續");
        return entry;
    }
    // back() needs a path with at least one step; an empty path returns null without a message.
    if (!point.path.empty())
        engine::Log::warning("續玩點 " + describe(point.path.back()) +
                             " 與之前的節點都已不存在，從頭開始");
    return nullptr;
}

}  // namespace dialogue
