#pragma once

#include <string>

namespace app {

// While it lives, SIGTERM, SIGINT and SIGHUP ask the game to stop instead of killing it, so
// the run ends as a normal one does: the last frame finished, the database closed, the log's
// last line written. The handler only records the signal; the frame loops look at it.
class StopSignal {
  public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    // The signal that asked to stop, or 0 while none has.
    static int received();
    static bool requested() { return received() != 0; }
    // The name of that signal without its SIG ("TERM").
    static std::string receivedName();
};

}  // namespace app
