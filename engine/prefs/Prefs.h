#pragma once

#include "engine/prefs/PrefsStore.h"

namespace engine {

// The process-wide preferences store that the game's static helpers write through. The
// program (or a test) owns the store and hands it over with use(); until then, current()
// is an in-memory store, so nothing crashes but nothing is kept (logged once).
class Prefs {
  public:
    // nullptr goes back to the in-memory store.
    static void use(PrefsStore* store);
    static PrefsStore& current();
    // Called by a store that goes away, so current() never returns a destroyed store.
    static void release(const PrefsStore* store);
};

}  // namespace engine
