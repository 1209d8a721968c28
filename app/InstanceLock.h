#pragma once

#include <filesystem>

namespace app {

// Marks a data folder as in use by one running game (an advisory lock on casebook.lock), so
// a second start can hand its link over instead of opening the same save twice.
class InstanceLock {
  public:
    enum class State {
        Held,         // this process has the folder
        InUse,        // another running game holds it
        Unavailable,  // casebook.lock cannot be made (a read-only folder): nobody can tell
    };

    explicit InstanceLock(const std::filesystem::path& dataFolder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace app
