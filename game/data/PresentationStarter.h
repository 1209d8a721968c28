#pragma once

namespace game {

// The case report of a presentation screen as the transition curtain sees it: the curtain
// in mode "P" opens the report once its title is shown. The report's controller implements
// it; the stage screen's popup layer reaches it by kind
// (world.findComponent<PresentationStarter>()).
class PresentationStarter {
  public:
    virtual ~PresentationStarter() = default;
    virtual void DoPresentation() = 0;
};

}  // namespace game
