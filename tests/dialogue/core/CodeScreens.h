/*
 * Lets a test describe its screens as functions in a map instead of content files. When a screen
 * is asked for by name, the matching function fills a new holder node, which is then handed to the
 * caller.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace dialogue::testing {

using ScreenBuilder = std::function<void(engine::World&, engine::Node& top)>;

// Screens built in code: a name maps to a function that fills the screen's top holder.
class CodeScreens : public engine::ScreenSource {
  public:
    explicit CodeScreens(std::map<std::string, ScreenBuilder> screens)
        : screens_(std::move(screens)) {}

    std::unique_ptr<engine::Node> build(engine::World& world, const std::string& name,
                                        std::string& error) override {
        auto it = screens_.find(name);
        if (it == screens_.end()) {
            // An unknown name is reported through the error text and a null result, without
            // creating a node.
            error = "no such screen";
            return nullptr;
        }
        auto holder = std::make_unique<engine::Node>(world, "holder");
        // Switched off before the builder runs, so components can be added and their fields set
        // while the screen is still inactive. It is returned that way, which leaves switching it
        // on to the caller.
        holder->setActive(false);
        it->second(world, *holder);
        return holder;
    }

  private:
    std::map<std::string, ScreenBuilder> screens_;
};

}  // namespace dialogue::testing
