#pragma once

namespace game {

// The case report as the evidence retry tool sees it. The case presentation's report
// controller implements it; the tool bag reaches it by kind
// (world.findComponent<ReportToolTarget>()).
class ReportToolTarget {
  public:
    virtual ~ReportToolTarget() = default;
    // Turns the answer list to the correct evidence of the current report question, first
    // putting it back among the choices if it had been taken out; shows the no-proof panel
    // when the evidence cannot be found at all.
    virtual void ReportTool() = 0;
};

}  // namespace game
