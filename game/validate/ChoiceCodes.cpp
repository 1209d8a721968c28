/*
 * Finds the choice calls in the entry scripts of one database and checks their two arguments
 * without running any script. The script is reduced to calls with literal arguments, each choice
 * call is tested for its argument count, then its code and its coins are judged independently, so
 * one call can yield two messages. Codes are remembered for the length of one run, across all
 * conversations of the database.
 */
#include "game/validate/ChoiceCodes.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "game/validate/EntryPlace.h"
#include "game/validate/ScriptNames.h"

namespace game {
namespace {

// The game offers the choice function under both names.
bool isChoiceFunction(const std::string& name) {
    return name == "saveSelectionState" || name == "SelectionController_saveSelectionState";
}

// Judged on the text, so no conversion can overflow: "2" and "007" pass, while "0", "00" and "1.5"
// fail. The cast matters because isdigit is undefined for negative char values.
bool isPositiveWholeNumber(const ScriptLiteral& coins) {
    const std::string& t = coins.text;
    return coins.kind == ScriptLiteral::Kind::Number && !t.empty() &&
           std::all_of(t.begin(), t.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
           std::any_of(t.begin(), t.end(), [](char c) { return c != '0'; });
}

}  // namespace

void checkChoiceCodes(const dialogue::DialogueDatabase& db, std::vector<std::string>& out) {
    std::map<std::string, std::string> firstUse;
    for (const dialogue::Conversation& c : db.conversations) {
        for (const dialogue::DialogueEntry& e : c.entries) {
            for (const ScriptCall& call : scriptNames(e.script).callsWithArgs) {
                if (!isChoiceFunction(call.name))
                    continue;
                const std::string where = entryPlace(c, e, e.scriptLine, "script");
                const std::string shown = call.name + "(...): ";
                // Both arguments are indexed below, so a wrong count ends the check of this call.
                if (call.args.size() != 2) {
                    out.push_back(where + shown + "takes a choice code and the coins it pays");
                    continue;
                }
                const ScriptLiteral& code = call.args[0];
                // A code that is not a literal never enters firstUse. A repeated one keeps its
                // first place there, so a third use also points back to the first; the place is
                // cut before its first ": ".
                if (code.kind != ScriptLiteral::Kind::Text || code.text.empty())
                    out.push_back(where + shown + "the choice code must be a literal text, so " +
                                  "that it can be told apart from the others");
                else if (auto [it, fresh] = firstUse.emplace(code.text, where); !fresh)
                    out.push_back(where + shown + "choice code '" + code.text +
                                  "' is already used at " +
                                  it->second.substr(0, it->second.find(": ")) +
                                  "; each choice of a stage has a code of its own");
                if (!isPositiveWholeNumber(call.args[1]))
                    out.push_back(where + shown + "the coins must be a whole number above zero, " +
                                  "not '" + call.args[1].text + "'");
            }
        }
    }
}

}  // namespace game
