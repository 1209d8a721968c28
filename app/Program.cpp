/*
 * Carries one run of the program from its parsed options to its exit code. runProgram answers help
 * and version at once; otherwise Run::start settles the data folder and its lock, passes on a
 * link, and then goes through prepare, play and finish before taking everything down. The parts
 * share one World: prepare builds it with the fonts, saved data and services around it, play
 * drives its frames through a window or a harness, and finish writes the screenshot and the node
 * tree. A window or sound device that cannot be opened is logged and the run goes on without it.
 */
#include "app/Program.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "app/FrameCapture.h"
#include "app/FrameLog.h"
#include "app/InstanceLock.h"
#include "app/RotatingLogFile.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/Settings.h"
#include "app/SettingsKeeper.h"
#include "app/StopSignal.h"
#include "app/TreeDump.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/Stopwatch.h"
#include "engine/core/WholeFiles.h"
#include "engine/harness/Harness.h"
#include "engine/layout/LayoutScreenSource.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/FontFinder.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/PlatformVideo.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlFrontEnd.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/video/VideoSystem.h"
#include "game/data/GameDatabase.h"
#include "game/data/ScreenNames.h"
#include "game/shell/ProfilePicture.h"
#include "services/Inbox.h"
#include "services/LocalPushMessaging.h"
#include "services/ServiceHub.h"
#include "services/ServiceSettings.h"
#include "services/VideoAdPresenter.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::Log;

// With nobody to close a window, a headless run needs an end.
constexpr double kHeadlessDefaultSeconds = 1;

std::optional<fs::path> dataFolder(const Options& options) {
    fs::path folder = options.dataDir ? *options.dataDir : engine::SdlPlatform::userDataFolder();
    if (folder.empty()) {
        Log::error("the system gives no folder for the game's data; use --data-dir");
        return std::nullopt;
    }
    std::error_code ec;
    // The error code is not examined because the directory test below decides: a folder that
    // already exists is fine, and a failure to create one shows up there.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        Log::error("cannot use '" + engine::escapeForLog(folder.string()) + "' as the data folder");
        return std::nullopt;
    }
    return folder;
}

// Script problems go to standard error exactly as written, "file:line: ...", and into the log
// file beside everything else.
void report(RotatingLogFile& log, const std::string& problem) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    log.write(engine::LogLine{engine::LogLevel::Error, problem});
}

// An empty path means the settings name no font, so the search of the system starts without a
// warning. A file that was named but yields no face is logged first, then the same search is made.
std::optional<engine::FontFace> fontFromSettings(const fs::path& file, bool bold) {
    if (!file.empty()) {
        if (std::optional<engine::FontFace> face = engine::chooseFaceInFile(file))
            return face;
        Log::warning("the font file '" + engine::escapeForLog(file.string()) +
                     "' from the settings cannot be used");
    }
    return engine::findChineseFont(bold);
}

std::optional<Script> readScript(const fs::path& file, RotatingLogFile& log) {
    std::string error;
    const std::optional<std::string> text = engine::readWholeFile(file, error);
    if (!text) {
        report(log, "the script cannot be read: " + error);
        return std::nullopt;
    }
    Script script = parseScript(*text, file.string());
    // Every parse error is reported before giving up, so one run shows all of them.
    for (const std::string& e : script.errors)
        report(log, e);
    if (!script.ok())
        return std::nullopt;
    return script;
}

// Lets a running script ask for pictures of the world as it stands at that moment. It borrows both
// the capture and the world, which have to outlive the script.
class ScriptScreenshots : public ScriptHost {
  public:
    ScriptScreenshots(FrameCapture& capture, const engine::World& world)
        : capture_(capture), world_(world) {}
    bool screenshot(const fs::path& file, std::string& error) override {
        return capture_.save(world_, file, error);
    }

  private:
    FrameCapture& capture_;
    const engine::World& world_;
};

// Everything one run sets up, in the order it must be torn down in reverse.
class Run {
  public:
    // Only a reference to the options is kept, so the caller's object has to live as long as the
    // run.
    explicit Run(const Options& options) : options_(options) {}

