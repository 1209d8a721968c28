#pragma once

#include <string>

namespace game {

// What the case report asks of the stage screen it plays on: the transition curtain, the
// no-proof panel and the save of the stage's conversation state. The stage screen's popup
// controller implements it; the report reaches it by kind
// (world.findComponent<PresentationStage>()).
class PresentationStage {
  public:
    virtual ~PresentationStage() = default;
    // "P", "S" or "F"; any other mode only covers the screen for a moment.
    virtual void transitionAnim(const std::string& mode) = 0;
    virtual void NoProof() = 0;
    // Writes the stage's save slot on the next frame.
    virtual void saveStageState() = 0;
};

}  // namespace game
