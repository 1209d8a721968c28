/*
 * Turns a clip name into a decoder: open() checks for a factory, gets the file from find() and
 * passes it on.
 */
#include "engine/video/VideoSystem.h"

#include "engine/resources/Resources.h"

namespace engine {

std::filesystem::path VideoSystem::find(const std::string& clip) const {
    // An installed lookup replaces the resources entirely; a clip it misses is not searched for
    // there.
    if (lookup_)
        return lookup_(clip);
    return world_.system<Resources>().findVideo(clip).value_or(std::filesystem::path());
}

std::unique_ptr<VideoDecoder> VideoSystem::open(const std::string& clip, std::string& error) const {
    if (!factory_) {
        error = "no video decoder is installed";
        return nullptr;
    }
    const std::filesystem::path file = find(clip);
    if (file.empty()) {
        error = "video '" + clip + "' not found";
        return nullptr;
    }
    return factory_(file, error);
}

}  // namespace engine
