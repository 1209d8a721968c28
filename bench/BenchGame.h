/*
 * Sets up a World on a throwaway folder and database for one benchmark, and takes all of it down
 * again in the destructor. Construction goes from the bottom up: folder, database, prefs store,
 * world, and last the service hub, which is handed the world and the database. The pointer from
 * world() is good only while the BenchGame lives.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"
#include "engine/layout/LayoutScreenSource.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "services/ServiceHub.h"
#include "services/ServiceSettings.h"

// The game as the benchmarks run it: its own progress database in a temporary folder, the
// real screens of content/, silent, the outside services local. Gone with its folder after.
class BenchGame {
  public:
    // The process id keeps two runs at the same time in separate folders. Within one process the
    // names must differ, or two games would share a folder.
    explicit BenchGame(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() /
                  ("casebook-bench-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
        database_ = engine::Database::open(folder_ / "casebook.db");
        store_ = std::make_unique<engine::PrefsStore>(*database_);
        engine::Prefs::use(store_.get());
        world_ = std::make_unique<engine::World>();
        world_->setScreenSource(std::make_unique<engine::LayoutScreenSource>(CASEBOOK_CONTENT_DIR));
        world_->system<engine::AudioSystem>().setBackend(
            std::make_unique<engine::NullAudioBackend>());
        hub_ = std::make_unique<services::ServiceHub>(*world_, *database_,
                                                      services::ServiceSettings{}, folder_);
    }
    // Members are destroyed only after this body, which would be after remove_all, so each is
    // reset by hand, users before what they use. Prefs lets go of the store before the store is
    // deleted.
    ~BenchGame() {
        hub_.reset();
        world_.reset();
        engine::Prefs::use(nullptr);
        store_.reset();
        database_.reset();
        std::filesystem::remove_all(folder_);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    engine::World* world() const { return world_.get(); }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Database> database_;
    std::unique_ptr<engine::PrefsStore> store_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<services::ServiceHub> hub_;
};
