#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/VideoDecoder.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace engine {

// Decodes a clip's video stream with libavformat and libavcodec and turns each shown frame
// into RGBA with libswscale. Frames between two calls are decoded but not converted.
class FfmpegVideoDecoder : public VideoDecoder {
  public:
    static std::unique_ptr<FfmpegVideoDecoder> open(const std::filesystem::path& file,
                                                    std::string& error);
    ~FfmpegVideoDecoder() override;
    FfmpegVideoDecoder(const FfmpegVideoDecoder&) = delete;
    FfmpegVideoDecoder& operator=(const FfmpegVideoDecoder&) = delete;

    double length() const override { return length_; }
    int width() const override;
    int height() const override;
    bool advanceTo(double seconds, PixelImage& frame) override;
    bool rewind() override;

    // The factory the video system takes.
    static std::unique_ptr<VideoDecoder> make(const std::filesystem::path& file,
                                              std::string& error);

  private:
    FfmpegVideoDecoder() = default;
    bool decodeNext();
    double secondsOf(const AVFrame* frame) const;
    bool convert(const AVFrame* source, PixelImage& out);

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    SwsContext* scaler_ = nullptr;
    std::vector<uint8_t> converted_;  // padded rows, see convert()
    AVFrame* pending_ = nullptr;      // decoded, not yet due
    AVFrame* latest_ = nullptr;       // the newest frame that is due
    AVPacket* packet_ = nullptr;
    int stream_ = -1;
    double length_ = 0;
    double startSeconds_ = 0;
    bool havePending_ = false;
    bool draining_ = false;
    bool ended_ = false;
};

}  // namespace engine
