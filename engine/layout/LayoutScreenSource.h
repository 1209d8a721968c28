#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/layout/LayoutLoader.h"

namespace engine {

// Screens for World::loadScreen from content/screens/<name>.yaml:
//   world.setScreenSource(std::make_unique<LayoutScreenSource>());
// A layout with problems builds nothing: the world keeps the current screen and logs every
// problem ("file:line: message").
class LayoutScreenSource : public ScreenSource {
  public:
    // On the content root of the moment (engine::contentRoot()).
    LayoutScreenSource();
    explicit LayoutScreenSource(std::filesystem::path contentRoot);

    std::unique_ptr<Node> build(World& world, const std::string& name, std::string& error) override;

    const LayoutLoader& loader() const { return loader_; }
    // The problems of the last build that failed; empty after one that worked.
    const std::vector<std::string>& lastProblems() const { return lastProblems_; }

  private:
    LayoutLoader loader_;
    std::vector<std::string> lastProblems_;
};

}  // namespace engine
