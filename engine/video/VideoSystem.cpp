#include "engine/video/VideoSystem.h"

namespace engine {

std::unique_ptr<VideoDecoder> VideoSystem::open(const std::string& clip, std::string& error) const {
    if (!factory_) {
        error = "no video decoder is installed";
        return nullptr;
    }
    const std::filesystem::path file = lookup_ ? lookup_(clip) : std::filesystem::path(clip);
    if (file.empty()) {
        error = "video '" + clip + "' not found";
        return nullptr;
    }
    return factory_(file, error);
}

}  // namespace engine
