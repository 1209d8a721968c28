#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogue/ScriptFunction.h"
#include "dialogue/Sequencer.h"
#include "engine/core/World.h"

namespace dialogue {

class ScriptEngine;

// The script functions and sequencer commands the game offers to the conversations of one
// World. A component registers in its onEnable, whether or not the dialogue controller of its
// screen exists yet, and unregisters in its onDisable; whatever is left dies with the World.
//
//   ScriptRegistry::of(*world()).registerTypedFunction(
//       "saveSelectionState", [this](const std::string& code, int coins) { ... });
class ScriptRegistry final : public engine::FrameSystem {
  public:
    explicit ScriptRegistry(engine::World&) {}

    // The World's registry, made on first use.
    static ScriptRegistry& of(engine::World& world) { return world.system<ScriptRegistry>(); }

    std::vector<engine::FramePhase> phases() const override { return {}; }
    void runPhase(engine::FramePhase, const engine::FrameTime&) override {}

    // A later registration under the same name replaces the earlier one. Refused (false,
    // logged) for names the sandbox or the sequencer keep for themselves.
    bool registerFunction(const std::string& name, NativeFunction function);
    // A typed C++ callable: its arguments (texts, booleans, whole numbers, numbers) are
    // checked against what the script passes.
    template <class F>
    bool registerTypedFunction(const std::string& name, F function) {
        return registerFunction(name, makeNativeFunction(name, std::move(function)));
    }
    void unregisterFunction(const std::string& name);
    bool hasFunction(std::string_view name) const { return functions_.contains(name); }

    bool registerCommand(const std::string& name, Sequencer::Command command);
    void unregisterCommand(const std::string& name);
    bool hasCommand(std::string_view name) const { return commands_.contains(name); }

    // The interpreter and sequencer of one of the World's dialogue controllers: they get what
    // is registered now and later, until detached.
    void attach(ScriptEngine& scripts, Sequencer& sequencer);
    void detach(ScriptEngine& scripts, Sequencer& sequencer);

  private:
    std::map<std::string, NativeFunction, std::less<>> functions_;
    std::map<std::string, Sequencer::Command, std::less<>> commands_;
    std::vector<std::pair<ScriptEngine*, Sequencer*>> attached_;
};

}  // namespace dialogue
