#pragma once

#include "game/data/ChapterStatus.h"

namespace game {

// What a chapter header shows when it is created, from its chapter's stored status.
struct ChapterHeaderLook {
    enum class Kind {
        Open,      // hide the lock cover, make the header pressable, show the arrow
        FirstRun,  // chapter 1 on a fresh installation: open it, keep the drawing this visit
        Locked,    // show the lock cover, the header cannot be pressed
    };

    Kind kind = Kind::Locked;
    bool showDone = false;  // a solved case also shows its done mark

    static ChapterHeaderLook decide(int chapter, ChapterStatus status);
};

}  // namespace game
