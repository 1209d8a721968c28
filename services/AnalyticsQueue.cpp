/*
 * Stores analytics events in two SQLite tables until the collector has them. A recorded event
 * starts with a NULL batch_id; sealing stamps a group of such rows with a fresh id, and
 * nextBatch() hands out that same group until acknowledge() deletes it or park() marks it refused.
 * The steps that touch both tables run in one transaction, so events and their batch row change
 * together. When the migration in the constructor fails, ready_ stays false and the queue's calls
 * answer false, empty or 0. readQueueSnapshot() shares the row readers but works on a bare
 * connection and migrates nothing.
 */
#include "services/AnalyticsQueue.h"

#include <array>
#include <cstdio>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "services/RandomId.h"

namespace services {
namespace {

// sealed_seq carries the order of sealing, because batch ids are random text and a WITHOUT ROWID
// table has no rowid to sort by. AUTOINCREMENT keeps the ids of deleted events from being used
// again, so ORDER BY id stays the order of recording even after the table has been emptied.
constexpr std::string_view kVersion1 =
    "CREATE TABLE analytics_batches ("
    "  batch_id   TEXT PRIMARY KEY NOT NULL,"
    "  sealed_seq INTEGER NOT NULL,"
    "  attempts   INTEGER NOT NULL DEFAULT 0"
    ") WITHOUT ROWID;"
    "CREATE TABLE analytics_events ("
    "  id          INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  event_id    TEXT NOT NULL UNIQUE,"
    "  kind        TEXT NOT NULL,"
    "  status      TEXT NOT NULL DEFAULT '',"
    "  name        TEXT NOT NULL,"
    "  session     TEXT NOT NULL,"
    "  recorded_at INTEGER NOT NULL,"
    "  batch_id    TEXT REFERENCES analytics_batches (batch_id)"
    ");"
    "CREATE INDEX analytics_events_batch ON analytics_events (batch_id);";

// A batch refused for good keeps its events and the status of the refusal.
constexpr std::string_view kVersion2 =
    "ALTER TABLE analytics_batches ADD COLUMN refused_status INTEGER;";

// Sizes the list of migration steps in the constructor and is the newest layout
// readQueueSnapshot() accepts. Raise it together with adding a step: a higher number alone would
// leave an empty step at the end of the array.
constexpr int kNewestVersion = 2;

// readEvent() reads these by position, 0 to 7, so the two must change together. coalesce turns the
// NULL of a waiting event into the empty batchId that QueuedEvent uses for it.
constexpr std::string_view kEventColumns =
    "id, event_id, kind, status, name, session, recorded_at, coalesce(batch_id, '')";

QueuedEvent readEvent(const engine::Statement& row) {
    QueuedEvent event;
    event.id = row.columnInt(0);
    event.eventId = row.columnText(1);
    event.kind = row.columnText(2);
    event.status = row.columnText(3);
    event.name = row.columnText(4);
    event.session = row.columnText(5);
    event.recordedAt = row.columnInt(6);
    event.batchId = row.columnText(7);
    return event;
}

// No matching rows give an empty vector, which sealedBatch() and sealBatch() take as a batch with
// nothing to send.
std::vector<QueuedEvent> readEvents(engine::Statement& query) {
    std::vector<QueuedEvent> events;
    while (query.step() == engine::Statement::Step::Row)
        events.push_back(readEvent(query));
    return events;
}

std::vector<QueuedEvent> allEvents(sqlite3* db) {
    engine::Statement query(
        db, "SELECT " + std::string(kEventColumns) + " FROM analytics_events ORDER BY id");
    return readEvents(query);
}

// Tables of version 1 have no refusals.
std::vector<EventBatch> allBatches(sqlite3* db, int version) {
    // Naming refused_status on version 1 tables would fail to prepare, so that query selects a
    // literal 0 and keeps the same three columns. In version 2 a batch that still goes has NULL
    // there, which also becomes 0.
    engine::Statement query(db, version >= 2 ? "SELECT batch_id, attempts, "
                                               "coalesce(refused_status, 0) "
                                               "FROM analytics_batches ORDER BY sealed_seq"
                                             : "SELECT batch_id, attempts, 0 "
                                               "FROM analytics_batches ORDER BY sealed_seq");
    std::vector<EventBatch> batches;
    while (query.step() == engine::Statement::Step::Row)
        batches.push_back({query.columnText(0),
                           static_cast<int>(query.columnInt(1)),
                           {},
                           static_cast<int>(query.columnInt(2))});
    return batches;
}

// The first error a statement gives, as SQLite words it; empty when it runs through.
std::string firstError(sqlite3* db, const char* sql) {
    // Stays null when the prepare fails, and sqlite3_finalize() accepts null, so both paths share
    // one cleanup.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    std::string problem;
    if (rc == SQLITE_OK) {
        // quick_check answers a single row "ok" for a sound file and rows describing the damage
        // otherwise; the first row that is not "ok" becomes the problem.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW && problem.empty()) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (text && std::string_view(text) != "ok")
                problem = text;
        }
    }
    // The loop may stop on a found problem with rc still SQLITE_ROW, so the text already found
    // must not be overwritten. A failed prepare also ends up here, with its own error code in rc.
    if (problem.empty() && rc != SQLITE_DONE)
        problem = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return problem;
}

// 0 when the file has no analytics tables (or no version table at all).
int analyticsVersion(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(db, "SELECT version FROM schema_version WHERE module = 'analytics'", -1,
                           &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return version;
}

}  // namespace

// ready_ is set only here, so a failed migration turns the queue off for as long as the object
// lives.
AnalyticsQueue::AnalyticsQueue(engine::Database& database) : database_(database) {
    static constexpr std::array<engine::Database::Migration, kNewestVersion> kSteps{
        {{1, kVersion1}, {2, kVersion2}}};
    ready_ = database_.migrate(kModule, kSteps);
    if (!ready_)
        engine::Log::error("分析事件佇列無法建立,這次執行的事件不會保存");
}

// The id and batchId of `event` are ignored: SQLite assigns the id, and batch_id stays NULL, which
// marks the event as waiting. The UNIQUE constraint refuses a second event with the same eventId.
bool AnalyticsQueue::enqueue(const QueuedEvent& event) {
    if (!ready_)
        return false;
    engine::Statement insert = database_.prepare(
        "INSERT INTO analytics_events (event_id, kind, status, name, session, recorded_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    return database_.write([&] {
        return insert.bind(1, event.eventId)
            .bind(2, event.kind)
            .bind(3, event.status)
            .bind(4, event.name)
            .bind(5, event.session)
            .bind(6, event.recordedAt)
            .run();
    });
}

