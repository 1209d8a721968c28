/*
 * Encodes painted RGBA frames into an MPEG-4 video file through FFmpeg functions reached by way of
 * ffmpeg(). The writer is opened once, fed frames in rising index order and then finished, which
 * drains the encoder and writes the trailer. Each frame passes from the caller's buffer through
 * the colour converter into one reused YUV frame, then through the encoder to the container.
 * Failures come back as false with a message, and the writer's destructor releases whatever had
 * been set up by then.
 */
#include "engine/sdl/FfmpegClipWriter.h"
#include "engine/sdl/FfmpegLibrary.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

class ClipWriter {
  public:
    // Also runs after an open() that stopped halfway, so members may still be null. The output
    // file is closed first because its handle lives inside `format_`; the stream belongs to
    // `format_` and goes with it.
    ~ClipWriter() {
        ffmpeg().sws_freeContext(scaler_);
        ffmpeg().av_frame_free(&frame_);
        ffmpeg().av_packet_free(&packet_);
        ffmpeg().avcodec_free_context(&codec_);
        if (format_ && format_->pb)
            ffmpeg().avio_closep(&format_->pb);
        ffmpeg().avformat_free_context(format_);
    }

    bool open(const std::filesystem::path& file, int width, int height, int fps,
              std::string& error) {
        if (ffmpeg().avformat_alloc_output_context2(&format_, nullptr, nullptr,
                                                    file.string().c_str()) < 0) {
            return fail(error, "no container for '" + file.string() + "'");
        }
        const AVCodec* encoder = ffmpeg().avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        if (!encoder)
            return fail(error, "no MPEG-4 encoder");
        stream_ = ffmpeg().avformat_new_stream(format_, nullptr);
        codec_ = ffmpeg().avcodec_alloc_context3(encoder);
        if (!stream_ || !codec_)
            return fail(error, "out of memory");
        codec_->width = width;
        codec_->height = height;
        // One tick is one frame, so a frame's index serves directly as its timestamp.
        codec_->time_base = AVRational{1, fps};
        codec_->framerate = AVRational{fps, 1};
        codec_->pix_fmt = AV_PIX_FMT_YUV420P;
        codec_->gop_size = 12;
        codec_->bit_rate = 400000;
        // Some containers keep the codec's headers once at the front of the file instead of in the
        // packets. The encoder must know this before it is opened.
        if (format_->oformat->flags & AVFMT_GLOBALHEADER)
            codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (ffmpeg().avcodec_open2(codec_, encoder, nullptr) < 0 ||
            ffmpeg().avcodec_parameters_from_context(stream_->codecpar, codec_) < 0) {
            return fail(error, "cannot start the encoder");
        }
        // Only a request: writing the header may change the stream's time base, so send() rescales
        // each packet.
        stream_->time_base = codec_->time_base;
        if (ffmpeg().avio_open(&format_->pb, file.string().c_str(), AVIO_FLAG_WRITE) < 0)
            return fail(error, "cannot write '" + file.string() + "'");
        if (ffmpeg().avformat_write_header(format_, nullptr) < 0)
            return fail(error, "cannot write the header of '" + file.string() + "'");
        frame_ = ffmpeg().av_frame_alloc();
        packet_ = ffmpeg().av_packet_alloc();
        if (!frame_ || !packet_)
            return fail(error, "out of memory");
        frame_->format = codec_->pix_fmt;
        frame_->width = width;
        frame_->height = height;
        // The buffer's size follows from the format, width and height, so those are set first.
        if (ffmpeg().av_frame_get_buffer(frame_, 0) < 0)
            return fail(error, "out of memory");
        scaler_ =
            ffmpeg().sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height,
                                    AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        return scaler_ ? true : fail(error, "no colour converter");
    }

