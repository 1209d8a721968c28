#pragma once

#include <string>
#include <utility>
#include <vector>

#include "dialogue/ScriptRegistry.h"

namespace dialogue {

// The script functions one component offers to the conversations of its World, taken back
// together: offered in its onEnable, withdrawn in its onDisable. A name the registry refuses
// (one the sandbox keeps) is logged by the registry and not taken back later.
class ScriptOffers {
  public:
    template <class F>
    void offer(engine::World& world, const std::string& name, F function) {
        if (!ScriptRegistry::of(world).registerTypedFunction(name, std::move(function)))
            return;
        world_ = &world;
        names_.push_back(name);
    }

    void withdraw() {
        if (world_) {
            for (const std::string& name : names_)
                ScriptRegistry::of(*world_).unregisterFunction(name);
        }
        names_.clear();
        world_ = nullptr;
    }

  private:
    engine::World* world_ = nullptr;
    std::vector<std::string> names_;
};

}  // namespace dialogue
