#include "engine/sdl/PlatformVideo.h"

namespace engine {

// The browser build has no decoder of its own yet: a clip asked for does not open, and the
// video system reports it as any clip that cannot be read.
VideoDecoderFactory platformVideoDecoders() {
    return [](const std::filesystem::path& file, std::string& error) {
        error = "this browser build plays no clips (" + file.filename().string() + ")";
        return std::unique_ptr<VideoDecoder>();
    };
}

}  // namespace engine
