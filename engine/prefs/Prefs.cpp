/*
 * Keeps one pointer to the store in use and builds an in-memory store on first need while that
 * pointer is null.
 */
#include "engine/prefs/Prefs.h"

#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {

PrefsStore* chosen = nullptr;

PrefsStore& inMemoryStore() {
    // Statics are destroyed in reverse order, so the store goes before its database.
    static std::unique_ptr<Database> database = [] {
        Log::warning("preferences: no store was set; using one in memory, nothing is kept");
        return Database::inMemory();
    }();
    static PrefsStore store(*database);
    return store;
}

}  // namespace

void Prefs::use(PrefsStore* store) {
    chosen = store;
}

PrefsStore& Prefs::current() {
    return chosen ? *chosen : inMemoryStore();
}

void Prefs::release(const PrefsStore* store) {
    if (chosen == store)
        chosen = nullptr;
}

}  // namespace engine
