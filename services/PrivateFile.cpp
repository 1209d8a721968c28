/*
 * Creates the parent folders, writes the text to a `.new` sibling, and renames that over the
 * target once write and close have both succeeded.
 */
#include "services/PrivateFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace services {

namespace fs = std::filesystem;

bool writePrivateFile(const fs::path& file, std::string_view text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const fs::path partial = file.string() + ".new";
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // A short write counts as a failure, so a truncated text is not renamed over the old file.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        fs::remove(partial, ec);
        return false;
    }
    fs::rename(partial, file, ec);
    if (ec)
        fs::remove(partial, ec);
    return !ec;
}

}  // namespace services
