#pragma once

#include <string>

namespace game {

// A response button as the best-choice hint sees it: the dialogue bridge's response button
// implements it, and registers itself with the in-stage controller when the dialogue engine
// fills it (GameController::registerResponseButton).
class ResponseHintMark {
  public:
    virtual ~ResponseHintMark() = default;
    // Shows the hint state of that name on the button ("Tips").
    virtual void SetStatImage(const std::string& state) = 0;
};

}  // namespace game
