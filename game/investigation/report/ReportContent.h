#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// One evidence card of the case report, standing for one note of the chapter. At the start
// of the report it shows the answer the player gave to that note and enters the carousel, or
// hides when the note was never answered. Submitted, it judges the submission, tells the
// conversation and counts a right one in "ChapterProofCount".
//
// Layout as the card is addressed: its own image (dimmed once submitted) and canvas group;
// child 1 the picture of a wrongly answered note, child 2 that of a correctly answered one,
// child 3 the text of the answer.
class ReportContent : public engine::Component {
    ENGINE_COMPONENT(ReportContent)

  public:
    static constexpr int kWrongPicture = 1;
    static constexpr int kRightPicture = 2;
    static constexpr int kAnswerLabel = 3;

    bool isSubmitted = false;
    int chapter = 0;
    // The note number this card stands for (screen data).
    int contentNum = 0;
    std::string Metrixsave_chapter;
    std::string Evidence_Load;
    int SuccessCount = 0;

    void CheckContentState();
    // correctORwrong: "Y" when the card is the one question QuestNum (from 1) expects.
    void ReportThis(const std::string& correctORwrong, int QuestNum);
    // Makes a parked card submittable again.
    void ContentInit();

  private:
    void showFace(int child, const std::string& letter);
};

}  // namespace game
