#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/playthrough/HeadlessGame.h"
#include "app/playthrough/LayoutCheck.h"

namespace playthrough {

// Checks the layout of the screen whenever the player is about to act, once it has come to
// rest as a player waits for it to, and keeps each problem once however often it is met. With
// a folder for pictures, the frame a problem was first met on is saved there with both of its
// nodes framed.
class LayoutWatch {
  public:
    LayoutWatch(HeadlessGame& game, std::filesystem::path shots)
        : game_(game), looker_(game.fonts()), check_(game.pictures()), shots_(std::move(shots)) {}

    // Runs frames (each followed by `afterFrame`) until nothing on screen moves or fades, for
    // at most kRestSeconds, then checks.
    void look(const std::function<void()>& afterFrame);
    static constexpr float kRestSeconds = 1;
    const std::vector<LayoutProblem>& problems() const { return problems_; }

  private:
    void picture(LayoutProblem& problem);

    HeadlessGame& game_;
    ScreenLooker looker_;
    LayoutCheck check_;
    std::filesystem::path shots_;
    std::set<std::string> seen_;
    std::vector<LayoutProblem> problems_;
};

}  // namespace playthrough
