#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "app/playthrough/Coverage.h"
#include "app/playthrough/HeadlessGame.h"
#include "app/playthrough/Strategy.h"

namespace playthrough {

// Plays one stage of the game from the main screen or the stage select as a player does: the
// start button, the chapter's header, the stage's tile, Play (a video for a ticket when the
// tickets do not reach), the stage itself, its reward or chapter-end panel, and back to the
// stage select. Every decision comes from the decider.
class StagePlayer {
  public:
    StagePlayer(HeadlessGame& game, Decider& decider, Coverage& coverage,
                std::filesystem::path shots)
        : game_(game), decider_(decider), coverage_(coverage), shots_(std::move(shots)) {}

    // False when play cannot go on; failure() then names the stage, the last conversation
    // entry and the screenshot taken.
    bool play(int chapter, int stage);
    const std::string& failure() const { return failure_; }

    // Called after every frame the player runs.
    std::function<void()> afterFrame;
    // Called with the screen as the player sees it just before each tap.
    std::function<void()> beforeTap;

  private:
    bool toStageSelect(int chapter, int stage);
    bool openStartPage(int chapter, int stage);
    bool startStage(int chapter, int stage);
    bool earnTicket();
    bool read(int chapter, int stage);
    bool leaveStage(int chapter, int stage);
    bool waitFor(const std::function<bool()>& seen, float seconds);
    bool pressable(const std::string& path) const;
    bool tap(const std::string& path);
    bool fail(int chapter, int stage, const std::string& what);

    HeadlessGame& game_;
    Decider& decider_;
    Coverage& coverage_;
    std::filesystem::path shots_;
    std::string failure_;
};

}  // namespace playthrough