    int start();

  private:
    bool prepare(const fs::path& data);
    void installAudio(bool headless);
    int play(bool headless);
    void playHeadless();
    int playScript(const Script& script);
    void driveFrames(engine::Harness& harness);
    bool drawnHeadlessFrame();
    bool finish(const engine::DrawList* lastFrame);

    const Options& options_;
    Settings settings_;
    std::unique_ptr<RotatingLogFile> logFile_;
    std::unique_ptr<engine::Database> database_;
    std::unique_ptr<engine::PrefsStore> prefs_;
    std::unique_ptr<engine::FontLibrary> fonts_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<SettingsKeeper> settingsKeeper_;
    std::unique_ptr<services::ServiceHub> services_;
    engine::PictureLookup pictures_;  // through the world's resources
    std::unique_ptr<FrameCapture> capture_;
    std::unique_ptr<FrameLog> frameLog_;
    // Set at the first failed headless draw, so the error is logged once and not again on each
    // frame.
    bool headlessDrawFailed_ = false;
    // Borrowed from the audio system, which owns the backend. It stays null when the sound device
    // was opened instead.
    engine::NullAudioBackend* recorder_ = nullptr;
    // Null in a headless run; play, driveFrames and start test it to tell the two kinds of run
    // apart.
    std::unique_ptr<engine::SdlFrontEnd> window_;
};

// Builds what the run needs, each part after those it is given. False means that the content
// folder or the frame log asked for cannot be used, and the run ends as bad input.
bool Run::prepare(const fs::path& data) {
    // The settings say how the log file rotates, so what reading them logs waits for the file.
    std::vector<engine::LogLine> early;
    const int sink = Log::addSink(engine::LogLevel::Debug,
                                  [&early](const engine::LogLine& line) { early.push_back(line); });
    settings_ = loadSettings(data / "settings.txt");
    // The sink writes into the local `early`, so it must be gone before this function returns.
    Log::removeSink(sink);
    // The cast comes before the multiplication, so the size in bytes is worked out in the wide
    // type: 512 kilobytes become 524288.
    logFile_ = std::make_unique<RotatingLogFile>(
        data, static_cast<std::uintmax_t>(settings_.logFileKilobytes) * 1024,
        settings_.logFilesKept);
    for (const engine::LogLine& line : early)
        logFile_->write(line);
    Log::info("casebook " CASEBOOK_VERSION ": data in '" + engine::escapeForLog(data.string()) +
              "'");
    if (options_.contentDir) {
        std::error_code ec;
        if (!fs::is_directory(*options_.contentDir, ec)) {
            std::fprintf(stderr, "casebook: --content '%s' is not a folder\n",
                         options_.contentDir->string().c_str());
            return false;
        }
        engine::setContentRoot(*options_.contentDir);
    }
    Log::info("content from '" + engine::escapeForLog(engine::contentRoot().string()) + "'");
    if (options_.frameLog) {
        std::string error;
        frameLog_ = FrameLog::open(*options_.frameLog, error);
        if (!frameLog_) {
            std::fprintf(stderr, "casebook: %s\n", error.c_str());
            return false;
        }
    }
    database_ = game::openGameDatabase(data);
    prefs_ = std::make_unique<engine::PrefsStore>(*database_);
    // Prefs receives a plain pointer while prefs_ keeps the ownership, and the store itself works
    // on database_. The store therefore has to go before the database.
    engine::Prefs::use(prefs_.get());
    fonts_ = std::make_unique<engine::FontLibrary>(fontFromSettings(settings_.font, false),
                                                   fontFromSettings(settings_.boldFont, true));
    // Made before the services, the settings keeper and the picture lookup, all of which are given
    // this world or something inside it.
    world_ = std::make_unique<engine::World>();
    if (options_.seed)
        world_->random().reseed(*options_.seed);
    world_->setScreenSource(std::make_unique<engine::LayoutScreenSource>());
    settingsKeeper_ = std::make_unique<SettingsKeeper>(settings_, data / "settings.txt", *world_);
    services_ = std::make_unique<services::ServiceHub>(
        *world_, *database_, services::ServiceSettings::fromFile(data / "services.txt"), data);
    // The lookup reaches into the world's resources, so the capture and the window that use it
    // must be gone before the world is.
    pictures_ = engine::picturesOf(world_->system<engine::Resources>());
    capture_ = std::make_unique<FrameCapture>(*fonts_, pictures_);
    // Clips are found through the world's resources, like pictures and sounds.
    world_->system<engine::VideoSystem>().setDecoderFactory(engine::platformVideoDecoders());
    // Downloaded profile pictures are decoded as every picture is.
    game::ProfilePicture::useDecoder(
        [](const std::string& bytes) { return engine::decodePictureBytes(bytes); });
    // House adverts play on screen, in a window and headless alike.
    services_->presentAdsWith(std::make_unique<services::VideoAdPresenter>(*world_));
    return true;
}

