#include "dialogue/DatabaseLibrary.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace dialogue {
namespace {

struct Loaded {
    std::shared_ptr<const DialogueDatabase> database;
    // A set read ahead on a worker keeps its problems here until the frame thread logs them.
    std::vector<std::string> unlogged;
};

struct Library {
    std::mutex mutex;  // guards sets; a set itself loads outside it
    std::map<std::string, Loaded> sets;
};

Library& library() {
    static Library loaded;
    return loaded;
}

Loaded load(const ConversationSet& set) {
    Loaded loaded;
    loaded.database =
        std::make_shared<const DialogueDatabase>(loadConversationSet(set, loaded.unlogged));
    return loaded;
}

// The set's entry, loaded when absent. A set loaded twice at once keeps the first to finish.
Loaded& entryOf(const ConversationSet& set, std::unique_lock<std::mutex>& lock) {
    const std::string key = set.key();
    Library& lib = library();
    if (auto it = lib.sets.find(key); it != lib.sets.end())
        return it->second;
    lock.unlock();
    Loaded loaded = load(set);
    lock.lock();
    return lib.sets.emplace(key, std::move(loaded)).first->second;
}

}  // namespace

std::shared_ptr<const DialogueDatabase> sharedDatabase(const ConversationSet& set) {
    std::unique_lock lock(library().mutex);
    Loaded& entry = entryOf(set, lock);
    for (const std::string& e : std::exchange(entry.unlogged, {}))
        engine::Log::error("對話資料錯誤: " + e);
    return entry.database;
}

std::shared_ptr<const DialogueDatabase> sharedDatabase(const std::filesystem::path& folder) {
    return sharedDatabase(ConversationSet{folder, {}});
}

void readDatabaseAhead(const ConversationSet& set) {
    std::unique_lock lock(library().mutex);
    entryOf(set, lock);
}

void forgetSharedDatabases() {
    const std::lock_guard lock(library().mutex);
    library().sets.clear();
}

}  // namespace dialogue
