/*
 * Treats the conversations of one stage as a graph, with entries as nodes and links as edges, and
 * looks for places where a player would get stuck or never arrive. A forward walk inside each
 * conversation finds unreached entries; a backward walk over the whole set, from the entries
 * without links, finds loops. The flow check is one pass of a short-lived object that collects the
 * entries without links first, because the loop search starts from them.
 */
#include "game/validate/ConversationFlow.h"

#include <algorithm>
#include <map>
#include <set>

#include "dialogue/SequenceCommand.h"
#include "game/validate/EntryPlace.h"
#include "game/validate/ScriptNames.h"

namespace game {
namespace {

using EntryKey = std::pair<int, int>;  // conversation id, entry id

// The name and the trigger must belong to the same node; when several nodes share the name, one
// with a trigger is enough.
bool hasTrigger(const engine::ScannedLayout& layout, const std::string& node) {
    bool found = false;
    layout.forEachNode([&](const engine::ScannedNode& n) {
        found = found || (n.name == node &&
                          std::any_of(n.components.begin(), n.components.end(),
                                      [](const auto& c) { return c.type == "DialogueTrigger"; }));
    });
    return found;
}

// Holds references only, so the screen, the database and the message list must outlive it. The
// layout pointer of the screen is dereferenced and must not be null.
class Flow {
  public:
    Flow(const StageScreen& screen, const dialogue::DialogueDatabase& db,
         std::vector<std::string>& out)
        : screen_(screen), db_(db), out_(out) {}

    void run() {
        // This call also reports the triggers whose title is not in the set, so those messages
        // come first.
        std::set<int> played = startedConversations();
        for (const dialogue::Conversation& c : db_.conversations) {
            for (const dialogue::DialogueEntry& e : c.entries) {
                for (const dialogue::Link& link : e.links) {
                    // A link within a conversation does not prove that anything starts it, so only
                    // links from another conversation count as playing it.
                    if (link.conversationId != c.id)
                        played.insert(link.conversationId);
                }
            }
        }
        std::set<EntryKey> ending;
        for (const dialogue::Conversation& c : db_.conversations) {
            if (!played.count(c.id))
                out_.push_back(c.file + ":" + std::to_string(c.line) + ": conversation '" +
                               c.title + "' is never played: no dialogue trigger of " +
                               screen_.file() + " starts it and no link leads into it");
            reportUnreached(c);
            for (const dialogue::DialogueEntry& e : c.entries) {
                if (!e.links.empty())
                    continue;
                // Dead ends are recorded too. They get their own message below, and the entries
                // leading to them are therefore not reported a second time as a loop.
                ending.insert({c.id, e.id});
                if (!endsTheStage(e))
                    out_.push_back(entryPlace(c, e, e.line, "") +
                                   "a dead end: it has no links and neither opens the reward "
                                   "(SetActive(" +
                                   rewardPanel() +
                                   ", true)), calls DoNote() nor hands over by a dialogue "
                                   "trigger (SendMessage(node, Use))");
            }
        }
        reportLoops(ending);
    }

  private:
    std::set<int> startedConversations() {
        std::set<int> started;
        for (const StartedConversation& s : screen_.started) {
            if (const dialogue::Conversation* c = db_.conversationByTitle(s.title))
                started.insert(c->id);
            else
                out_.push_back(s.where + ": a dialogue trigger of stage " + screen_.label() +
                               " starts conversation '" + s.title +
                               "', which no file of its conversation set holds");
        }
        return started;
    }

    std::string rewardPanel() const {
        return screen_.rewardPanel.empty() ? "Panel_Reward" : screen_.rewardPanel;
    }

    // Looks at the entry's script first, then at its sequence. Only the names written there count:
    // a call inside a branch of the script is accepted whether or not that branch would run.
    bool endsTheStage(const dialogue::DialogueEntry& e) const {
        const ScriptNames names = scriptNames(e.script);
        if (std::find(names.calls.begin(), names.calls.end(), "DoNote") != names.calls.end())
            return true;
        for (const auto& [node, op] : names.messages) {
            if (handsOver(node, op))
                return true;
        }
        for (const dialogue::SequenceCommand& command :
             dialogue::parseSequence(e.sequence).commands) {
            const auto& a = command.args;
            // Closing the panel, or opening another one, does not end the stage, so the name, the
            // value and the exact count of two arguments are all tested.
            if (command.name == "SetActive" && a.size() == 2 && a[0] == rewardPanel() &&
                (a[1] == "true" || a[1] == "True" || a[1] == "TRUE"))
                return true;
            if (command.name == "SendMessage" && a.size() >= 2 && handsOver(a[0], a[1]))
                return true;
        }
        return false;
    }

