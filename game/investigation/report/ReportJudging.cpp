/*
 * Judges a submitted card from its note's quest state and builds the matching event name and card
 * face. The functions keep no state, so they can be called in any order. reportEventName takes its
 * ending from outcomeSuffix, which keeps the endings in one place.
 */
#include "game/investigation/report/ReportJudging.h"

namespace game {

SubmissionOutcome judgeSubmission(bool expectedCard, dialogue::QuestState noteState) {
    if (!expectedCard)
        return SubmissionOutcome::Wrong;
    return noteState == dialogue::QuestState::Success ? SubmissionOutcome::Success
                                                      : SubmissionOutcome::Failure;
}

std::string_view outcomeSuffix(SubmissionOutcome outcome) {
    switch (outcome) {
        case SubmissionOutcome::Success:
            return " : Success";
        case SubmissionOutcome::Failure:
            return " : Failure";
        // Falls to the return after the switch, so a value outside the enum also gets a defined
        // suffix.
        case SubmissionOutcome::Wrong:
            break;
    }
    return " : Wrong";
}

// The two zeros are literal, not padding: question 3 gives report003, question 10 would give
// report0010.
std::string reportEventName(int chapter, int question, SubmissionOutcome outcome) {
    return "Level_" + std::to_string(chapter) + "_report00" + std::to_string(question) +
           std::string(outcomeSuffix(outcome));
}

std::optional<CardFace> cardFaceFor(dialogue::QuestState noteState, std::string_view correct) {
    // Anything but "A", an empty string included, is treated as "B".
    const std::string other = correct == "A" ? "B" : "A";
    const std::string right = correct == "A" ? "A" : "B";
    if (noteState == dialogue::QuestState::Success)
        return CardFace{2, right};
    if (noteState == dialogue::QuestState::Failure)
        return CardFace{1, other};
    return std::nullopt;
}

bool cardOffered(dialogue::QuestState noteState) {
    return noteState == dialogue::QuestState::Success || noteState == dialogue::QuestState::Failure;
}

}  // namespace game
