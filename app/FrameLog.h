#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/FrameTimes.h"

namespace app {

// `--frame-log FILE`: one line a frame, "frame step draw present total" in milliseconds, after
// a '#' line naming the columns. Each line is written out as its frame ends, so a reader of a
// pipe (a benchmark) sees the first frame when it is presented.
class FrameLog {
  public:
    // Null, with the reason in `error`, when the file cannot be opened for writing.
    static std::unique_ptr<FrameLog> open(const std::filesystem::path& file, std::string& error);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void write(const engine::FrameTimes& times);

  private:
    explicit FrameLog(std::FILE* file) : file_(file) {}

    std::FILE* file_;
    long frames_ = 0;
};

}  // namespace app
