/*
 * Reads and writes files as complete units and reports failures as text. A write first looks at
 * the target: a special file is written directly, while a regular or new one goes through a
 * temporary sibling that is synced, closed and renamed into place. The write helpers hand the
 * errno value up in an int, so later clean-up calls cannot overwrite it before the message is
 * built.
 */
#include "engine/core/WholeFiles.h"

#include "engine/core/LogText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string because(const fs::path& file, const char* doing, int err) {
    return "cannot " + std::string(doing) + " '" + escapeForLog(file.string()) +
           "': " + std::strerror(err);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// write may take fewer bytes than offered, so the span shrinks by what was taken: 4 of 10 bytes
// leaves 6 for the next round.
bool writeAll(int fd, std::span<const std::byte> bytes, int& err) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so ENOSPC supplies a reason, and giving up here avoids
            // an endless loop.
            err = n < 0 ? errno : ENOSPC;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes and closes, both checked; the descriptor is closed either way.
bool writeAndClose(int fd, std::span<const std::byte> bytes, bool sync, int& err) {
    bool ok = writeAll(fd, bytes, err);
    if (ok && sync && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    // The first error wins: a failing close is reported only when the write and sync succeeded.
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    return ok;
}

bool writeInPlace(const fs::path& file, std::span<const std::byte> bytes, std::string& error) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        error = because(file, "open", errno);
        return false;
    }
    int err = 0;
    // No sync here, because pipes and some devices refuse fsync and a good write would then count
    // as failed.
    if (!writeAndClose(fd, bytes, false, err)) {
        error = because(file, "write", err);
        return false;
    }
    return true;
}

// A name no other writer in this process or another one picks: the process id and a count.
fs::path temporaryBeside(const fs::path& file) {
    static std::atomic<unsigned> count{0};
    // The same folder means the same file system, which rename needs. The first temporary for
    // "save.json" in process 42 is ".save.json.42.0.tmp".
    return file.parent_path() / ("." + file.filename().string() + "." + std::to_string(::getpid()) +
                                 "." + std::to_string(count++) + ".tmp");
}

}  // namespace

std::optional<std::string> readWholeFile(const fs::path& file, std::string& error) {
    std::error_code ec;
    // Opening a folder for reading can succeed and fail only at the first read, so it is caught
    // here with a clearer message.
    if (fs::is_directory(file, ec)) {
        error = "'" + escapeForLog(file.string()) + "' is a folder, not a file";
        return std::nullopt;
    }
    const std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        error = because(file, "read", errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[1 << 14];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in.get())) > 0)
        text.append(buffer, n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    if (std::ferror(in.get())) {
        error = because(file, "read", errno);
        return std::nullopt;
    }
    return text;
}

bool replaceWholeFile(const fs::path& file, std::span<const std::byte> bytes, std::string& error,
                      FileAccess access) {
    struct stat existing {};
    if (::stat(file.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            error = "'" + escapeForLog(file.string()) + "' is a folder";
            return false;
        }
        if (!S_ISREG(existing.st_mode))
            return writeInPlace(file, bytes, error);
    }
    const fs::path temporary = temporaryBeside(file);
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
    // O_EXCL makes the open fail if the name is already taken, so an existing file is not
    // overwritten.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        error = because(file, "write", errno);
        return false;
    }
    int err = 0;
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (!writeAndClose(fd, bytes, true, err)) {
        ::unlink(temporary.c_str());
        error = because(file, "write", err);
        return false;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        // Saved first, since unlink may change errno.
        err = errno;
        ::unlink(temporary.c_str());
        error = because(file, "replace", err);
        return false;
    }
    return true;
}

bool replaceWholeFile(const fs::path& file, std::string_view text, std::string& error,
                      FileAccess access) {
    return replaceWholeFile(file, std::as_bytes(std::span(text.data(), text.size())), error,
                            access);
}

}  // namespace engine
