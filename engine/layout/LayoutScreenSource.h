#pragma once

#include <atomic>
#include <filesystem>
#include <future>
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
    // Stops the reading ahead and waits for it to end before the loader goes.
    ~LayoutScreenSource() override;
    LayoutScreenSource(const LayoutScreenSource&) = delete;
    LayoutScreenSource& operator=(const LayoutScreenSource&) = delete;

    std::unique_ptr<Node> build(World& world, const std::string& name, std::string& error) override;
    // Reads every screen in the screens folder, and the parts they include, into the loader's
    // parse cache, the screens in name order (the title and chapter screens come first).
    void startReadingAhead() override;
    // Whether every screen has been read ahead (false while reading and when never started).
    bool readAheadFinished() const { return readAheadFinished_; }

    const LayoutLoader& loader() const { return loader_; }
    // The problems of the last build that failed; empty after one that worked.
    const std::vector<std::string>& lastProblems() const { return lastProblems_; }

  private:
    LayoutLoader loader_;
    std::vector<std::string> lastProblems_;
    std::atomic<bool> readAheadFinished_ = false;
    std::atomic<bool> stopReadingAhead_ = false;
    std::future<void> readingAhead_;
};

}  // namespace engine
