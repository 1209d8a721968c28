#include "app/playthrough/HeadlessGame.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/ContentRoot.h"
#include "engine/layout/LayoutScreenSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/FontFinder.h"
#include "engine/sdl/PlatformVideo.h"
#include "engine/video/VideoSystem.h"
#include "game/data/ScreenNames.h"
#include "services/ServiceSettings.h"
#include "services/VideoAdPresenter.h"

namespace playthrough {

namespace fs = std::filesystem;

HeadlessGame::HeadlessGame(const fs::path& dataFolder, const fs::path& content, std::uint64_t seed)
    : data_(dataFolder) {
    // Conversations, pictures and sounds are found from the content root, as in the program.
    engine::setContentRoot(content);
    database_ = engine::Database::open(data_ / "casebook.db");
    prefs_ = std::make_unique<engine::PrefsStore>(*database_);
    engine::Prefs::use(prefs_.get());
    world_ = std::make_unique<engine::World>();
    world_->random().reseed(seed);
    world_->setScreenSource(std::make_unique<engine::LayoutScreenSource>());
    world_->system<engine::AudioSystem>().setBackend(std::make_unique<engine::NullAudioBackend>());
    services_ = std::make_unique<services::ServiceHub>(*world_, *database_,
                                                       services::ServiceSettings{}, data_);
    world_->system<engine::VideoSystem>().setDecoderFactory(engine::platformVideoDecoders());
    services_->presentAdsWith(std::make_unique<services::VideoAdPresenter>(*world_));
    harness_ = std::make_unique<engine::Harness>(*world_);
    started_ = world_->loadScreenNow(game::ScreenNames::kMainScene);
}

HeadlessGame::~HeadlessGame() {
    harness_.reset();
    capture_.reset();
    services_.reset();
    world_.reset();
    prefs_.reset();
    database_.reset();
}

bool HeadlessGame::screenshot(const fs::path& file, std::string& error) {
    if (!capture_) {
        // Fonts are found only when a picture is asked for: most plays never need one.
        fonts_ = std::make_unique<engine::FontLibrary>(engine::findChineseFont(false),
                                                       engine::findChineseFont(true));
        capture_ = std::make_unique<app::FrameCapture>(
            *fonts_, engine::picturesOf(world_->system<engine::Resources>()));
    }
    return capture_->save(*world_, file, error);
}

}  // namespace playthrough
