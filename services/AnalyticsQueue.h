#pragma once

#include <array>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/Database.h"

struct sqlite3;

namespace services {

struct QueuedEvent {
    std::int64_t id = 0;  // order of recording
    std::string eventId;  // unique, sent along so the collector can tell events apart
    std::string kind;     // progression, design, standard
    std::string status;   // start or complete for progression events, else empty
    std::string name;
    std::string session;          // one per run of the game
    std::int64_t recordedAt = 0;  // milliseconds since 1970 (UTC)
    std::string batchId;          // empty while waiting for a batch
};

struct EventBatch {
    std::string batchId;
    int attempts = 0;  // failed uploads so far
    std::vector<QueuedEvent> events;
    int refusedWith = 0;  // the HTTP status that refused it for good (parked); 0: it still goes
};

// The queue of a database as it stands, read without changing anything (no tables are made,
// nothing is migrated), for `casebook events` on a file the game may hold.
struct QueueSnapshot {
    std::vector<QueuedEvent> events;
    std::vector<EventBatch> batches;  // sealed and parked, oldest first, without their events
};
// False, with the reason, when the tables cannot be read.
bool readQueueSnapshot(sqlite3* db, QueueSnapshot& snapshot, std::string& problem);

// The durable queue of analytics events, in the game's database (tables analytics_events and
// analytics_batches). Each event is committed before enqueue() returns, so a crash loses
// nothing recorded. An upload takes a sealed batch: a batch id is given to a set of events
// in one transaction, the same batch (id and events) is sent again until the collector
// acknowledges it, and only then are its events deleted. A crash between the collector's
// answer and the deletion resends the batch under the same id, which the collector counts
// once. A batch the collector refused for good is parked: its events stay in the database
// (for support to look at), it is never sent again, and the batches after it go on.
class AnalyticsQueue {
  public:
    // Its tables in the game's database, under the module name its migrations record.
    static constexpr std::string_view kModule = "analytics";
    static constexpr std::array<std::string_view, 2> kTables{"analytics_batches",
                                                             "analytics_events"};

    explicit AnalyticsQueue(engine::Database& database);

    // False when the tables could not be made (logged); every call then fails softly.
    bool ready() const { return ready_; }

    bool enqueue(const QueuedEvent& event);
    // The oldest sealed batch, or a newly sealed one of up to `limit` waiting events; empty
    // when nothing waits.
    std::optional<EventBatch> nextBatch(int limit);
    // The collector has the batch: its events leave the queue.
    bool acknowledge(const std::string& batchId);
    bool recordFailure(const std::string& batchId);
    // The collector refused the batch with `status`, which no retry changes.
    bool park(const std::string& batchId, int status);

    std::vector<QueuedEvent> events() const;
    std::vector<EventBatch> batches() const;  // sealed and parked, without their events
    std::int64_t size() const;                // every event kept, parked ones included

  private:
    std::optional<EventBatch> sealedBatch();
    std::optional<EventBatch> sealBatch(int limit);
    std::vector<QueuedEvent> eventsOf(const std::string& batchId) const;

    engine::Database& database_;
    bool ready_ = false;
};

}  // namespace services