// Headless and scripted runs are silent and keep a record of what played; a window gets
// the sound device when the settings allow one and it opens.
void Run::installAudio(bool headless) {
    auto& audio = world_->system<engine::AudioSystem>();
    // The lookup copies this pointer, not the local variable, so it goes on working after the
    // function returns. Resources and audio system both come from the same world.
    const engine::Resources* resources = &world_->system<engine::Resources>();
    audio.setClipLookup([resources](const std::string& clip) {
        // A sound that is not found becomes an empty path.
        return resources->findSound(clip).value_or(fs::path());
    });
    settingsKeeper_->apply();
    // A device that does not open is no reason to stop: the warning is logged and control falls
    // through to the silent recorder below.
    if (!headless && settings_.sound) {
        std::string error;
        if (std::unique_ptr<engine::SdlAudioBackend> device =
                engine::SdlAudioBackend::open(error)) {
            audio.setBackend(std::move(device));
            return;
        }
        Log::warning(error + "; the game runs silent");
    }
    auto recorder = std::make_unique<engine::NullAudioBackend>();
    // Taken before the move, since the unique_ptr is empty afterwards.
    recorder_ = recorder.get();
    audio.setBackend(std::move(recorder));
}

// In a window each frame steps by the time that passed, is drawn and presented; headless with
// a frame log, each fixed-length frame is drawn off screen and timed.
void Run::driveFrames(engine::Harness& harness) {
    // With neither a window nor a frame log the harness keeps its own way of stepping, and
    // headless frames are not drawn.
    if (window_) {
        window_->attach(*world_, world_->system<engine::AudioSystem>().backend());
        harness.runFramesWith([this] { return window_->frame(); });
    } else if (frameLog_) {
        harness.runFramesWith([this] { return drawnHeadlessFrame(); });
    }
}

bool Run::drawnHeadlessFrame() {
    const engine::Stopwatch frame;
    // `part` is read after each stage while `frame` runs through the whole of it, so the total
    // covers step and draw together. Nothing is presented here, and presentMs is left as
    // FrameTimes sets it.
    engine::Stopwatch part;
    engine::FrameTimes times;
    // The fixed step is used whatever the drawing costs, so the time measured does not influence
    // what the game does.
    world_->step(engine::Harness::kDefaultDt);
    times.stepMs = part.lap();
    std::string error;
    // The draw comes first in the condition, so it is tried on every frame; the flag only holds
    // back the repeated message.
    if (!capture_->draw(*world_, error) && !headlessDrawFailed_) {
        headlessDrawFailed_ = true;
        Log::error("headless frames cannot be drawn: " + error);
    }
    times.drawMs = part.lap();
    times.totalMs = frame.ms();
    frameLog_->write(times);
    // A frame that could not be drawn still gets its line in the log and still counts as a frame.
    return true;
}

