/*
 * Sizes the buffer from the end position, then fills it in one read; an empty file gives an empty
 * string, not a failure.
 */
#include "engine/core/FileBytes.h"

#include <fstream>
#include <system_error>

namespace engine {

std::optional<std::string> readFileBytes(const std::filesystem::path& file, std::string& problem) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so a missing
    // file ends here too.
    if (!std::filesystem::is_regular_file(file, ec)) {
        problem = "cannot open " + file.string();
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        problem = "cannot open " + file.string();
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    in.seekg(0);
    if (size > 0 && !in.read(bytes.data(), size)) {
        problem = "cannot read " + file.string();
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
