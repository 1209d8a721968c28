#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dialogue/QuestState.h"

namespace game {

// How one submission of the case report counts.
enum class SubmissionOutcome {
    // The expected card of a note the player answered correctly: the question is right.
    Success,
    // The expected card, but the note was answered wrongly: the card carries the wrong fact.
    Failure,
    // Another card than the one the question expects.
    Wrong,
};

// expectedCard: the card's note is the one the question asks for (the "Y" verdict).
SubmissionOutcome judgeSubmission(bool expectedCard, dialogue::QuestState noteState);

// " : Success", " : Failure" or " : Wrong": the end of the report's analytics event names.
std::string_view outcomeSuffix(SubmissionOutcome outcome);

// "Level_1_report003 : Success": the design event of question q (1-based).
std::string reportEventName(int chapter, int question, SubmissionOutcome outcome);

// Which face a card shows at the start of the report, from its note's quest state and the
// note's correct option ("A" or "B"): the picture child (1 for a wrongly answered note, 2 for
// a correct one) and the option letter the player chose. Nothing for a note never answered or
// in any other state.
struct CardFace {
    int child = 0;
    std::string letter;
};
std::optional<CardFace> cardFaceFor(dialogue::QuestState noteState, std::string_view correct);

// Whether the card enters the carousel: answered notes do, right or wrong.
bool cardOffered(dialogue::QuestState noteState);

}  // namespace game
