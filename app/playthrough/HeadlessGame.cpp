/*
 * Builds a complete game without a window or sound, and can draw its current screen to a file. The
 * constructor stacks the parts from the database up to the harness and loads the main screen last;
 * the destructor takes them down from the top. Fonts and the frame capture are made on first use.
 */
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
#include "game/data/GameDatabase.h"
#include "game/data/ScreenNames.h"
#include "services/ServiceSettings.h"
#include "services/VideoAdPresenter.h"

namespace playthrough {

namespace fs = std::filesystem;

HeadlessGame::HeadlessGame(const fs::path& dataFolder, const fs::path& content, std::uint64_t seed)
    : data_(dataFolder) {
    // Conversations, pictures and sounds are found from the content root, as in the program.
    engine::setContentRoot(content);
    database_ = game::openGameDatabase(data_);
    prefs_ = std::make_unique<engine::PrefsStore>(*database_);
    // Makes this store the one behind the static Prefs, before the world and its screens exist.
    engine::Prefs::use(prefs_.get());
    world_ = std::make_unique<engine::World>();
    // Seeded before the first screen loads, so random draws made while loading follow the seed
    // too.
    world_->random().reseed(seed);
    world_->setScreenSource(std::make_unique<engine::LayoutScreenSource>());
    world_->system<engine::AudioSystem>().setBackend(std::make_unique<engine::NullAudioBackend>());
    services_ = std::make_unique<services::ServiceHub>(*world_, *database_,
                                                       services::ServiceSettings{}, data_);
    world_->system<engine::VideoSystem>().setDecoderFactory(engine::platformVideoDecoders());
    services_->presentAdsWith(std::make_unique<services::VideoAdPresenter>(*world_));
    harness_ = std::make_unique<engine::Harness>(*world_);
    // Last, because the screen may use the sound, video and services set up above. A failure does
    // not throw; callers have to ask started().
    started_ = world_->loadScreenNow(game::ScreenNames::kMainScene);
}

// The harness, the capture and the services were built on the world, so they go before it. The
// preferences go before the database they were built on.
HeadlessGame::~HeadlessGame() {
    harness_.reset();
    capture_.reset();
    services_.reset();
    world_.reset();
    prefs_.reset();
    database_.reset();
}

engine::FontLibrary& HeadlessGame::fonts() {
    // Fonts are found only when first needed: a play that neither checks its layout nor
    // takes a picture never needs them.
    if (!fonts_)
        fonts_ = std::make_unique<engine::FontLibrary>(engine::findChineseFont(false),
                                                       engine::findChineseFont(true));
    return *fonts_;
}

engine::PictureLookup HeadlessGame::pictures() const {
    return engine::picturesOf(world_->system<engine::Resources>());
}

namespace {

// A frame drawn around a mark, a few pixels wide, in a colour no screen of the game uses.
void frameAround(const engine::Rect& mark, engine::DrawList& frame) {
    constexpr float kWidth = 4;
    constexpr engine::Color kMarkColor{1, 0, 0.85f, 1};
    // The strips lie just outside the mark and leave its content visible. The top and bottom ones
    // are longer and fill the corners: a mark at 100,50 of 200x30 gets a top strip at 96,46 of
    // 208x4 and a left one at 96,50 of 4x30.
    const engine::Rect sides[] = {
        {mark.x - kWidth, mark.y - kWidth, mark.width + 2 * kWidth, kWidth},
        {mark.x - kWidth, mark.y + mark.height, mark.width + 2 * kWidth, kWidth},
        {mark.x - kWidth, mark.y, kWidth, mark.height},
        {mark.x + mark.width, mark.y, kWidth, mark.height}};
    for (const engine::Rect& side : sides) {
        engine::DrawCommand& command = frame.emplace_back();
        command.kind = engine::DrawCommand::Kind::Image;
        command.image.rect = side;
        command.image.color = kMarkColor;
    }
}

}  // namespace

bool HeadlessGame::screenshot(const fs::path& file, std::string& error,
                              const std::vector<engine::Rect>& marks) {
    // Kept for later screenshots; making it is also what first asks for the fonts.
    if (!capture_)
        capture_ = std::make_unique<app::FrameCapture>(fonts(), pictures());
    // The marks are added to this list only, after the screen's own commands, so the world and
    // later pictures stay free of them.
    engine::DrawList frame = builder_.build(*world_);
    for (const engine::Rect& mark : marks)
        frameAround(mark, frame);
    return capture_->save(frame, world_->canvasSize(), file, error);
}

}  // namespace playthrough
