#pragma once

namespace game {

// The conversation area as the case report sees it. The in-stage controller implements it;
// the report reaches it by kind (world.findComponent<ReportDialogueLayout>()). While the report
// is open its reactions are spoken in a smaller area below the report's buttons, drawn over
// the report board; afterwards the area is as laid out again.
class ReportDialogueLayout {
  public:
    virtual ~ReportDialogueLayout() = default;
    virtual void enterReportLayout() = 0;
    virtual void leaveReportLayout() = 0;
};

}  // namespace game
