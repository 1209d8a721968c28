#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/FrameCapture.h"
#include "engine/core/World.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/sdl/FontLibrary.h"
#include "services/ServiceHub.h"

namespace playthrough {

// The game as the program runs it headless, over one data folder: the progress database, the
// screens of the content folder, the local outside services with house adverts played on
// screen, silent sound, frames of 1/60 s. Starts on the main screen.
class HeadlessGame {
  public:
    HeadlessGame(const std::filesystem::path& dataFolder, const std::filesystem::path& content,
                 std::uint64_t seed);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // False (logged) when the first screen did not load.
    bool started() const { return started_; }
    engine::World& world() { return *world_; }
    engine::Harness& harness() { return *harness_; }
    const std::filesystem::path& dataFolder() const { return data_; }
    // False while the data folder cannot take the progress and the game holds it in memory:
    // the next start over the same folder begins from what the folder holds.
    bool keepsProgress() const { return database_->persistent() && database_->saving(); }
    // What the screen shows now, drawn by the software renderer, with a frame drawn around
    // each of `marks` (canvas space).
    bool screenshot(const std::filesystem::path& file, std::string& error,
                    const std::vector<engine::Rect>& marks = {});
    // The fonts the screenshots draw with; found when first asked for.
    engine::FontLibrary& fonts();
    engine::PictureLookup pictures() const;

  private:
    std::filesystem::path data_;
    std::unique_ptr<engine::Database> database_;
    std::unique_ptr<engine::PrefsStore> prefs_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<services::ServiceHub> services_;
    std::unique_ptr<engine::Harness> harness_;
    std::unique_ptr<engine::FontLibrary> fonts_;
    std::unique_ptr<app::FrameCapture> capture_;
    engine::DrawListBuilder builder_;
    bool started_ = false;
};

}  // namespace playthrough
