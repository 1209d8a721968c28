/*
 * Walks the entries of all given conversation sets, parses each sequence and tests its background
 * commands in two steps: first the argument count, then the picture behind the name. The sets are
 * loaded afresh here and their loading messages dropped. Findings are returned in the order met,
 * and an entry that two sets load is reported once for each, since nothing here removes repeats.
 */
#include "game/validate/Backgrounds.h"

#include <map>

#include "dialogue/SequenceCommand.h"
#include "game/play/StageBackdrop.h"
#include "game/validate/EntryPlace.h"

namespace game {

std::vector<std::string> checkBackgrounds(const std::vector<dialogue::NamedConversationSet>& sets,
                                          const engine::Resources& resources,
                                          const engine::PictureDecoder* decoder) {
    std::vector<std::string> out;
    std::map<std::string, std::string> problems;  // each picture is decoded once
    for (const dialogue::NamedConversationSet& named : sets) {
        std::vector<std::string> ignored;  // loading problems are the dialogue check's
        const dialogue::DialogueDatabase db = dialogue::loadConversationSet(named.set, ignored);
        for (const dialogue::Conversation& c : db.conversations) {
            for (const dialogue::DialogueEntry& e : c.entries) {
                for (const dialogue::SequenceCommand& command :
                     dialogue::parseSequence(e.sequence).commands) {
                    if (command.name != StageBackdrop::kCommand)
                        continue;
                    const std::string where = entryPlace(c, e, e.sequenceLine, "sequence");
                    // Any other count has to leave the loop body here, because args[0] is read
                    // below.
                    if (command.args.size() != 1) {
                        out.push_back(where +
                                      "Background takes 1 argument, the background's "
                                      "name, not " +
                                      std::to_string(command.args.size()));
                        continue;
                    }
                    const std::string& name = command.args[0];
                    // emplace leaves an existing entry alone, so fresh is true just at the first
                    // use of a name. If three entries name one place, its picture is examined once
                    // and the stored text, empty when nothing is wrong, answers for all three.
                    auto [known, fresh] = problems.emplace(name, std::string());
                    if (fresh)
                        known->second = engine::pictureProblem(resources, decoder,
                                                               StageBackdrop::pictureOf(name));
                    const std::string& problem = known->second;
                    if (!problem.empty())
                        out.push_back(where + "Background(" + name + "): " + problem);
                }
            }
        }
    }
    return out;
}

}  // namespace game
