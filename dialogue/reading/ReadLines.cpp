/*
 * Keeps each read mark as an integer preference, where only the value 1 means read and a missing
 * one counts as 0.
 */
#include "dialogue/reading/ReadLines.h"

#include "engine/prefs/Prefs.h"

namespace dialogue {

std::string ReadLines::keyFor(std::string_view conversation, int entryId) {
    return "READ:" + std::string(conversation) + "#" + std::to_string(entryId);
}

bool ReadLines::isRead(std::string_view conversation, int entryId) {
    return engine::Prefs::current().getInt(keyFor(conversation, entryId), 0) == 1;
}

void ReadLines::markRead(std::string_view conversation, int entryId) {
    const std::string key = keyFor(conversation, entryId);
    engine::PrefsStore& prefs = engine::Prefs::current();
    // Looks first, so a line read again causes no second write.
    if (prefs.getInt(key, 0) != 1)
        prefs.setInt(key, 1);
}

}  // namespace dialogue
