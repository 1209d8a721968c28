/*
 * Reads every entry's sequence for SetActive commands and reports each screen that has no node
 * with the name in the first argument. The second argument is not looked at, so switching on and
 * off are checked alike.
 */
#include "game/validate/SequenceTargets.h"

#include "dialogue/SequenceCommand.h"
#include "game/validate/EntryPlace.h"
#include "game/validate/StageScreens.h"

namespace game {

void checkSequenceTargets(const dialogue::DialogueDatabase& db,
                          const std::vector<const engine::ScannedLayout*>& screens,
                          std::vector<std::string>& out) {
    for (const dialogue::Conversation& c : db.conversations) {
        for (const dialogue::DialogueEntry& e : c.entries) {
            for (const dialogue::SequenceCommand& command :
                 dialogue::parseSequence(e.sequence).commands) {
                // The name is read from args[0] below, so a command without arguments has to be
                // passed over first.
                if (command.name != "SetActive" || command.args.empty())
                    continue;
                for (const engine::ScannedLayout* screen : screens) {
                    if (!hasNodeNamed(*screen, command.args[0]))
                        out.push_back(entryPlace(c, e, e.sequenceLine, "sequence") + "SetActive(" +
                                      command.args[0] + "): screen " + screen->name +
                                      " has no node '" + command.args[0] + "'");
                }
            }
        }
    }
}

}  // namespace game
