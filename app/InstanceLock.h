#pragma once

#include <filesystem>

namespace app {

// Marks a data folder as in use by one running game (an advisory lock on casebook.lock), so
// a second start can hand its link over instead of opening the same save twice.
class InstanceLock {
  public:
    explicit InstanceLock(const std::filesystem::path& dataFolder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another process holds the folder.
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace app
