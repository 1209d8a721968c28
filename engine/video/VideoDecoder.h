#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/PixelImage.h"

namespace engine {

// Reads the frames of one clip in order, as RGBA pictures.
class VideoDecoder {
  public:
    virtual ~VideoDecoder() = default;
    // The clip's length in seconds.
    virtual double length() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Brings `frame` to the picture on screen `seconds` after the start (bumping its version
    // when the pixels change). Time only goes forward between rewinds. False once the clip
    // has ended or cannot be read further.
    virtual bool advanceTo(double seconds, PixelImage& frame) = 0;
    // Back to the first frame; false when the clip cannot be read again.
    virtual bool rewind() = 0;
};

// Opens a clip file; null with the reason in `error` when it cannot.
using VideoDecoderFactory = std::function<std::unique_ptr<VideoDecoder>(
    const std::filesystem::path& file, std::string& error)>;

}  // namespace engine
