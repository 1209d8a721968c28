// Runs arbitrary text through the script sandbox, as a condition and as a script, with the
// functions the game offers to conversations registered. Whatever the text does, the run must
// end within the budget (a hang is a finding under the per-input time limit), the process must
// not stop, the store must hold no number a save slot could not keep, and the scripts after it
// must find the sandbox as it was.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dialogue/DatabaseLoader.h"
#include "dialogue/DialogueState.h"
#include "dialogue/ScriptEngine.h"
#include "engine/core/Log.h"

namespace {

std::shared_ptr<const dialogue::DialogueDatabase> database() {
    static const auto db = [] {
        dialogue::DatabaseLoader loader;
        loader.addText(
            R"(actors: [{name: Rookie, player: true}, {name: manager, Display Name: 組長}]
variables: {BestSelect: 0, NoteNumber: 0, Presentation: false, stage1-1: 0}
quests: {note1-1: unassigned, report001: active}
)",
            "fuzz.yaml");
        return std::make_shared<const dialogue::DialogueDatabase>(loader.finish());
    }();
    return db;
}

void registerGameFunctions(dialogue::ScriptEngine& scripts, dialogue::DialogueState& state) {
    scripts.registerTypedFunction(
        "ChangeActorName", [&state](const std::string& actor, const std::string& name) {
            state.setActorField(actor, "Display Name", dialogue::Variant::ofText(name));
        });
    scripts.registerTypedFunction(
        "saveSelectionState", [&state](const std::string& code, int coins) {
            state.setVariable("Selected " + code, dialogue::Variant::ofInt(coins));
        });
    scripts.registerTypedFunction("ChangeSubSpeed", [&state](int character, float speed) {
        state.setVariable("Speed " + std::to_string(character), dialogue::Variant::ofNumber(speed));
    });
    scripts.registerTypedFunction("ShakeScreeen", [] {});
    scripts.registerTypedFunction("ShowAlert", [](const std::string&, double) {});
}

bool finite(const dialogue::Variant& v) {
    return v.kind() != dialogue::Variant::Kind::Number || std::isfinite(v.number());
}

bool storeIsSaveable(const dialogue::DialogueState& state) {
    for (const auto& [name, value] : state.variables()) {
        if (!finite(value))
            return false;
    }
    for (const auto& [actor, fields] : state.actorFields()) {
        for (const auto& [name, value] : fields) {
            if (!finite(value))
                return false;
        }
    }
    return true;
}

constexpr const char* kProbe =
    "Variable['BestSelect'] == 0 and Quest['report001'] == 'active' and "
    "string.rep('a', 2) == 'aa' and ('b'):rep(2) == 'bb' and math.floor(1.5) == 1 and "
    "table.concat({1, 2}) == '12' and type(print) == 'function' and "
    "type(ChangeActorName) == 'function' and Probe == nil";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::setStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    dialogue::DialogueState state(database());
    {
        dialogue::ScriptEngine scripts(state);
        registerGameFunctions(scripts, state);
        scripts.condition(code, "fuzz condition");
        scripts.run(code, "fuzz script");
        // Writes a global of its own so that the probe sees whether it leaked.
        scripts.run("Probe = 1", "fuzz probe");
        state.setVariable("BestSelect", dialogue::Variant::ofInt(0));
        state.setQuestState("report001", dialogue::QuestState::Active);
        if (!scripts.condition(kProbe, "fuzz probe"))
            __builtin_trap();
        if (!scripts.registerTypedFunction("ChangeActorName", [] {}))
            __builtin_trap();
    }  // closing the interpreter runs what the scripts left to collect
    if (!storeIsSaveable(state))
        __builtin_trap();
    engine::Log::clear();
    return 0;
}
