/*
 * Checks that the DoNote() calls in a stage's conversation scripts and the note sets on its screen
 * match each other. Each entry's script is turned into lists of calls and variable writes by
 * scriptNames(), and chosenSet() pairs a call with the last NoteNumber write before it. A call
 * with an unclear, unknown or empty set adds a problem, and any other call marks its set in
 * `asked`. Once the conversations are read, the sets that hold questions but stayed unmarked are
 * reported too.
 */
#include "game/validate/QuizPoints.h"

#include <array>

#include "game/validate/EntryPlace.h"
#include "game/validate/ScriptNames.h"

namespace game {
namespace {

constexpr const char* kQuizFunction = "DoNote";
constexpr const char* kNoteSetVariable = "NoteNumber";
constexpr std::array<const char*, 2> kSetNames{"first note set (QuestionRoot)",
                                               "second note set (QuestionRoot1)"};

// The note set chosen before the call at `at`: 0 or 1, -1 when none is chosen by a literal,
// or the value as written when it is some other number.
int chosenSet(const ScriptNames& names, std::size_t at, std::string& written) {
    // The writes come in written order, so each later one before the call replaces both the result
    // and `written`. A write of 0, then of 1, then the call gives 1; a write of 0, then of a
    // variable, gives -1, because the last choice cannot be read from the text. Any other number
    // gives -2 and stays in `written` for the message.
    int chosen = -1;
    for (const VariableWrite& w : names.variableWrites) {
        if (w.at > at || w.name != kNoteSetVariable)
            continue;
        written = w.value.text;
        chosen = w.value.kind != ScriptLiteral::Kind::Number ? -1
                 : w.value.text == "0"                       ? 0
                 : w.value.text == "1"                       ? 1
                                                             : -2;
    }
    return chosen;
}

}  // namespace

void checkQuizPoints(const StageScreen& screen, const dialogue::DialogueDatabase& db,
                     std::vector<std::string>& out) {
    std::array<bool, 2> asked{false, false};
    for (const dialogue::Conversation& c : db.conversations) {
        for (const dialogue::DialogueEntry& e : c.entries) {
            const ScriptNames names = scriptNames(e.script);
            for (const ScriptCall& call : names.callsWithArgs) {
                if (call.name != kQuizFunction)
                    continue;
                const std::string where = entryPlace(c, e, e.scriptLine, "script");
                std::string written;
                const int set = chosenSet(names, call.at, written);
                if (set == -1) {
                    out.push_back(where +
                                  "DoNote() without Variable[\"NoteNumber\"] = 0 or 1 "
                                  "before it in the same script: which note set it "
                                  "asks cannot be told");
                } else if (set == -2) {
                    out.push_back(where + "DoNote() after Variable[\"NoteNumber\"] = " + written +
                                  ": the notebook has note sets 0 and 1 only");
                } else if (screen.noteSets[static_cast<std::size_t>(set)].empty()) {
                    out.push_back(where + "DoNote() after Variable[\"NoteNumber\"] = " + written +
                                  " asks the " + kSetNames[static_cast<std::size_t>(set)] +
                                  ", but " + screen.file() + " puts no questions in it");
                } else {
                    asked[static_cast<std::size_t>(set)] = true;
                }
            }
        }
    }
    // This has to wait until every conversation is read, since any of them may ask the set. A set
    // without questions need not be asked.
    for (std::size_t set = 0; set < asked.size(); ++set) {
        if (!asked[set] && !screen.noteSets[set].empty())
            out.push_back(screen.noteSets[set].front().where + ": the " + kSetNames[set] +
                          " of stage " + screen.label() +
                          " is never asked: no conversation of its set calls DoNote() after "
                          "Variable[\"NoteNumber\"] = " +
                          std::to_string(set));
    }
}

}  // namespace game
