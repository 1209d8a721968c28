#pragma once

#include "game/data/StageNoteStatus.h"

namespace game {

// The stage-notes recap as the stage select sees it. The recap on the stage-select screen
// implements it; the start page reaches it by kind (world.findComponent<StageNoteRecap>()) to
// enable its notes button, to open the recap and to let the back key close it first.
class StageNoteRecap {
  public:
    virtual ~StageNoteRecap() = default;
    // Get when at least one note of the stage (catalogue id 0..15) has been answered.
    virtual StageNoteStatus CheckStageNote(int mID) = 0;
    // Opens the recap on the stage's answered notes, one page each.
    virtual void ShowStageNote(int mID) = 0;
    virtual bool isShowing() const = 0;
    // Closes the recap as its close button does.
    virtual void CloseStageNote() = 0;
};

}  // namespace game
