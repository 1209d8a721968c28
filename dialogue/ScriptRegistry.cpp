/*
 * Keeps named script functions and sequencer commands, and passes them to every attached pair of
 * interpreter and sequencer. The two maps hold what is registered now, so a pair attached later
 * receives the same set through attach(). Registering and unregistering also go straight to the
 * pairs already in attached_, which holds plain pointers: a pair has to be detached before either
 * object dies.
 */
#include "dialogue/ScriptRegistry.h"

#include <algorithm>

#include "dialogue/ScriptEngine.h"
#include "engine/core/Log.h"

namespace dialogue {

bool ScriptRegistry::registerFunction(const std::string& name, NativeFunction function) {
    // Checked here because with nothing attached the loop below runs zero times and could refuse
    // nothing.
    if (!ScriptEngine::acceptsName(name) || !function) {
        engine::Log::error("無法登記對話腳本函式 '" + name +
                           "': the name is not an identifier or belongs to the sandbox");
        return false;
    }
    for (const auto& [scripts, sequencer] : attached_) {
        if (!scripts->registerFunction(name, function))
            return false;
    }
    // Moved only after the loop, since each interpreter is handed the same function.
    functions_[name] = std::move(function);
    return true;
}

void ScriptRegistry::unregisterFunction(const std::string& name) {
    functions_.erase(name);
    for (const auto& [scripts, sequencer] : attached_)
        scripts->unregisterFunction(name);
}

bool ScriptRegistry::registerCommand(const std::string& name, Sequencer::Command command) {
    if (Sequencer::isBuiltIn(name) || name.empty() || !command) {
        engine::Log::error("無法登記序列指令 '" + name + "': the name is built in or empty");
        return false;
    }
    for (const auto& [scripts, sequencer] : attached_) {
        if (!sequencer->registerCommand(name, command))
            return false;
    }
    commands_[name] = std::move(command);
    return true;
}

void ScriptRegistry::unregisterCommand(const std::string& name) {
    commands_.erase(name);
    for (const auto& [scripts, sequencer] : attached_)
        sequencer->unregisterCommand(name);
}

void ScriptRegistry::attach(ScriptEngine& scripts, Sequencer& sequencer) {
    for (const auto& [name, function] : functions_)
        scripts.registerFunction(name, function);
    for (const auto& [name, command] : commands_)
        sequencer.registerCommand(name, command);
    // Joins the list last; from here on, later registrations reach this pair directly.
    attached_.emplace_back(&scripts, &sequencer);
}

void ScriptRegistry::detach(ScriptEngine& scripts, Sequencer& sequencer) {
    // Matches on both addresses, so other pairs stay; a pair that was not attached changes
    // nothing.
    std::erase(attached_, std::pair{&scripts, &sequencer});
}

}  // namespace dialogue
