/*
 * Turns the stage prices and the scanned layouts into lists of problem texts, where an empty list
 * means nothing was found. Prices are asked of StageButtonLook::decide instead of being read
 * straight from the catalogue, so a price that depends on progress is judged as the player would
 * meet it. The layout side looks at the screens that ask for tickets, then tries the advert
 * manager's retry waits once for all of them. The two checks share no state and can run in either
 * order.
 */
#include "game/validate/FreeWayOn.h"

#include <algorithm>
#include <cmath>

#include "game/data/ScreenNames.h"
#include "game/play/StageButtonLook.h"
#include "game/shell/AdwaveInit.h"
#include "game/validate/StageScreens.h"

namespace game {
namespace {

// However long the video service stays down, the next try comes within a day.
constexpr double kLongestRetrySeconds = 24 * 60 * 60;
// Failures in a row looked at: far past the point where the wait stops growing.
constexpr int kFailuresLookedAt = 1000;

std::string stageLabel(const StageInfo& s) {
    return "stage " + std::to_string(s.chapter) + "-" + std::to_string(s.stage);
}

// The chapter is set to Playing for each query, so for a given stage its status is the one part of
// the progress that varies between calls.
int priceWhen(const StageInfo& s, bool presentation, StageStatus status) {
    StageButtonProgress progress;
    progress.chapter = ChapterStatus::Playing;
    progress.stage = status;
    return StageButtonLook::decide(presentation, s.stage, s.Tickets, progress).price;
}

// A field the layout does not write comes in as null and does not count as false, so checkScreen
// reports the rewarded video as off just when the layout says so outright.
bool isFalse(const engine::Value* v) {
    return v && v->kind == engine::Value::Kind::Bool && !v->boolean;
}

// Null, a value that is not text and an empty text all count as naming nothing, so here, unlike in
// isFalse, a field left out is a problem.
bool names(const engine::Value* v) {
    return v && v->kind == engine::Value::Kind::String && !v->text.empty();
}

void checkScreen(const engine::ScannedLayout& layout, std::vector<std::string>& out) {
    const std::string head = layout.file + ":0: " + layout.name + " asks for tickets, but ";
    const engine::ScannedComponent* ads = layout.findComponent("AdwaveInit");
    if (!ads)
        out.push_back(head + "holds no advert manager (AdwaveInit), so no video can pay one");
    else if (const engine::Value* on = ads->field("IsRewardedAdEnable"); isFalse(on))
        out.push_back(on->where() + ": " + layout.name +
                      " asks for tickets, but its advert manager has the rewarded video off "
                      "(IsRewardedAdEnable), so no video can pay one");
    const engine::ScannedComponent* popup = layout.findComponent("NeedTickets");
    if (!popup)
        out.push_back(head + "holds no not-enough-tickets popup (NeedTickets) to offer a video");
    else if (!names(popup->field("FreeCoin")))
        out.push_back(head + "its not-enough-tickets popup has no free-ticket button (FreeCoin)");
}

void checkRetries(std::vector<std::string>& out) {
    for (int failures = 1; failures <= kFailuresLookedAt; ++failures) {
        const double wait = AdwaveInit::RetryDelay(failures);
        // Testing for the good case also catches NaN, which fails it. A wait of 86400 s passes,
        // one of 86401 s is reported.
        if (std::isfinite(wait) && wait > 0 && wait <= kLongestRetrySeconds)
            continue;
        out.push_back("advert manager: after " + std::to_string(failures) +
                      " failed video loads it waits " + std::to_string(wait) +
                      " s before the next, so a player with no tickets may never see a video "
                      "load");
        // Stops at the first bad wait, since a delay that has gone wrong could otherwise add up to
        // a thousand near-identical problems.
        return;
    }
}

}  // namespace

std::vector<std::string> checkStagePrices(
    const std::array<StageInfo, CatalogueShape::kStageCount>& stages) {
    std::vector<std::string> problems;
    const std::string where = "case catalogue: ";
    for (const StageInfo& s : stages) {
        const bool presentation = CatalogueShape::isPresentationStage(s.stageID);
        if (s.Tickets < 0)
            problems.push_back(where + stageLabel(s) + " costs " + std::to_string(s.Tickets) +
                               " tickets: a price below zero would pay the player for playing");
        if (presentation) {
            for (StageStatus status : {StageStatus::Lock, StageStatus::Playable,
                                       StageStatus::Reading, StageStatus::Done}) {
                if (const int price = priceWhen(s, true, status); price != 0) {
                    problems.push_back(where + stageLabel(s) + " presents the case but costs " +
                                       std::to_string(price) +
                                       " tickets: a player with none could not finish the "
                                       "chapter");
                    // One price problem per stage is enough, whichever of the four statuses
                    // charges first.
                    break;
                }
            }
        } else if (const int price = priceWhen(s, false, StageStatus::Reading); price != 0) {
            problems.push_back(where + stageLabel(s) + " costs " + std::to_string(price) +
                               " tickets again once started: a player who left it halfway "
                               "with none could not go on");
        }
    }
    return problems;
}

std::vector<std::string> checkFreeTickets(const std::vector<engine::ScannedLayout>& layouts) {
    std::vector<std::string> problems;
    const std::vector<StageScreen> stages = stageScreens(layouts, {});
    for (const engine::ScannedLayout& layout : layouts) {
        // Stage screens are matched by address, so this loop must go by reference over the same
        // vector stageScreens was given; a copied layout would match none of them.
        const bool asks = layout.name == ScreenNames::kLevelScene ||
                          std::any_of(stages.begin(), stages.end(),
                                      [&](const StageScreen& s) { return s.layout == &layout; });
        if (asks)
            checkScreen(layout, problems);
    }
    checkRetries(problems);
    return problems;
}

}  // namespace game
