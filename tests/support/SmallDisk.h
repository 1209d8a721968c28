#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace test {

// A folder on a disk that a test can fill up, to see what a full disk does to the game's
// files. Two kinds:
// - Tmpfs: a small tmpfs mounted for the test (only where the process may mount, as root);
//   everything that writes there meets the real "no space left on device".
// - SqliteBudget: an ordinary temporary folder, with a SQLite file layer registered as the
//   default for as long as the disk lives, which refuses SQLite's writes past a budget the
//   way a full disk does (SQLITE_FULL, and "disk I/O error" when the log's index cannot
//   grow). Only SQLite's files see this disk as full.
class SmallDisk {
  public:
    enum class Kind { Tmpfs, SqliteBudget };

    // nullptr when this kind cannot be had here (`why` says why): no right to mount.
    static std::unique_ptr<SmallDisk> make(Kind kind, std::string& why);
    static const char* name(Kind kind);

    virtual ~SmallDisk() = default;
    const std::filesystem::path& folder() const { return folder_; }
    // From now on only `bytes` more can be written (counted in 4 KiB blocks).
    virtual void leaveFree(std::uintmax_t bytes) = 0;
    // The disk has room again.
    virtual void makeRoom() = 0;

  protected:
    std::filesystem::path folder_;
};

}  // namespace test
