#include "dialogue/DatabaseLibrary.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace dialogue {
namespace {

// Sets read ahead and not yet asked for that are kept; an older one is let go (its stage was
// not entered after all) and read again if it is.
constexpr std::size_t kMostHeldAhead = 2;

struct Entry {
    std::shared_ptr<const DialogueDatabase> heldAhead;  // read ahead, not yet asked for
    std::weak_ptr<const DialogueDatabase> inUse;        // handed out: lives while a stage does
    std::uint64_t readAt = 0;                           // when it was read ahead
    // A set read ahead on a worker keeps its problems here until the frame thread logs them.
    std::vector<std::string> unlogged;
    bool logged = false;  // its problems reached the log once; a reload does not repeat them

    std::shared_ptr<const DialogueDatabase> loaded() const {
        return heldAhead ? heldAhead : inUse.lock();
    }
};

struct Library {
    std::mutex mutex;  // guards sets; a set itself loads outside it
    std::map<std::string, Entry> sets;
    std::uint64_t readsAhead = 0;
};

Library& library() {
    static Library loaded;
    return loaded;
}

// The set's database, loaded when no stage holds it and none is held ahead. A set loaded
// twice at once keeps the first to finish.
std::shared_ptr<const DialogueDatabase> databaseOf(const ConversationSet& set, Entry*& entry,
                                                   std::unique_lock<std::mutex>& lock) {
    const std::string key = set.key();
    Library& lib = library();
    if (auto it = lib.sets.find(key); it != lib.sets.end()) {
        if (std::shared_ptr<const DialogueDatabase> database = it->second.loaded()) {
            entry = &it->second;
            return database;
        }
    }
    lock.unlock();
    std::vector<std::string> problems;
    auto database = std::make_shared<const DialogueDatabase>(loadConversationSet(set, problems));
    lock.lock();
    entry = &lib.sets[key];
    if (std::shared_ptr<const DialogueDatabase> first = entry->loaded())
        return first;
    if (!entry->logged)
        entry->unlogged = std::move(problems);
    entry->inUse = database;
    return database;
}

// Lets go of the oldest sets read ahead beyond kMostHeldAhead.
void keepFewAhead(Library& lib) {
    std::vector<Entry*> held;
    for (auto& [key, entry] : lib.sets) {
        if (entry.heldAhead)
            held.push_back(&entry);
    }
    if (held.size() <= kMostHeldAhead)
        return;
    std::sort(held.begin(), held.end(),
              [](const Entry* a, const Entry* b) { return a->readAt < b->readAt; });
    for (std::size_t i = 0; i + kMostHeldAhead < held.size(); ++i)
        held[i]->heldAhead.reset();
}

}  // namespace

std::shared_ptr<const DialogueDatabase> sharedDatabase(const ConversationSet& set) {
    std::unique_lock lock(library().mutex);
    Entry* entry = nullptr;
    std::shared_ptr<const DialogueDatabase> database = databaseOf(set, entry, lock);
    // From here the stage holds it: when the player leaves the stage, the set goes.
    entry->heldAhead.reset();
    entry->inUse = database;
    for (const std::string& e : std::exchange(entry->unlogged, {}))
        engine::Log::error("對話資料錯誤: " + e);
    entry->logged = true;
    return database;
}

std::shared_ptr<const DialogueDatabase> sharedDatabase(const std::filesystem::path& folder) {
    return sharedDatabase(ConversationSet{folder, {}});
}

void readDatabaseAhead(const ConversationSet& set) {
    std::unique_lock lock(library().mutex);
    Entry* entry = nullptr;
    std::shared_ptr<const DialogueDatabase> database = databaseOf(set, entry, lock);
    entry->heldAhead = std::move(database);
    entry->readAt = ++library().readsAhead;
    keepFewAhead(library());
}

void forgetSharedDatabases() {
    const std::lock_guard lock(library().mutex);
    library().sets.clear();
}

}  // namespace dialogue
