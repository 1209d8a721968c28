#include "services/PrivateFile.h"

#include "engine/core/Log.h"
#include "engine/core/WholeFiles.h"

namespace services {

namespace fs = std::filesystem;

bool writePrivateFile(const fs::path& file, std::string_view text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::string error;
    if (engine::replaceWholeFile(file, text, error, engine::FileAccess::OwnerOnly))
        return true;
    engine::Log::debug(error);
    return false;
}

}  // namespace services
