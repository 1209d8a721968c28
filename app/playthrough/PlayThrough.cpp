/*
 * Plays the game without a person and reports whether it could be finished as the strategy
 * demands. `playThrough` picks the data folder, then either runs the chapters in order through one
 * `Session` or explores every path of a single stage with a new `Session` for each. A session
 * joins the game, the player and the layout watch, and hands its layout problems to the result
 * only when it is destroyed. Success is judged from the stored chapter status, not from what the
 * player believes it did.
 */
#include "app/playthrough/PlayThrough.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/playthrough/HeadlessGame.h"
#include "app/playthrough/LayoutWatch.h"
#include "app/playthrough/StagePlayer.h"
#include "game/data/CatalogueShape.h"
#include "game/data/PlayerPrefHelper.h"

namespace playthrough {
namespace {

namespace fs = std::filesystem;
using game::ChapterStatus;
using P = game::PlayerPrefHelper;
constexpr int kChapters = game::CatalogueShape::kChapterCount;
constexpr int kStages = game::CatalogueShape::kStagesPerChapter;

std::string chapterName(int chapter) {
    return "chapter " + std::to_string(chapter);
}

const char* statusName(ChapterStatus status) {
    switch (status) {
        case ChapterStatus::Lock:
            return "locked";
        case ChapterStatus::Playing:
            return "playing";
        case ChapterStatus::Done:
            return "done and unsolved";
        case ChapterStatus::Complete:
            return "complete";
    }
    return "?";
}

std::optional<fs::path> temporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "casebook-play-XXXXXX").string();
    // `mkdtemp` overwrites the X characters in place with a unique ending, hence the mutable
    // string, and creates the folder itself.
    if (!mkdtemp(pattern.data()))
        return std::nullopt;
    return fs::path(pattern);
}

// One game over one data folder, played by one decider.
class Session {
  public:
    // The members are built in declaration order, and the player and the layout watch both refer
    // to the game, so it must stay first. Without a folder for shots the player falls back to the
    // data folder, while the layout watch gets the empty path and takes no pictures.
    Session(const fs::path& data, const PlayThroughOptions& options, Decider& decider,
            Coverage& coverage)
        : game_(data, options.content, options.seed),
          player_(game_, decider, coverage, options.shotsDir.empty() ? data : options.shotsDir),
          layout_(game_, options.shotsDir) {
        // The hooks hold `this` and the coverage by reference: a session cannot be copied, and the
        // coverage must outlive it.
        player_.afterFrame = [this, &coverage] { coverage.watch(game_.world()); };
        // The frames run while waiting for the screen to rest go through the same hook, so
        // coverage sees them too.
        player_.beforeTap = [this] { layout_.look(player_.afterFrame); };
    }
    // Writes into the result given to the last `play`, so that result must outlive the session.
    ~Session() { keepProblems(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool started() const { return game_.started(); }
    bool play(int chapter, int stage, PlayThroughResult& result) {
        result_ = &result;
        if (!player_.play(chapter, stage)) {
            result.failure = player_.failure();
            return false;
        }
        // Counts every stage finished, including replays and the stages played only to reach the
        // one being explored.
        ++result.stagesPlayed;
        return true;
    }

  private:
    // The problems this game met that the result does not hold yet.
    void keepProblems() {
        // No stage was ever started, so there is no result to write to.
        if (!result_)
            return;
        std::vector<LayoutProblem>& kept = result_->layoutProblems;
        for (const LayoutProblem& problem : layout_.problems()) {
            // The layout watch removes duplicates within one session only; an exhaustive play
            // opens many that share one result, so the keys are compared again here.
            const bool known = std::any_of(kept.begin(), kept.end(), [&](const LayoutProblem& p) {
                return p.key() == problem.key();
            });
            if (!known)
                kept.push_back(problem);
        }
    }

    HeadlessGame game_;
    StagePlayer player_;
    LayoutWatch layout_;
    PlayThroughResult* result_ = nullptr;
};

bool playChapter(Session& session, int chapter, PlayThroughResult& result) {
    for (int stage = 1; stage <= kStages; ++stage) {
        if (!session.play(chapter, stage, result))
            return false;
    }
    return true;
}

// The whole game in order. An unsolved case keeps the next chapter locked, so a strategy that
// leaves one unsolved replays the chapter solving it, as a player would.
bool playGame(Session& session, Decider& decider, PlayThroughResult& result) {
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        if (!playChapter(session, chapter, result))
            return false;
        const ChapterStatus ended = P::GetChapterStatus(chapter);
        // With wrong answers throughout, a chapter that ends solved is as much a failure as one
        // that did not end.
        if (decider.kind() == StrategyKind::Wrong && ended != ChapterStatus::Done) {
            result.failure = chapterName(chapter) + " ended " + statusName(ended) +
                             " after every answer was wrong";
            return false;
        }
        // The `First` strategy is never replayed: an unsolved chapter before the last one makes it
        // fail at the check below.
        if (ended == ChapterStatus::Done && decider.kind() != StrategyKind::First) {
            decider.solveFromNowOn(true);
            const bool replayed = playChapter(session, chapter, result);
            // Switched back before the outcome is looked at, so the next chapter starts with the
            // strategy's own answers again.
            decider.solveFromNowOn(false);
            if (!replayed)
                return false;
        }
        const ChapterStatus now = P::GetChapterStatus(chapter);
        // The last chapter has none after it to open, so its status is left to `checkOutcomes`.
        if (now != ChapterStatus::Complete && chapter < kChapters) {
            result.failure = chapterName(chapter) + " ended " + statusName(now) +
                             ", so the next chapter stays locked";
            return false;
        }
    }
    return true;
}

// Reads all chapters again once play is over. This is what catches a last chapter still locked or
// playing, which `playGame` lets through.
bool checkOutcomes(PlayThroughResult& result) {
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        const ChapterStatus status = P::GetChapterStatus(chapter);
        if (status != ChapterStatus::Done && status != ChapterStatus::Complete) {
            result.failure = chapterName(chapter) + " is " + statusName(status) + " at the end";
            return false;
        }
    }
    return true;
}