    // `rgba` holds width x height pixels, rows from the top.
    bool add(const std::vector<uint8_t>& rgba, std::int64_t index) {
        // The encoder may still hold a reference to the previous frame's buffer; this gives the
        // frame a fresh one in that case, so the conversion does not overwrite pixels in use.
        if (ffmpeg().av_frame_make_writable(frame_) < 0)
            return false;
        // RGBA is packed into a single plane, four bytes to a pixel with no padding between rows.
        const uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
        const int strides[4] = {codec_->width * 4, 0, 0, 0};
        ffmpeg().sws_scale(scaler_, planes, strides, 0, codec_->height, frame_->data,
                           frame_->linesize);
        frame_->pts = index;
        return send(frame_);
    }

    // A null frame tells the encoder that no more input comes, so it releases the packets it held
    // back. They must be written before the trailer.
    bool finish() { return send(nullptr) && ffmpeg().av_write_trailer(format_) == 0; }

  private:
    static bool fail(std::string& error, std::string why) {
        error = std::move(why);
        return false;
    }

    // One frame in may yield no packet or several, so packets are taken until the encoder wants
    // more input (EAGAIN) or has been drained (EOF). Both count as success.
    bool send(AVFrame* frame) {
        if (ffmpeg().avcodec_send_frame(codec_, frame) < 0)
            return false;
        while (true) {
            const int r = ffmpeg().avcodec_receive_packet(codec_, packet_);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return true;
            if (r < 0)
                return false;
            // Each frame lasts one tick; without it the container's length misses the last.
            packet_->duration = 1;
            // At 25 frames a second and a stream time base of 1/12800, a duration of 1 becomes
            // 512, and index 3 becomes 1536.
            ffmpeg().av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
            packet_->stream_index = stream_->index;
            // This call takes over the packet's data and leaves the packet blank, ready for the
            // next receive.
            if (ffmpeg().av_interleaved_write_frame(format_, packet_) < 0)
                return false;
        }
    }

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
};

// Channels are clamped to 0..1 and rounded to the nearest byte, so 0.5 gives 128. The colour's own
// alpha is ignored and each pixel is written opaque.
void fill(std::vector<uint8_t>& rgba, const Color& colour) {
    const auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = byte(colour.r);
        rgba[i + 1] = byte(colour.g);
        rgba[i + 2] = byte(colour.b);
        rgba[i + 3] = 255;
    }
}

}  // namespace

bool writeClip(const std::filesystem::path& file, int width, int height, int fps, int frameCount,
               const FramePainter& paint, std::string& error) {
    if (width <= 0 || height <= 0 || fps <= 0 || frameCount <= 0) {
        error = "a clip needs a size, a frame rate and at least one frame";
        return false;
    }
    // Has to succeed before a ClipWriter exists, since even its destructor calls through ffmpeg().
    if (!FfmpegLibrary::get(error))
        return false;
    ClipWriter writer;
    if (!writer.open(file, width, height, fps, error))
        return false;
    // Widening the first factor makes the whole product size_t, so large sizes do not overflow
    // int.
    std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int i = 0; i < frameCount; ++i) {
        // The same buffer serves each frame, so a painter finds the previous frame's pixels in it
        // and must overwrite what should change.
        paint(i, rgba);
        if (!writer.add(rgba, i)) {
            error = "cannot encode frame " + std::to_string(i);
            return false;
        }
    }
    if (!writer.finish()) {
        error = "cannot finish '" + file.string() + "'";
        return false;
    }
    return true;
}

// One frame per colour, in list order. An empty list gives a frame count of 0, which writeClip
// refuses with its message.
bool writeColourClip(const std::filesystem::path& file, int width, int height, int fps,
                     const std::vector<Color>& frames, std::string& error) {
    return writeClip(
        file, width, height, fps, static_cast<int>(frames.size()),
        [&frames](int index, std::vector<uint8_t>& rgba) {
            fill(rgba, frames[static_cast<std::size_t>(index)]);
        },
        error);
}

}  // namespace engine
