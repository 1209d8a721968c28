#pragma once

#include <string>

namespace engine {

// While it lives, what the process writes to standard error (file descriptor 2) goes to a
// temporary file instead; take() ends the capture and returns it. For libraries that print
// to standard error themselves (the ALSA library, opening a sound device that is not there),
// so their chatter can go to the log at debug level instead of the player's terminal. When no
// temporary file can be made nothing is captured and standard error stays as it was.
class StderrCapture {
  public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::string take();

  private:
    void restore();

    int saved_ = -1;
    int file_ = -1;
};

// Each line of library chatter as a debug line of the log, marked with `source`.
void logChatter(const std::string& source, const std::string& chatter);

}  // namespace engine
