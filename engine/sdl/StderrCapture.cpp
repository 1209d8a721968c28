/*
 * Points descriptor 2 at a temporary file, so stdio output and raw writes alike land there, and
 * keeps a duplicate of the old descriptor to put back. A `saved_` of -1 means no redirection is
 * active, so take() followed by the destructor restores just once. logChatter then splits such
 * text into log lines, skipping empty ones.
 */
#include "engine/sdl/StderrCapture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

StderrCapture::StderrCapture() {
    std::FILE* temporary = std::tmpfile();
    if (!temporary)
        return;
    file_ = ::dup(::fileno(temporary));
    std::fclose(temporary);  // the duplicate keeps the unnamed file alive
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    if (file_ < 0 || saved_ < 0 || ::dup2(file_, STDERR_FILENO) < 0) {
        if (saved_ >= 0)
            ::close(saved_);
        if (file_ >= 0)
            ::close(file_);
        saved_ = file_ = -1;
    }
}

StderrCapture::~StderrCapture() {
    restore();
}

void StderrCapture::restore() {
    if (saved_ < 0)
        return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
}

std::string StderrCapture::take() {
    restore();
    std::string text;
    if (file_ < 0)
        return text;
    // Descriptor 2 shared this file's offset, which stands after the last write; without the seek
    // nothing would be read.
    char buffer[4096];
    ::lseek(file_, 0, SEEK_SET);
    for (ssize_t got; (got = ::read(file_, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(file_);
    file_ = -1;
    return text;
}

void logChatter(const std::string& source, const std::string& chatter) {
    std::istringstream lines(chatter);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty())
            Log::debug(source + ": " + line);
    }
}

}  // namespace engine
