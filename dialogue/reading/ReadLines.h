#pragma once

#include <string>
#include <string_view>

namespace dialogue {

// Which lines the player has read, in any play: one preference per line, named by the
// conversation's title and the entry's own id (ids are written by the writer and stay when
// other entries are edited, added or removed), so the mark survives restarts and content
// changes elsewhere in the conversation.
class ReadLines {
  public:
    static bool isRead(std::string_view conversation, int entryId);
    static void markRead(std::string_view conversation, int entryId);
    // The preference that holds the mark: READ:<title>#<entry id>.
    static std::string keyFor(std::string_view conversation, int entryId);
};

}  // namespace dialogue
