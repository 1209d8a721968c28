#pragma once

#include <string>
#include <vector>

#include "game/validate/StageScreens.h"

namespace game {

// Whether every chapter can be played to its end whatever the player answers, found by
// walking the stages' conversations (ConversationWalk) from the content alone:
//   - a story stage, for every way its notes can be answered (each right or wrong), ends
//     every path at its reward panel or a hand-over, and asks every note of its notebook on
//     the way, so that each note's card reaches the case report;
//   - every question of the case report expects the card of a note of the chapter that some
//     stage asks and that the catalogue gives a correct option (so answering it right makes
//     the card right); the report has that card, no two questions expect the same card, and
//     there is one question per evidence item;
//   - a player who answers every note wrong and hands in failing cards still reaches the
//     report (opened from nothing: ChapterProofCount 0 and no report question judged), sees
//     conversation "End" open the reward panel, and can replay the chapter: each stage
//     played again from what its save slot kept still ends, and the report opens afresh.
std::vector<std::string> checkSolvability(const std::vector<StageScreen>& screens);

}  // namespace game
