#include "app/playthrough/StagePlayer.h"

#include "app/playthrough/PlayerSight.h"
#include "app/playthrough/StageReader.h"
#include "engine/ui/Visibility.h"
#include "game/data/CatalogueShape.h"
#include "game/data/EvidenceController.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/ScreenNames.h"

namespace playthrough {
namespace {

using P = game::PlayerPrefHelper;

// A path that finds no node counts as not pressable, so a widget moved or renamed in a scene shows
// up here as a wait that times out.
constexpr const char* kStart = "Canvas/Button_Start";
constexpr const char* kPlay = "Canvas/Panel_StartStage/Content/Button_Play";
constexpr const char* kNeedTickets = "NeedTickets/Card";
constexpr const char* kFreeTicket = "NeedTickets/Card/FreeCoin";
constexpr const char* kVideoClose = "AdPanel/Close";
constexpr const char* kReward = "Canvas/PopCanvas/Panel_Reward/Card/Button_GetReward";
constexpr const char* kChapterEnd =
    "Canvas/PopCanvas/Panel_NextStage/Panel_ChapterEnd/Button_ChapterEnd";
constexpr const char* kNextStage = "Canvas/PopCanvas/Panel_NextStage";
// The rating prompt the stage select shows after a solved case; the player answers later.
constexpr const char* kRateLater = "Canvas/RatePrompt/Card/Later";
constexpr const char* kToSelect = "Canvas/PopCanvas/Panel_NextStage/Button_Tool";

// Bounds of game time for what a player waits for.
constexpr float kScreenSeconds = 5;
constexpr float kPanelSeconds = 5;
// A house video loads within seconds and plays for a few more.
constexpr float kVideoSeconds = 120;
// A player reading fast takes a few minutes over a stage; none takes an hour.
constexpr float kStageSeconds = 60 * 60;
// Taps on a chapter's header before its tiles must have shown.
constexpr int kHeaderTries = 3;
// Longer than any animation or wait of a stage with nothing to press.
constexpr float kIdleSeconds = 90;

// Ends with a slash so callers can append a child: chapter 2 gives
// "Canvas/Page1/ChapterScroll/Column/Chapter2/".
std::string tilesOf(int chapter) {
    return "Canvas/Page1/ChapterScroll/Column/Chapter" + std::to_string(chapter) + "/";
}

std::string stageName(int chapter, int stage) {
    return std::to_string(chapter) + "-" + std::to_string(stage);
}

}  // namespace

// Looks the node up anew on each call, so no node pointer is held across frames or screen changes.
bool StagePlayer::pressable(const std::string& path) const {
    return canPress(game_.world(), game_.harness().node(path));
}

bool StagePlayer::tap(const std::string& path) {
    if (!pressable(path))
        return false;
    if (beforeTap) {
        beforeTap();
        if (!pressable(path))
            return false;
    }
    game_.harness().tap(path);
    if (afterFrame)
        afterFrame();
    return true;
}

// Tests the condition before running a frame, so one that already holds costs no game time, and
// once more after the loop, because the last frame may have made it true. The bound is game time,
// not clock time: with a dt of 0.02 s, 5 seconds is about 250 rounds.
bool StagePlayer::waitFor(const std::function<bool()>& seen, float seconds) {
    engine::Harness& harness = game_.harness();
    for (float waited = 0; waited < seconds; waited += harness.dt()) {
        if (seen())
            return true;
        // The rating prompt can cover what is waited for, so every round tries to dismiss it. A
        // successful tap has run a frame already; otherwise one must be run here, or the game
        // would stand still.
        if (!tap(kRateLater))
            harness.frames(1);
        if (afterFrame)
            afterFrame();
    }
    return seen();
}

// Returns false in every case so that a step can end with "return fail(...)". A screenshot that
// cannot be written only changes the text, for example "stage 2-3: ...; no screenshot: ...", and
// never hides the first reason.
bool StagePlayer::fail(int chapter, int stage, const std::string& what) {
    failure_ = "stage " + stageName(chapter, stage) + ": " + what;
    if (!coverage_.lastEntry().empty())
        failure_ += "; last line shown: " + coverage_.lastEntry();
    const std::filesystem::path shot = shots_ / ("stuck-" + stageName(chapter, stage) + ".png");
    std::string error;
    std::error_code ec;
    std::filesystem::create_directories(shots_, ec);
    if (game_.screenshot(shot, error))
        failure_ += "; screenshot " + shot.string();
    else
        failure_ += "; no screenshot: " + error;
    return false;
}

// The first step to fail stops the chain, so its message is the one kept. A success does not clear
// an older message: failure() has meaning only after a false.
bool StagePlayer::play(int chapter, int stage) {
    return toStageSelect(chapter, stage) && openStartPage(chapter, stage) &&
           startStage(chapter, stage) && read(chapter, stage) && leaveStage(chapter, stage);
}

// Returns at once when the stage select is already up, which is where leaveStage() ends, so stages
// can be played one after another without passing the main screen.
bool StagePlayer::toStageSelect(int chapter, int stage) {
    engine::World& world = game_.world();
    if (world.screenName() == game::ScreenNames::kLevelScene)
        return true;
    const bool onMain = waitFor([this] { return pressable(kStart); }, kScreenSeconds);
    if (!onMain || !tap(kStart) ||
        !waitFor([&world] { return world.screenName() == game::ScreenNames::kLevelScene; },
                 kScreenSeconds))
        return fail(chapter, stage, "the stage select never came from " + world.screenName());
    return true;
}

bool StagePlayer::openStartPage(int chapter, int stage) {
    const std::string tiles = tilesOf(chapter);
    const std::string tile = tiles + "StageItem/Stage" + std::to_string(stage);
    const std::string header = tiles + "Header";
    // The chapter's drawer opens from its header; an open one shows its tiles already. A popup
    // that comes up just then takes the tap on the header, so the player taps it again.
    for (int tries = 0; tries < kHeaderTries && !pressable(tile); ++tries) {
        if (!waitFor([&] { return pressable(tile) || pressable(header); }, kPanelSeconds))
            return fail(chapter, stage, "neither its tile nor its chapter's header can be pressed");
        if (!pressable(tile))
            tap(header);
        waitFor([&] { return pressable(tile); }, kPanelSeconds);
    }
    if (!pressable(tile))
        return fail(chapter, stage, "its tile never could be pressed");
    tap(tile);
    if (!waitFor([this] { return pressable(kPlay); }, kPanelSeconds))
        return fail(chapter, stage, "the start page's Play never could be pressed");
    return true;
}

// Two rounds are enough for a player without tickets: the first Play brings the popup and a video
// earns a ticket, the second Play enters the stage. With a ticket in hand the first round returns.
bool StagePlayer::startStage(int chapter, int stage) {
    engine::World& world = game_.world();
    const std::string screen = game::ScreenNames::Stage(chapter, stage);
    const auto arrived = [&] { return world.screenName() == screen; };
    for (int tries = 0; tries < 2; ++tries) {
        tap(kPlay);
        // The card is not tapped itself, so being visible is enough; the button on it is checked
        // in earnTicket().
        const auto needsTicket = [this] {
            const engine::Node* card = game_.harness().node(kNeedTickets);
            return card && engine::isVisible(*card);
        };
        if (!waitFor([&] { return arrived() || needsTicket(); }, kScreenSeconds))
            return fail(chapter, stage, "Play led neither to the stage nor to the ticket popup");
        if (arrived())
            return true;
        if (!earnTicket())
            return fail(chapter, stage, "no ticket could be earned with a video");
        // tap() would silently do nothing while the popup or the video still covers Play, and the
        // second round would be lost.
        if (!waitFor([this] { return pressable(kPlay); }, kPanelSeconds))
            return fail(chapter, stage, "Play never came back after the video");
    }
    return fail(chapter, stage, "a video's ticket still did not start the stage");
}

// What a player without tickets does: the popup's free-ticket button once the video is ready,
// the video until it has paid (its close button is up sooner, for those who give up), then
// its close button.
bool StagePlayer::earnTicket() {
    // Read before the video starts, so that the payment can be seen as exactly one more, for
    // example 0 and then 1. A false from here carries no message; startStage() supplies it.
    const int before = P::GetTickets();
    return waitFor([this] { return pressable(kFreeTicket); }, kVideoSeconds) && tap(kFreeTicket) &&
           waitFor([&] { return P::GetTickets() == before + 1 && pressable(kVideoClose); },
                   kVideoSeconds) &&
           tap(kVideoClose);
}

bool StagePlayer::read(int chapter, int stage) {
    StageReader reader(
        game_.harness(), [this](int count) { return decider_.choice(count); },
        [this, chapter](int note) {
            const std::string right =
                game::EvidenceController::CaseFor(chapter)[static_cast<std::size_t>(note - 1)]
                    .Answer;
            if (decider_.answerNoteRight())
                return right;
            return std::string(right == "A" ? "B" : "A");
        },
        [this](const std::vector<bool>& right) { return decider_.card(right); });
    reader.afterFrame = afterFrame;
    reader.entryShown = [this] { return coverage_.lastEntry(); };
    reader.beforeTap = beforeTap;
    const bool presentation = stage == game::CatalogueShape::kStagesPerChapter;
    if (!reader.playToReward(kStageSeconds, kIdleSeconds))
        return fail(chapter, stage, reader.stuck);
    for (int note : reader.notesAnswered)
        coverage_.noteAnswered(chapter, note,
                               P::GetNote(chapter, note) == game::NoteStatus::Success);
    for (const std::string& card : reader.cardNames)
        coverage_.cardAwarded(card);
    if (presentation)
        coverage_.reportEnded(chapter,
                              P::GetChapterStatus(chapter) == game::ChapterStatus::Complete);
    return true;
}

bool StagePlayer::leaveStage(int chapter, int stage) {
    engine::World& world = game_.world();
    const auto onStageSelect = [&] { return world.screenName() == game::ScreenNames::kLevelScene; };
    // The result can be ignored: read() returned because this button was pressable, and no frame
    // has run since.
    tap(kReward);
    const auto nextShows = [this] {
        const engine::Node* panel = game_.harness().node(kNextStage);
        return panel && engine::isVisible(*panel);
    };
    if (!waitFor(nextShows, kPanelSeconds))
        return fail(chapter, stage, "the next-stage panel never came after the reward");
    // Back to the stage select from the panel: after a case the chapter-end button, after
    // another stage the button that records it done and opens the next one.
    const char* back = stage == game::CatalogueShape::kStagesPerChapter ? kChapterEnd : kToSelect;
    // The panel can be visible before its button can be pressed, so the two are waited for
    // separately and fail with different messages.
    if (!waitFor([&] { return pressable(back); }, kPanelSeconds))
        return fail(chapter, stage, "the next-stage panel offers no way back to the stages");
    tap(back);
    if (!waitFor(onStageSelect, kScreenSeconds))
        return fail(chapter, stage, "the stage select never came after the stage");
    return true;
}

}  // namespace playthrough
