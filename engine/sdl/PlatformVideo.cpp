/*
 * Names FFmpeg's decoder maker as the platform's factory; nothing opens here.
 */
#include "engine/sdl/PlatformVideo.h"

#include "engine/sdl/FfmpegVideoDecoder.h"

namespace engine {

VideoDecoderFactory platformVideoDecoders() {
    return &FfmpegVideoDecoder::make;
}

}  // namespace engine
