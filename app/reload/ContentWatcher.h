#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/reload/ProblemsPanel.h"
#include "engine/core/World.h"

namespace engine {
class PictureDecoder;
}

namespace app {

// Sees the content folder change under the running game (a writer's edit) and brings the
// change on screen: a conversation, layout, catalogue text or picture that changed is checked
// as `casebook validate FILE` checks it, and then either loaded in place (the player stays on
// the same screen, in a conversation at the same entry id or the nearest earlier one) or, with
// problems, not loaded at all: the old one stays, and the problems are logged and shown on
// screen (ProblemsPanel).
class ContentWatcher {
  public:
    struct Hooks {
        // The window's and the screenshots' decoded copies of an edited picture go.
        std::function<void(const std::string& picture)> forgetPicture;
    };

    ContentWatcher(engine::World& world, std::filesystem::path contentDir,
                   const engine::PictureDecoder* decoder, Hooks hooks);

    // Between frames: looks at the files when a quarter of a second of wall time has passed
    // since the last look, and acts on what changed.
    void poll();
    // Looks now, whatever the time (tests, and the first look).
    void checkNow();

    const ProblemsPanel& panel() const { return panel_; }
    // How many edits were loaded, and how many refused, so far.
    int reloads() const { return reloads_; }
    int refusals() const { return refusals_; }

  private:
    struct Stamp {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

    std::map<std::string, Stamp> scan() const;
    void apply(const std::set<std::string>& changed);

    engine::World& world_;
    std::filesystem::path contentDir_;
    const engine::PictureDecoder* decoder_;
    Hooks hooks_;
    ProblemsPanel panel_;
    std::map<std::string, Stamp> stamps_;
    std::chrono::steady_clock::time_point lastLook_;
    int reloads_ = 0;
    int refusals_ = 0;
};

}  // namespace app
