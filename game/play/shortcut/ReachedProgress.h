#pragma once

namespace game {

// Writes the progress a player has on reaching stage `stage` of chapter `chapter` by playing
// the way the story leads: every earlier chapter solved (complete, its stages done, every
// note answered right and every piece of evidence established), the stages before this one
// in its chapter done with their notes answered right, this one paid for and being read, and
// every earlier stage's first clear already rewarded.
void giveProgressOnReaching(int chapter, int stage);

}  // namespace game
