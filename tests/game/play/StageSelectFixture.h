/*
 * Gives the stage-select tests the node paths of the screen and the taps that lead through it.
 * unfold opens a chapter, and showStartPage goes on from there to a stage's start page; both wait
 * for the movement to end, so the caller can tap or read positions at once. openLevelScene has to
 * come first, as the paths are looked up in the open screen.
 */
#pragma once

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/play/LevelController.h"
#include "tests/game/shell/GameFixture.h"

namespace game::test {

// The stage-select screen and the way into a stage, by the paths a player's taps take.
class StageSelectFixture : public GameFixture {
  protected:
    using P = PlayerPrefHelper;

    static std::string entry(int chapter) {
        return "Canvas/Page1/ChapterScroll/Column/Chapter" + std::to_string(chapter);
    }
    static std::string header(int chapter) { return entry(chapter) + "/Header"; }
    // Stage 99 means the evidence book: tile(2, 99) ends in "Chapter2/StageItem/Book", tile(2, 3)
    // in "Chapter2/StageItem/Stage3".
    static std::string tile(int chapter, int stage) {
        return entry(chapter) + "/StageItem/" +
               (stage == 99 ? std::string("Book") : "Stage" + std::to_string(stage));
    }
    static constexpr const char* kStartPage = "Canvas/Panel_StartStage";
    static constexpr const char* kStartContent = "Canvas/Panel_StartStage/Content";
    static constexpr const char* kPlay = "Canvas/Panel_StartStage/Content/Button_Play";
    static constexpr const char* kNote = "Canvas/Panel_StartStage/Content/Button_Note";
    static constexpr const char* kPrice = "Canvas/Panel_StartStage/Content/Card/Price/Amount";
    static constexpr const char* kTickets = "Canvas/TopBar/Tickets/Count";
    static constexpr const char* kBackButton = "Canvas/TopBar/BackButton";
    static constexpr const char* kPopup = "NeedTickets";

    LevelController* level() const { return LevelController::instance.get(); }

    void openLevelScene() { open("000_LevelScene"); }

    void unfold(int chapter) {
        ASSERT_TRUE(harness->tap(header(chapter)));
        harness->seconds(0.6f);
    }

    // Unfolds the chapter, taps the stage and waits for the start page to slide in.
    void showStartPage(int chapter, int stage) {
        unfold(chapter);
        ASSERT_TRUE(harness->tap(tile(chapter, stage)));
        harness->seconds(1);
    }

    // A missing node gives a value far off any position in use, so the comparison fails in the
    // test instead of a null pointer being followed.
    float localX(const std::string& path) const {
        const engine::Node* n = node(path);
        return n ? n->localPosition().x : -99999;
    }

    // Being active is not enough: the popup counts as shown when its group also takes taps and
    // blocks those meant for the page behind it.
    bool popupShown() const {
        const auto* group = component<engine::CanvasGroup>(kPopup);
        return group && active(kPopup) && group->blocksRaycasts() && group->interactable();
    }
};

}  // namespace game::test
