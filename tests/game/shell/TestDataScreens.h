#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/layout/LayoutLoader.h"

namespace game::test {

// Screens from a test folder's data/screens, whose parts come from the game's own content:
// a small stage-like screen that holds just what a test needs.
class TestDataScreens : public engine::ScreenSource {
  public:
    std::unique_ptr<engine::Node> build(engine::World& world, const std::string& name,
                                        std::string& error) override {
        std::vector<std::string> problems;
        auto root = loader_.loadFile(
            world, std::filesystem::path(CASEBOOK_TEST_DATA_DIR) / "screens" / (name + ".yaml"),
            problems);
        if (!root)
            error = problems.empty() ? "no screen" : problems.front();
        return root;
    }

  private:
    engine::LayoutLoader loader_{CASEBOOK_CONTENT_DIR};
};

}  // namespace game::test
