#include "app/playthrough/Soak.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "app/playthrough/HeadlessGame.h"
#include "app/playthrough/Invariants.h"
#include "app/playthrough/PlayerSight.h"
#include "engine/core/Random.h"
#include "engine/ui/Selectable.h"

namespace playthrough {
namespace {

namespace fs = std::filesystem;

// One frame in this many taps something; one tap in this many is a back key instead.
constexpr int kTapEvery = 6;
constexpr int kBackEvery = 25;
// Memory is warm after this share of the run: every screen has been loaded and the caches
// and allocator pools have grown to their size.
constexpr long kWarmShare = 5;
// A shorter run reports its memory without judging it: under the sanitizers the quarantine of
// freed memory alone keeps growing for the first few tens of thousands of frames.
constexpr long kMemoryJudgedFrom = 100000;

// Everything a player could press now, in the world's order.
std::vector<engine::Node*> pressables(engine::World& world) {
    std::vector<engine::Node*> found;
    for (engine::Selectable* widget : world.findComponents<engine::Selectable>()) {
        engine::Node* node = widget->node();
        if (canPress(world, node) || canPressOver(world, node))
            found.push_back(node);
    }
    return found;
}

class SoakRun {
  public:
    SoakRun(const SoakOptions& options, const fs::path& data)
        : options_(options), data_(data), random_(options.seed) {}

    SoakResult run();

  private:
    bool start();
    void act();

    const SoakOptions& options_;
    fs::path data_;
    engine::Random random_;
    std::unique_ptr<HeadlessGame> game_;
    Invariants invariants_;
    SoakResult result_;
};

bool SoakRun::start() {
    game_.reset();
    game_ = std::make_unique<HeadlessGame>(data_, options_.content, random_.range(0, 1 << 30));
    if (!game_->started())
        result_.failure = "the first screen did not load";
    return game_->started();
}

void SoakRun::act() {
    engine::Harness& harness = game_->harness();
    if (random_.range(0, kTapEvery) != 0) {
        harness.frames(1);
        return;
    }
    if (random_.range(0, kBackEvery) == 0) {
        harness.back();
        harness.frames(1);
        ++result_.backKeys;
        return;
    }
    const std::vector<engine::Node*> candidates = pressables(game_->world());
    if (candidates.empty()) {
        harness.frames(1);
        return;
    }
    engine::Node* pick =
        candidates[static_cast<std::size_t>(random_.range(0, static_cast<int>(candidates.size())))];
    harness.tap(pick->path());
    ++result_.taps;
}

SoakResult SoakRun::run() {
    result_.rssStartKb = residentKb();
    if (!start())
        return result_;
    const long warmAt = options_.frames / kWarmShare;
    std::string screen = game_->world().screenName();
    while (result_.frames < options_.frames) {
        act();
        ++result_.frames;
        if (game_->world().quitRequested()) {
            // The player left through the quit dialog and starts the game again.
            ++result_.restarts;
            if (!game_->keepsProgress()) {
                invariants_ = Invariants();
                ++result_.freshStarts;
            }
            if (!start())
                return result_;
        }
        if (game_->world().screenName() != screen) {
            screen = game_->world().screenName();
            ++result_.screenChanges;
        }
        if (auto broken = invariants_.check(game_->world())) {
            result_.failure =
                "frame " + std::to_string(result_.frames) + " on " + screen + ": " + *broken;
            return result_;
        }
        if (result_.frames == warmAt)
            result_.rssWarmKb = residentKb();
    }
    result_.rssEndKb = residentKb();
    const long margin = std::max(
        options_.rssMarginKb,
        static_cast<long>(options_.rssMarginShare * static_cast<double>(result_.rssWarmKb)));
    const bool judged = options_.frames >= kMemoryJudgedFrom && result_.rssWarmKb;
    if (judged && result_.rssEndKb - result_.rssWarmKb > margin) {
        result_.failure = "resident memory grew from " + std::to_string(result_.rssWarmKb) +
                          " kB once warm to " + std::to_string(result_.rssEndKb) +
                          " kB at the end, over the margin of " + std::to_string(margin) + " kB";
        return result_;
    }
    result_.ok = true;
    return result_;
}

}  // namespace

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    if (!(statm >> size >> resident))
        return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

SoakResult soak(const SoakOptions& options) {
    const bool temporary = options.dataDir.empty();
    fs::path data = options.dataDir;
    if (temporary) {
        std::string pattern = (fs::temp_directory_path() / "casebook-soak-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            SoakResult result;
            result.failure = "no temporary data folder";
            return result;
        }
        data = pattern;
    }
    std::error_code ec;
    fs::create_directories(data, ec);
    SoakResult result = SoakRun(options, data).run();
    if (temporary && result.ok)
        fs::remove_all(data, ec);
    return result;
}

}  // namespace playthrough
