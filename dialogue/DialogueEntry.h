#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dialogue {

// Where a link leads: an entry of the same conversation or of another one. The loader
// resolves the written conversation title to its id.
struct Link {
    int conversationId = 0;
    int entryId = 0;
};

// One node of a conversation: a line (when it has text), a player response (when its
// speaker is the player) or a silent step that only runs its script and passes on.
struct DialogueEntry {
    int id = 0;  // stable, written by the writer; unique within its conversation
    int conversationId = 0;
    int speakerId = 0;
    int listenerId = 0;
    std::string text;
    std::string menuText;    // the response button's label; the text when empty
    std::string conditions;  // a script expression; empty means always
    std::string script;      // run when the entry is reached
    std::string sequence;    // sequencer commands played with the line
    std::vector<std::pair<std::string, std::string>> fields;  // custom fields ("Icon")
    std::vector<Link> links;
    std::string file;
    int line = 0;
    int conditionsLine = 0;
    int scriptLine = 0;
    int sequenceLine = 0;

    // The value of a custom field; null when the entry has none of that name.
    const std::string* field(std::string_view name) const;
};

}  // namespace dialogue
