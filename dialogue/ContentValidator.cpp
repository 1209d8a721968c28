#include "dialogue/ContentValidator.h"

#include "dialogue/DatabaseLoader.h"
#include "dialogue/ScriptEngine.h"
#include "dialogue/Sequencer.h"
#include "engine/layout/LayoutValidation.h"
#include "engine/resources/Resources.h"

namespace dialogue {
namespace {

namespace fs = std::filesystem;

std::string at(const std::string& file, int line) {
    return file + ":" + std::to_string(line) + ": ";
}

void checkEntry(const Conversation& c, const DialogueEntry& e, std::vector<std::string>& out) {
    const std::string entry = "conversation '" + c.title + "' entry " + std::to_string(e.id);
    if (std::string m = ScriptEngine::checkCondition(e.conditions); !m.empty())
        out.push_back(at(e.file, e.conditionsLine) + entry + " conditions: " + m);
    if (std::string m = ScriptEngine::checkScript(e.script); !m.empty())
        out.push_back(at(e.file, e.scriptLine) + entry + " script: " + m);
    for (const std::string& m : Sequencer::check(e.sequence))
        out.push_back(at(e.file, e.sequenceLine) + entry + " sequence: " + m);
}

}  // namespace

std::vector<std::string> validateContent(const fs::path& contentDir) {
    std::vector<std::string> problems = validateConversations(contentDir);
    for (std::string& p : engine::validateAllLayouts(contentDir))
        problems.push_back(std::move(p));
    return problems;
}

std::vector<std::string> validateConversations(const fs::path& contentDir) {
    std::vector<std::string> problems;
    const fs::path folder = contentDir / "conversations";
    std::error_code ec;
    if (!fs::exists(folder, ec))
        return problems;
    const DialogueDatabase db = loadDatabase(folder, problems);
    const engine::Resources resources(contentDir);
    for (const Actor& actor : db.actors) {
        if (!actor.portrait.empty() && !resources.findPicture(actor.portrait))
            problems.push_back(at(actor.file, actor.line) + "actor '" + actor.name +
                               "': no picture '" + actor.portrait + "' (art/" + actor.portrait +
                               ".svg or .png)");
    }
    for (const Conversation& c : db.conversations) {
        for (const DialogueEntry& e : c.entries)
            checkEntry(c, e, problems);
    }
    return problems;
}

}  // namespace dialogue
