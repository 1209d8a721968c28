#pragma once

#include "engine/video/VideoDecoder.h"

namespace engine {

// The decoder of clip files this platform has (FFmpeg's libraries on a desktop).
VideoDecoderFactory platformVideoDecoders();

}  // namespace engine