bool copyFolder(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    // The target is cleared first, so files written by an earlier path do not linger among the
    // copied ones.
    fs::remove_all(to, ec);
    fs::copy(from, to, fs::copy_options::recursive, ec);
    if (ec)
        error = "cannot copy '" + from.string() + "' to '" + to.string() + "': " + ec.message();
    return !ec;
}

// Every path through one stage's choices and note answers, each from the progress stored
// just before the stage (the stages before it played with the first choices).
void playEveryPath(const fs::path& data, const PlayThroughOptions& options,
                   PlayThroughResult& result) {
    // `options.stage` must be set for an exhaustive play; it is read without a test.
    const auto [chapter, stage] = *options.stage;
    {
        // This block closes the session before the folder is copied. Its coverage is thrown away,
        // so the result covers the explored stage alone.
        Decider first(StrategyKind::First, options.seed);
        Coverage before;
        Session session(data, options, first, before);
        for (int c = 1; c <= chapter; ++c) {
            // Full chapters first, then only the stages before the target: for chapter 2, stage 3
            // that is all of chapter 1, then stages 1 and 2 of chapter 2.
            for (int s = 1; s <= kStages && (c < chapter || s < stage); ++s) {
                if (!session.play(c, s, result))
                    return;
            }
        }
    }
    const fs::path stored = data.string() + "-before-stage";
    std::string error;
    if (!copyFolder(data, stored, error)) {
        result.failure = error;
        return;
    }
    // The first round follows an empty path, leaving every choice to the decider; what it took and
    // what it could have taken then give the next path.
    std::optional<std::vector<int>> path = std::vector<int>{};
    while (path && result.paths < kMaxExhaustivePaths) {
        if (!copyFolder(stored, data, error)) {
            result.failure = error;
            return;
        }
        Decider decider(StrategyKind::Exhaustive, options.seed);
        decider.follow(*path);
        // Declared after the decider it refers to, so it is destroyed first, and closed before the
        // next round replaces the data folder.
        Session session(data, options, decider, result.coverage);
        if (!session.play(chapter, stage, result))
            return;
        ++result.paths;
        path = nextPath(decider.taken(), decider.options());
    }
    // A path still waiting means the bound ended the loop. If exactly 256 paths exist, none is
    // left after the last and nothing was cut.
    result.pathsCut = path.has_value();
    std::error_code ec;
    fs::remove_all(stored, ec);
    result.ok = true;
}

}  // namespace

PlayThroughResult playThrough(const PlayThroughOptions& options) {
    PlayThroughResult result;
    const bool temporary = options.dataDir.empty();
    const std::optional<fs::path> data = temporary ? temporaryFolder() : options.dataDir;
    std::error_code ec;
    // The comma runs the creation first, and only the folder test decides, so a folder that
    // already exists is accepted.
    if (!data || (fs::create_directories(*data, ec), !fs::is_directory(*data, ec))) {
        result.failure = "no data folder to play in";
        return result;
    }
    if (options.strategy == StrategyKind::Exhaustive) {
        playEveryPath(*data, options, result);
    } else {
        // The session ends with this block, so its layout problems reach the result before the
        // return and before a temporary folder is removed.
        Decider decider(options.strategy, options.seed);
        Session session(*data, options, decider, result.coverage);
        if (!session.started())
            result.failure = "the first screen did not load";
        else
            result.ok = playGame(session, decider, result) && checkOutcomes(result);
    }
    // A failed play keeps its folder: the screenshot of where it stuck is there.
    if (temporary && result.ok)
        fs::remove_all(*data, ec);
    return result;
}

}  // namespace playthrough