    bool handsOver(const std::string& node, const std::string& op) const {
        // DoNote is accepted on whatever node it is sent to, while Use counts only if the screen
        // has a trigger on the node of that name.
        return op == "DoNote" || (op == "Use" && hasTrigger(*screen_.layout, node));
    }

    void reportUnreached(const dialogue::Conversation& c) {
        // The first entry is taken as the start, and front() on an empty list would be undefined.
        if (c.entries.empty())
            return;
        std::set<int> reached{c.entries.front().id};
        std::vector<int> todo{c.entries.front().id};
        while (!todo.empty()) {
            const dialogue::DialogueEntry* e = c.entry(todo.back());
            todo.pop_back();
            // A link may name an entry that does not exist; the lookup is then null and an empty
            // list stands in for its links.
            for (const dialogue::Link& link : e ? e->links : std::vector<dialogue::Link>{}) {
                if (link.conversationId == c.id && reached.insert(link.entryId).second)
                    todo.push_back(link.entryId);
            }
        }
        // Only where an unreached stretch begins: one missing link leaves everything after
        // it unreached, and that is one fault.
        std::set<int> ledToFromUnreached;
        // With links 0 to 1, 2 to 3 and 3 to 4, the walk from 0 reaches 0 and 1. Entries 3 and 4
        // are led to from unreached ones, so only 2 is reported. A link from an entry to itself is
        // left out, or it would hide that entry.
        for (const dialogue::DialogueEntry& e : c.entries) {
            if (reached.count(e.id))
                continue;
            for (const dialogue::Link& link : e.links) {
                if (link.conversationId == c.id && link.entryId != e.id)
                    ledToFromUnreached.insert(link.entryId);
            }
        }
        for (const dialogue::DialogueEntry& e : c.entries) {
            if (!reached.count(e.id) && !ledToFromUnreached.count(e.id))
                out_.push_back(entryPlace(c, e, e.line, "") +
                               "cannot be reached from the start of its conversation (entry " +
                               std::to_string(c.entries.front().id) + ")");
        }
    }

    // Entries from which no path leads to an entry without links are caught in a loop.
    void reportLoops(const std::set<EntryKey>& ending) {
        // The links turned round: for each target, the entries that lead to it. The key holds the
        // conversation id as well, because entry ids are looked up per conversation and links may
        // cross from one to another.
        std::map<EntryKey, std::vector<EntryKey>> ledFrom;
        for (const dialogue::Conversation& c : db_.conversations) {
            for (const dialogue::DialogueEntry& e : c.entries) {
                for (const dialogue::Link& link : e.links)
                    ledFrom[{link.conversationId, link.entryId}].push_back({c.id, e.id});
            }
        }
        // Walks backwards from the endings. If 1 and 2 link to each other and 2 also links to 3,
        // which has no links, then 3 brings in 2 and 2 brings in 1. Without the link to 3, neither
        // is added and both count as caught.
        std::set<EntryKey> leadsOut(ending.begin(), ending.end());
        std::vector<EntryKey> todo(ending.begin(), ending.end());
        while (!todo.empty()) {
            const EntryKey at = todo.back();
            todo.pop_back();
            for (const EntryKey& from : ledFrom[at]) {
                if (leadsOut.insert(from).second)
                    todo.push_back(from);
            }
        }
        // The first entry of each conversation caught in a loop stands for the others.
        for (const dialogue::Conversation& c : db_.conversations) {
            // For caught entries 4, 5 and 6 this gives one message, placed at entry 4, that
            // mentions 2 more.
            const dialogue::DialogueEntry* first = nullptr;
            int others = 0;
            for (const dialogue::DialogueEntry& e : c.entries) {
                if (leadsOut.count({c.id, e.id}))
                    continue;
                if (first)
                    ++others;
                else
                    first = &e;
            }
            if (first)
                out_.push_back(entryPlace(c, *first, first->line, "") +
                               "caught in a loop: no path from it leads to an end of the stage" +
                               (others ? " (nor from " + std::to_string(others) +
                                             " more entries of this conversation)"
                                       : std::string()));
        }
    }

    const StageScreen& screen_;
    const dialogue::DialogueDatabase& db_;
    std::vector<std::string>& out_;
};

}  // namespace

void checkConversationFlow(const StageScreen& screen, const dialogue::DialogueDatabase& db,
                           std::vector<std::string>& out) {
    Flow(screen, db, out).run();
}

}  // namespace game
