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
    // Where each name is used, in the order written; the pictures are decoded together after.
    std::vector<std::pair<std::string, std::string>> uses;
    std::vector<std::string> pictures;
    for (const dialogue::NamedConversationSet& named : sets) {
        // Loading problems are the dialogue check's.
        const dialogue::DialogueDatabase& db = named.database();
        for (const dialogue::Conversation& c : db.conversations) {
            for (const dialogue::DialogueEntry& e : c.entries) {
                for (const dialogue::SequenceCommand& command :
                     dialogue::parseSequence(e.sequence).commands) {
                    if (command.name != StageBackdrop::kCommand)
                        continue;
                    const std::string where = entryPlace(c, e, e.sequenceLine, "sequence");
                    if (command.args.size() != 1) {
                        out.push_back(where +
                                      "Background takes 1 argument, the background's "
                                      "name, not " +
                                      std::to_string(command.args.size()));
                        continue;
                    }
                    uses.emplace_back(where, command.args[0]);
                    pictures.push_back(StageBackdrop::pictureOf(command.args[0]));
                }
            }
        }
    }
    const auto problems = engine::pictureProblems(resources, decoder, pictures);
    for (const auto& [where, name] : uses) {
        const std::string& problem = problems.find(StageBackdrop::pictureOf(name))->second;
        if (!problem.empty())
            out.push_back(where + "Background(" + name + "): " + problem);
    }
    return out;
}

}  // namespace game
