#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace app {

// Reads a whole file. Nothing, with the reason in `error`, when it is a folder or cannot be
// read to its end.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string& error);

// Writes `bytes` as the whole of `file`, so that readers find either the old file or the new
// one: into a temporary file beside it, every write and the close checked, then renamed over
// it. A failure leaves the old file as it was and no temporary file behind. A target that
// exists and is not a regular file (a device such as /dev/stdout) is written in place, since
// a rename would replace the device itself.
bool replaceWholeFile(const std::filesystem::path& file, std::span<const std::byte> bytes,
                      std::string& error);

}  // namespace app