// A sealed batch goes before any new one and is not topped up. If 3 events were sealed and 10 more
// arrive before the retry, the retry still carries those 3 under the same id.
std::optional<EventBatch> AnalyticsQueue::nextBatch(int limit) {
    if (!ready_)
        return std::nullopt;
    if (auto sealed = sealedBatch())
        return sealed;
    return sealBatch(limit);
}

std::optional<EventBatch> AnalyticsQueue::sealedBatch() {
    engine::Statement query = database_.prepare(
        "SELECT batch_id, attempts FROM analytics_batches WHERE refused_status IS NULL "
        "ORDER BY sealed_seq LIMIT 1");
    if (query.step() != engine::Statement::Step::Row)
        return std::nullopt;
    EventBatch batch{query.columnText(0), static_cast<int>(query.columnInt(1)), {}};
    batch.events = eventsOf(batch.batchId);
    if (batch.events.empty()) {
        // A batch left without events carries nothing to send.
        acknowledge(batch.batchId);
        // nextBatch() then goes on to seal waiting events within the same call.
        return std::nullopt;
    }
    return batch;
}

std::optional<EventBatch> AnalyticsQueue::sealBatch(int limit) {
    const std::string batchId = randomId();
    std::vector<QueuedEvent> events;
    const bool committed = database_.transaction([&] {
        // The first batch gets sequence 1, since coalesce replaces the NULL maximum of an empty
        // table. With batches 2 and 3 left, the next gets 4.
        engine::Statement batch = database_.prepare(
            "INSERT INTO analytics_batches (batch_id, sealed_seq) "
            "VALUES (?1, (SELECT coalesce(max(sealed_seq), 0) + 1 FROM analytics_batches))");
        // Takes the oldest waiting events first: with ids 4, 5 and 6 waiting and a limit of 2, it
        // claims 4 and 5.
        engine::Statement claim = database_.prepare(
            "UPDATE analytics_events SET batch_id = ?1 WHERE id IN "
            "(SELECT id FROM analytics_events WHERE batch_id IS NULL ORDER BY id LIMIT ?2)");
        batch.bind(1, batchId);
        claim.bind(1, batchId).bind(2, static_cast<std::int64_t>(limit));
        // The batch row goes in before the events that reference it.
        if (!batch.run() || !claim.run())
            return false;
        // Nothing waiting: the empty batch is rolled back.
        events = eventsOf(batchId);
        return !events.empty();
    });
    // events may be filled even when the transaction did not commit, so the result depends on the
    // commit alone.
    if (!committed)
        return std::nullopt;
    return EventBatch{batchId, 0, std::move(events)};
}

