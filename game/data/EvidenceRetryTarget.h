#pragma once

namespace game {

// The case report as the evidence retry tool sees it: the tool brings the card that answers
// the current question back into the carousel, or shows the no-proof panel when the player
// never had it. The report's controller implements it; the tool-use code reaches it by kind
// (world.findComponent<EvidenceRetryTarget>()).
class EvidenceRetryTarget {
  public:
    virtual ~EvidenceRetryTarget() = default;
    virtual void ReportTool() = 0;
};

}  // namespace game