int Run::playScript(const Script& script) {
    engine::Harness harness(*world_);
    driveFrames(harness);
    ScriptScreenshots screenshots(*capture_, *world_);
    // recorder_ is set here, because play asks installAudio for the silent backend whenever a
    // script is given, even with a window open.
    ScriptRunner runner(harness, screenshots, *recorder_);
    const ScriptOutcome outcome = runner.run(script);
    // Detached before the outcome is looked at, so it happens for a failed script too.
    if (window_)
        window_->detach();
    if (!outcome.ok) {
        report(*logFile_, outcome.failure);
        return kExitFailed;
    }
    Log::info("script " + script.name + ": every expectation held");
    return kExitDone;
}

// Plays the run and returns its exit code. `headless` is a copy that turns true when the window
// fails to open, and what follows goes by the new value.
int Run::play(bool headless) {
    if (!headless) {
        engine::WindowOptions window{settings_.windowScale, settings_.fullscreen, settings_.vsync,
                                     settings_.renderer};
        std::string error;
        window_ =
            engine::SdlFrontEnd::open(world_->canvasSize(), window, *fonts_, pictures_, error);
        if (!window_) {
            Log::warning(error + "; running headless");
            headless = true;
        } else {
            Log::info("window open: " + window_->description());
        }
    }
    // A script listens for the sounds it expects, in a window too.
    installAudio(headless || options_.script);
    // Only a window needs an observer. Headless frames are logged by drawnHeadlessFrame, so a
    // frame is not written twice.
    if (frameLog_ && window_)
        window_->observeFrames(
            [this](const engine::FrameTimes& times) { frameLog_->write(times); });
    // Comes after the audio setup, so a sound the first screen starts already has a backend to go
    // to.
    if (!world_->loadScreenNow(game::ScreenNames::kMainScene)) {
        Log::error(std::string("the first screen ") + game::ScreenNames::kMainScene +
                   " cannot be loaded");
        return kExitFailed;
    }
    if (options_.script) {
        const std::optional<Script> script = readScript(*options_.script, *logFile_);
        // Bad input also tells start to leave out the screenshot and the tree, as no script was
        // played.
        if (!script)
            return kExitBadInput;
        return playScript(*script);
    }
    if (window_) {
        // The limits are passed on even when both are unset; the one-second default belongs to
        // playHeadless alone.
        window_->run(*world_, world_->system<engine::AudioSystem>().backend(),
                     engine::RunLimits{options_.frames, options_.seconds, &StopSignal::requested});
        return kExitDone;
    }
    if (!options_.frames && !options_.seconds)
        Log::info("a headless run without --frames or --seconds stops after 1 second");
    playHeadless();
    return kExitDone;
}

// Frames of 1/60 s until the limit, the game's own quit or a stop signal.
void Run::playHeadless() {
    engine::Harness harness(*world_);
    driveFrames(harness);
    // Time is counted from here, so whatever the world's clock shows after loading does not
    // shorten the run.
    const double start = world_->time().unscaledTime;
    // Sixty steps of 1/60 s can add up to slightly less than 1. The small allowance makes
    // --seconds 1 end after 60 frames instead of running a 61st.
    const double seconds = options_.seconds.value_or(kHeadlessDefaultSeconds) - 1e-6;
    for (long frame = 0;; ++frame) {
        // Tested before the step, so --frames 0 plays nothing and --frames 3 plays frames 0, 1 and
        // 2. When a frame count is given the clock is not consulted.
        const bool done = options_.frames ? frame >= *options_.frames
                                          : world_->time().unscaledTime - start >= seconds;
        if (done || world_->quitRequested() || StopSignal::requested())
            return;
        harness.frames(1);
    }
}

// False when the screenshot asked for could not be written.
bool Run::finish(const engine::DrawList* lastFrame) {
    bool saved = true;
    if (options_.screenshot) {
        std::string error;
        // With a window the picture is made from the last frame it described; without one it is
        // made from the world as it stands now.
        saved = lastFrame
                    ? capture_->save(*lastFrame, world_->canvasSize(), *options_.screenshot, error)
                    : capture_->save(*world_, *options_.screenshot, error);
        if (saved)
            Log::info("screenshot written to '" +
                      engine::escapeForLog(options_.screenshot->string()) + "'");
        else
            Log::error("no screenshot: " + error);
    }
    if (options_.dumpTree)
        std::fputs(describeTree(*world_).c_str(), stdout);
    return saved;
}