std::vector<QueuedEvent> AnalyticsQueue::eventsOf(const std::string& batchId) const {
    engine::Statement query = database_.prepare("SELECT " + std::string(kEventColumns) +
                                                " FROM analytics_events WHERE batch_id = ?1"
                                                " ORDER BY id");
    query.bind(1, batchId);
    return readEvents(query);
}

// Deletes the events before the batch row they reference. If the transaction fails, the batch
// stays sealed and nextBatch() hands it out again.
bool AnalyticsQueue::acknowledge(const std::string& batchId) {
    if (!ready_)
        return false;
    return database_.transaction([&] {
        engine::Statement events =
            database_.prepare("DELETE FROM analytics_events WHERE batch_id = ?1");
        engine::Statement batch =
            database_.prepare("DELETE FROM analytics_batches WHERE batch_id = ?1");
        events.bind(1, batchId);
        batch.bind(1, batchId);
        return events.run() && batch.run();
    });
}

// Only counts the attempt; the batch keeps its place and is the next one handed out. The count is
// stored, so it outlives a run of the game.
bool AnalyticsQueue::recordFailure(const std::string& batchId) {
    if (!ready_)
        return false;
    engine::Statement update = database_.prepare(
        "UPDATE analytics_batches SET attempts = attempts + 1 WHERE batch_id = ?1");
    return database_.write([&] { return update.bind(1, batchId).run(); });
}

// A refused_status that is not NULL takes the batch out of sealedBatch()'s query. `status` must
// not be 0, which batches() reports as still going; the uploader keeps to this because it retries
// status 0.
bool AnalyticsQueue::park(const std::string& batchId, int status) {
    if (!ready_)
        return false;
    engine::Statement update = database_.prepare(
        "UPDATE analytics_batches SET refused_status = ?2, attempts = attempts + 1 "
        "WHERE batch_id = ?1");
    return database_.write(
        [&] { return update.bind(1, batchId).bind(2, static_cast<std::int64_t>(status)).run(); });
}

std::vector<QueuedEvent> AnalyticsQueue::events() const {
    return ready_ ? allEvents(database_.handle()) : std::vector<QueuedEvent>{};
}

std::vector<EventBatch> AnalyticsQueue::batches() const {
    return ready_ ? allBatches(database_.handle(), database_.schemaVersion(kModule))
                  : std::vector<EventBatch>{};
}

// Has to read older layouts as they are, since it never migrates. `problem` is empty on success.
bool readQueueSnapshot(sqlite3* db, QueueSnapshot& snapshot, std::string& problem) {
    // A damaged file fails here with SQLite's reason, before anything is read from it.
    problem = firstError(db, "PRAGMA quick_check");
    if (!problem.empty())
        return false;
    const int version = analyticsVersion(db);
    if (version == 0)
        return true;  // the game never recorded an event in this file
    // A newer layout may have changed the columns read below, so it is refused instead of guessed
    // at.
    if (version > kNewestVersion) {
        problem =
            "the analytics tables are of a newer game (version " + std::to_string(version) + ")";
        return false;
    }
    snapshot.events = allEvents(db);
    snapshot.batches = allBatches(db, version);
    return true;
}

std::int64_t AnalyticsQueue::size() const {
    if (!ready_)
        return 0;
    engine::Statement query = database_.prepare("SELECT count(*) FROM analytics_events");
    return query.step() == engine::Statement::Step::Row ? query.columnInt(0) : 0;
}

}  // namespace services
