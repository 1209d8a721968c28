/*
 * Takes an exclusive flock without waiting and keeps the descriptor open for the object's life,
 * since closing it gives the lock up.
 */
#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace app {

InstanceLock::InstanceLock(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / "casebook.lock";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may change it.
        state_ = errno == EWOULDBLOCK ? State::InUse : State::Unavailable;
        ::close(fd);
        return;
    }
    fd_ = fd;
    state_ = State::Held;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

}  // namespace app
