#pragma once

#include <optional>
#include <string>

#include "game/data/ChapterStatus.h"
#include "game/data/StageStatus.h"

namespace game {

// The stored progress a stage button reads when it starts.
struct StageButtonProgress {
    ChapterStatus chapter = ChapterStatus::Lock;
    StageStatus stage = StageStatus::Lock;
    int nowStageID = 0;  // the stage last started in the chapter
    int noteTip = 0;     // 1: the stage's notes were saved with a wrong answer
};

// What a stage button shows and does, worked out from its layout fields and the progress.
// Anything left at "keep" stays as the screen content drew it.
struct StageButtonLook {
    enum class Lock { Keep, Show, Hide };
    enum class Action { None, PlayThisStage, LoadStageProof };

    // The evidence-book button of a chapter carries this stage number.
    static constexpr int kEvidenceBook = 99;

    bool showPresentation = false;
    std::string stageText;  // the stage number; empty on a presentation button
    bool showRed = false;
    Lock lock = Lock::Keep;
    std::optional<bool> interactable;
    Action action = Action::None;
    int price = 0;  // the ticket price PlayThisStage is given
    bool showNoteTip = false;
    // Stage 1 of an opened chapter becomes playable the first time its button starts.
    bool writePlayable = false;

    static StageButtonLook decide(bool isPresentation, int StageNum, int Tickets,
                                  const StageButtonProgress& progress);
};

}  // namespace game
