#pragma once

namespace game {

// The notebook as the answer hint tool sees it. The stage screen's notebook controller
// implements it; the tool-use panel reaches it by kind (world.findComponent<NoteHintTarget>())
// to refuse a second hint on the same question and to show the hint.
class NoteHintTarget {
  public:
    virtual ~NoteHintTarget() = default;
    // Copies the current question's "hint already shown" flag into the tips state.
    virtual void NoteToolStateCheck() = 0;
    // The tips state of the last check: true refuses the tool.
    virtual bool tipsState() const = 0;
    // Highlights the current question's correct option and marks the hint as shown.
    virtual void NoteTool() = 0;
};

}  // namespace game
