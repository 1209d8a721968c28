/*
 * Checks that saved progress and live components still obey the rules of play, and returns the
 * first breach as text. check() goes from the coin and ticket counts through the status moves to
 * the registered components. Moves are judged against the statuses remembered from the previous
 * call, so one object must follow one play from frame to frame. A new object only records on its
 * first sweep.
 */
#include "app/playthrough/Invariants.h"

#include "game/data/PlayerPrefHelper.h"
#include "game/economy/CoinPanelController.h"
#include "game/economy/NeedTickets.h"
#include "game/economy/TicketPanelController.h"
#include "game/investigation/NoteController.h"
#include "game/investigation/report/ReportController.h"
#include "game/play/GameController.h"
#include "game/play/LevelController.h"
#include "game/play/PopCanvasController.h"
#include "game/shell/SoundManager.h"

namespace playthrough {
namespace {

using P = game::PlayerPrefHelper;

// A registered component must be one of this world's live components.
template <class Registration>
bool belongsTo(const Registration& registration, const engine::World& world) {
    // An empty registration passes, since a screen need not have that component. One that is set
    // must have a node and belong to this very world, so a leftover from an earlier world fails.
    const auto* component = registration.get();
    return !component || (component->node() && component->world() == &world);
}

}  // namespace

bool Invariants::chapterMayMove(game::ChapterStatus from, game::ChapterStatus to) {
    using game::ChapterStatus;
    // The usual case, as most frames change no status. It also lets a complete chapter stay
    // complete.
    if (from == to)
        return true;
    switch (from) {
        // A locked chapter has to be seen as playing first: a jump from Lock to Done between two
        // checks is a breach.
        case ChapterStatus::Lock:
            return to == ChapterStatus::Playing;
        case ChapterStatus::Playing:
            return to == ChapterStatus::Done || to == ChapterStatus::Complete;
        case ChapterStatus::Done:
            return to == ChapterStatus::Complete;
        case ChapterStatus::Complete:
            return false;
    }
    // Reached only by a value outside the enum, which is refused.
    return false;
}

// A stage never locks again, and a stage paid for (Reading) or finished (Done) is never handed
// back as one still to pay for (Playable); a paid replay moves a done stage to Reading.
bool Invariants::stageMayMove(game::StageStatus from, game::StageStatus to) {
    using S = game::StageStatus;
    // Must come before the Lock test, or a stage that simply stays locked would be a breach. Of
    // the other moves, Done to Reading passes and Reading to Playable fails.
    if (from == to)
        return true;
    if (to == S::Lock)
        return false;
    return !(to == S::Playable && (from == S::Reading || from == S::Done));
}

std::optional<std::string> Invariants::checkStatuses() {
    for (int c = 1; c <= kChapters; ++c) {
        const game::ChapterStatus now = P::GetChapterStatus(c);
        // Chapters and stages count from 1 and the arrays from 0, so stage 2-3 is kept in
        // stages_[1][2].
        auto& was = chapters_[static_cast<std::size_t>(c - 1)];
        // Until the first sweep is complete the arrays hold only their initial values, which must
        // not be judged as a previous status.
        if (seen_ && !chapterMayMove(was, now))
            return "chapter " + std::to_string(c) + " moved from status " +
                   std::to_string(static_cast<int>(was)) + " to " +
                   std::to_string(static_cast<int>(now));
        // Updated only after the move has passed. A breach returns before this, so the old status
        // stays and the next check reports the same breach again.
        was = now;
        for (int s = 1; s <= kStages; ++s) {
            const game::StageStatus stageNow = P::GetStageStatus(c, s);
            auto& stageWas =
                stages_[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(s - 1)];
            if (seen_ && !stageMayMove(stageWas, stageNow))
                return "stage " + std::to_string(c) + "-" + std::to_string(s) +
                       " moved from status " + std::to_string(static_cast<int>(stageWas)) + " to " +
                       std::to_string(static_cast<int>(stageNow));
            stageWas = stageNow;
        }
    }
    // Set after the whole sweep, so that every chapter and stage has a starting point before any
    // is judged.
    seen_ = true;
    return std::nullopt;
}

std::optional<std::string> Invariants::check(const engine::World& world) {
    if (P::GetGameCoin() < 0)
        return "coins below 0: " + std::to_string(P::GetGameCoin());
    if (P::GetTickets() < 0)
        return "tickets below 0: " + std::to_string(P::GetTickets());
    if (auto moved = checkStatuses())
        return moved;
    // None is allowed, because not every screen is a stage. Two would mean that an old stage
    // outlived the change to a new one.
    const std::size_t controllers = world.findComponents<game::GameController>(true).size();
    if (controllers > 1)
        return std::to_string(controllers) + " stage controllers at once";
    // The test stops at the first registration that fails, and the message does not say which one
    // it was.
    const bool live = belongsTo(game::GameController::instance, world) &&
                      belongsTo(game::LevelController::instance, world) &&
                      belongsTo(game::PopCanvasController::instance, world) &&
                      belongsTo(game::ReportController::instance, world) &&
                      belongsTo(game::NoteController::instance, world) &&
                      belongsTo(game::SoundManager::instance, world) &&
                      belongsTo(game::NeedTickets::needTicketsPanel, world) &&
                      belongsTo(game::CoinPanelController::instance, world) &&
                      belongsTo(game::TicketPanelController::instance, world);
    if (!live)
        return "a component registered as the one of its kind is not of this world";
    return std::nullopt;
}

}  // namespace playthrough