int Run::start() {
    const std::optional<fs::path> data = dataFolder(options_);
    if (!data)
        return kExitFailed;
    // Held until this function returns, which is after the teardown below, so another start cannot
    // take the folder while this run's database is still open.
    const InstanceLock lock(*data);
    if (options_.openUrl && options_.openUrl->size() > services::Inbox::kMaxLinkBytes) {
        // The game would set it aside unread: say so here, where someone sees it.
        std::fprintf(stderr, "casebook: the link is %zu bytes, over the limit of %ju\n",
                     options_.openUrl->size(), services::Inbox::kMaxLinkBytes);
        return kExitBadInput;
    }
    if (options_.openUrl) {
        // The link waits in the inbox: a game already running on this folder takes it from
        // there, and so does this one once its messaging starts.
        if (!services::Inbox::postLink(services::LocalPushMessaging::inboxFolder(*data),
                                       *options_.openUrl)) {
            std::fprintf(stderr, "casebook: the link could not be handed to the game\n");
            return kExitFailed;
        }
        // Held and Unavailable both go on to start a game here, which then finds the link waiting.
        if (lock.state() == InstanceLock::State::InUse) {
            std::printf("the link went to the game that is already running\n");
            return kExitDone;
        }
    }
    // A start that carried a link has already returned by now, so this stops the ones that came
    // without.
    if (lock.state() == InstanceLock::State::InUse) {
        // Two games on one save would overwrite each other's progress; the log file is the
        // other game's too, so this goes to standard error only.
        std::fprintf(stderr,
                     "casebook: a game is already running on the data folder '%s'; "
                     "close it first, or start with another --data-dir\n",
                     data->string().c_str());
        return kExitFailed;
    }
    // prepare gives up before it opens the database, so the ordered teardown at the end is not
    // needed on this path.
    if (!prepare(*data))
        return kExitBadInput;
    // Logged only now because prepare is what creates the log file.
    if (lock.state() == InstanceLock::State::Unavailable)
        Log::warning(
            "cannot make casebook.lock in the data folder; a second game started on it "
            "would not be noticed");
    // A script without --window is headless even when --headless is not given.
    bool headless = options_.headless || (options_.script && !options_.window);
    std::string reason;
    if (headless)
        Log::info("running headless");
    else if (!engine::SdlPlatform::startVideo(reason)) {
        Log::info(reason + "; running headless");
        headless = true;
    }
    int code = play(headless);
    // A run that failed still gets its screenshot and tree, which show the state it ended in. A
    // screenshot that cannot be written turns a good result into a failure. The window has to be
    // alive here, since its last frame is passed by address.
    if (code != kExitBadInput && !finish(window_ ? &window_->lastFrame() : nullptr))
        code = kExitFailed;
    if (StopSignal::requested())
        Log::info("stopped by SIG" + StopSignal::receivedName() + "; closing down");
    // Users go before what they use: the window and capture draw with the world's pictures, the
    // services and settings keeper were given the world, and the preference store works on the
    // database. The platform stops after the window is closed.
    window_.reset();
    capture_.reset();
    services_.reset();
    settingsKeeper_.reset();
    world_.reset();
    prefs_.reset();
    database_.reset();
    engine::SdlPlatform::stop();
    Log::info("casebook ended");
    return code;
}

}  // namespace

int runProgram(const Options& options) {
    // Help is looked at first, so it wins when --version is given too. Neither touches the data
    // folder or its lock.
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return kExitDone;
    }
    if (options.version) {
        std::puts("casebook " CASEBOOK_VERSION);
        return kExitDone;
    }
    // From here on a stop signal ends the run through its normal end.
    const StopSignal stopSignal;
    // The temporary Run is destroyed at the end of this statement, before stopSignal, so the
    // signal handling covers the closing down as well.
    return Run(options).start();
}

}  // namespace app
