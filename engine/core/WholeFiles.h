#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Reads a whole file. Nothing, with the reason in `error`, when it is a folder or cannot be
// read to its end.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string& error);

// Who may read a file the game writes.
enum class FileAccess {
    Everyone,   // 0666 less the umask, as any file the program writes
    OwnerOnly,  // 0600 from the moment the file exists: a login session, a push token
};

// Every file the game writes goes through here. It writes `bytes` as the whole of `file`, so
// that readers (and the next start) find either the old file or the new one, never a
// truncated one, even when the disk fills up halfway: into a temporary file beside it, every
// write, the fsync and the close checked, then renamed over it. A failure leaves the old file
// as it was and no temporary file behind. A target that exists and is not a regular file (a
// device such as /dev/stdout) is written in place, since a rename would replace the device
// itself.
bool replaceWholeFile(const std::filesystem::path& file, std::span<const std::byte> bytes,
                      std::string& error, FileAccess access = FileAccess::Everyone);
bool replaceWholeFile(const std::filesystem::path& file, std::string_view text, std::string& error,
                      FileAccess access = FileAccess::Everyone);

}  // namespace engine
