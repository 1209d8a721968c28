#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace app {

// The log in the data folder: casebook.log, moved to casebook.1.log (and .1 to .2, ...) when it
// grows past its size, keeping a few old ones. Installed as a sink of the engine's log.
class RotatingLogFile {
  public:
    RotatingLogFile(std::filesystem::path folder, std::uintmax_t maxBytes, int kept);
    ~RotatingLogFile();
    RotatingLogFile(const RotatingLogFile&) = delete;
    RotatingLogFile& operator=(const RotatingLogFile&) = delete;

    bool open() const { return out_.is_open(); }
    const std::filesystem::path& file() const { return file_; }
    void write(const engine::LogLine& line);

  private:
    std::filesystem::path numbered(int n) const;
    void rotate();

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::uintmax_t maxBytes_;
    int kept_;
    std::ofstream out_;
    std::uintmax_t size_ = 0;
    int sink_ = 0;
};

}  // namespace app
