#pragma once

#include <string_view>

namespace dialogue {

// Seconds a finished line stays up before auto-advance moves on: a short base, a little more
// for every character, and longer rests at the ends of sentences (。！？) than at the pauses
// inside them (，、). Rich-text tags count for nothing. `speed` divides the whole wait (2 waits
// half as long); a speed of zero or below is taken as 1.
double autoAdvanceDelay(std::string_view text, float speed);

}  // namespace dialogue
