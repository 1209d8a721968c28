#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

// Where a video clip's data lies: "Video/Intro" -> a file; an empty path when there is none.
using VideoLookup = std::function<std::filesystem::path(const std::string& clip)>;

// How the video players of one world open clips: the decoder the program installs (FFmpeg
// on every platform we ship) and the lookup from clip paths to files, by default the world's
// resources (content/video/, then the clips the build rendered). Without a decoder no clip
// opens and each player says so once.
class VideoSystem : public FrameSystem {
  public:
    explicit VideoSystem(World& world) : world_(world) {}

    std::vector<FramePhase> phases() const override { return {}; }
    void runPhase(FramePhase, const FrameTime&) override {}

    void setDecoderFactory(VideoDecoderFactory factory) { factory_ = std::move(factory); }
    void setLookup(VideoLookup lookup) { lookup_ = std::move(lookup); }

    // Opens a clip by content path ("house_ad"); null with the reason in `error`.
    std::unique_ptr<VideoDecoder> open(const std::string& clip, std::string& error) const;

  private:
    std::filesystem::path find(const std::string& clip) const;

    World& world_;
    VideoDecoderFactory factory_;
    VideoLookup lookup_;
};

}  // namespace engine
