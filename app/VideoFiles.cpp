/*
 * Looks for a clip in the content's "video" folder, trying .mp4, then .webm, then .mkv; a refused
 * name or no match gives an empty path.
 */
#include "app/VideoFiles.h"

#include "engine/core/Log.h"
#include "engine/resources/ContentPath.h"

namespace app {

std::filesystem::path findVideo(const std::filesystem::path& contentRoot, const std::string& clip) {
    if (const std::string problem = engine::contentPathProblem(clip); !problem.empty()) {
        engine::Log::warning("video path '" + clip + "' refused: " + problem);
        return {};
    }
    for (const char* ext : {".mp4", ".webm", ".mkv"}) {
        std::filesystem::path file = contentRoot / "video" / (clip + ext);
        // With an error code, a missing file gives false instead of an exception.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec))
            return file;
    }
    return {};
}

}  // namespace app
