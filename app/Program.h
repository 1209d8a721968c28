#pragma once

#include "app/Options.h"

namespace app {

// Exit codes of the program.
inline constexpr int kExitDone = 0;
// A script expectation or a screenshot failed, or the game could not start.
inline constexpr int kExitFailed = 1;
inline constexpr int kExitBadInput = 2;  // a bad command line or script

// One run of the game as the command line asks: settings and logs in the data folder, the
// first screen, then a window, a headless run or a script, and what is to be written at the
// end (screenshot, node tree).
int runProgram(const Options& options);

}  // namespace app
