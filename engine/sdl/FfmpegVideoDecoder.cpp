/*
 * Plays the video stream of a file as a series of RGBA pictures chosen by time. open() builds the
 * whole chain of demuxer, decoder and frames, or returns null with a reason. After that
 * advanceTo() pulls frames through decodeNext(), compares their times with the clock and converts
 * the newest one that is due. One decoded frame waits in pending_ between calls, and rewind()
 * clears that frame and the end flags so that the clip can run again.
 */
#include "engine/sdl/FfmpegVideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/sdl/FfmpegLibrary.h"

namespace engine {
namespace {

std::string describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    ffmpeg().av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg's own remarks go to our log at debug level: a failure we report ourselves.
void logFromFfmpeg(void* context, int level, const char* format, va_list args) {
    // libav's levels rise as messages matter less, so this drops information and debug chatter and
    // keeps warnings and errors.
    if (level > AV_LOG_WARNING)
        return;
    char line[512];
    int prefix = 1;
    ffmpeg().av_log_format_line(context, level, format, args, line, sizeof line, &prefix);
    std::string_view text(line);
    while (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    Log::debug(std::string("ffmpeg: ") + std::string(text));
}

void routeFfmpegLog() {
    static std::once_flag once;
    // The callback is one setting for the whole process, so setting it with the first clip serves
    // the later ones too.
    std::call_once(once, [] { ffmpeg().av_log_set_callback(logFromFfmpeg); });
}

// A frame counts as due a hair early, so a clock that lands on its time shows it.
constexpr double kDueSlack = 1e-6;

}  // namespace

std::unique_ptr<FfmpegVideoDecoder> FfmpegVideoDecoder::open(const std::filesystem::path& file,
                                                             std::string& error) {
    // This has to come before any other call: ffmpeg() hands out null function pointers until the
    // libraries are loaded, and the destructor uses them as well.
    if (!FfmpegLibrary::get(error))
        return nullptr;
    routeFfmpegLog();
    // From here on an early return destroys the decoder, and its destructor frees whatever was
    // opened so far.
    std::unique_ptr<FfmpegVideoDecoder> d(new FfmpegVideoDecoder());
    int r = ffmpeg().avformat_open_input(&d->format_, file.string().c_str(), nullptr, nullptr);
    if (r < 0) {
        error = "cannot open '" + file.string() + "': " + describe(r);
        return nullptr;
    }
    if ((r = ffmpeg().avformat_find_stream_info(d->format_, nullptr)) < 0) {
        error = "cannot read '" + file.string() + "': " + describe(r);
        return nullptr;
    }
    const AVCodec* codec = nullptr;
    d->stream_ = ffmpeg().av_find_best_stream(d->format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (d->stream_ < 0 || !codec) {
        error = "'" + file.string() + "' holds no video we can decode";
        return nullptr;
    }
    const AVStream* stream = d->format_->streams[d->stream_];
    d->codec_ = ffmpeg().avcodec_alloc_context3(codec);
    if (!d->codec_ || ffmpeg().avcodec_parameters_to_context(d->codec_, stream->codecpar) < 0 ||
        (r = ffmpeg().avcodec_open2(d->codec_, codec, nullptr)) < 0) {
        error = "cannot decode '" + file.string() + "'";
        return nullptr;
    }
    d->pending_ = ffmpeg().av_frame_alloc();
    d->latest_ = ffmpeg().av_frame_alloc();
    d->packet_ = ffmpeg().av_packet_alloc();
    if (!d->pending_ || !d->latest_ || !d->packet_) {
        error = "out of memory";
        return nullptr;
    }
    // Timestamps count in units of the stream's time base. The first one need not be 0, so its
    // time is kept and subtracted in secondsOf().
    const double timeBase = av_q2d(stream->time_base);
    if (stream->start_time != AV_NOPTS_VALUE)
        d->startSeconds_ = static_cast<double>(stream->start_time) * timeBase;
    // The container's duration is in microseconds (2500000 gives 2.5 seconds) and is preferred to
    // the stream's own. With neither, length_ stays 0 and advanceTo() ends the clip by its frames
    // instead.
    if (d->format_->duration > 0)
        d->length_ = static_cast<double>(d->format_->duration) / AV_TIME_BASE;
    else if (stream->duration > 0)
        d->length_ = static_cast<double>(stream->duration) * timeBase;
    return d;
}

std::unique_ptr<VideoDecoder> FfmpegVideoDecoder::make(const std::filesystem::path& file,
                                                       std::string& error) {
    return open(file, error);
}

// Each of these calls accepts null, which a decoder that open() gave up halfway still holds in
// some members.
FfmpegVideoDecoder::~FfmpegVideoDecoder() {
    ffmpeg().sws_freeContext(scaler_);
    ffmpeg().av_frame_free(&pending_);
    ffmpeg().av_frame_free(&latest_);
    ffmpeg().av_packet_free(&packet_);
    ffmpeg().avcodec_free_context(&codec_);
    ffmpeg().avformat_close_input(&format_);
}

int FfmpegVideoDecoder::width() const {
    return codec_->width;
}

int FfmpegVideoDecoder::height() const {
    return codec_->height;
}

// Seconds from the start of the clip: a timestamp of 1500 in a time base of 1/1000, with a start
// of 0.5 seconds, gives 1.0. A frame without a timestamp counts as 0 and so is due at once.
double FfmpegVideoDecoder::secondsOf(const AVFrame* frame) const {
    const int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        return 0;
    return static_cast<double>(pts) * av_q2d(format_->streams[stream_]->time_base) - startSeconds_;
}

// Asks the decoder for a frame first and reads the file only when it wants more input, since one
// packet need not yield one frame. On true, pending_ holds the new frame.
bool FfmpegVideoDecoder::decodeNext() {
    while (true) {
        int r = ffmpeg().avcodec_receive_frame(codec_, pending_);
        if (r == 0)
            return true;
        // EAGAIN means that the decoder needs another packet. Its end-of-stream answer and real
        // decoding errors both stop here, and advanceTo() takes either as the end of the clip.
        if (r != AVERROR(EAGAIN) || draining_)
            return false;
        r = ffmpeg().av_read_frame(format_, packet_);
        if (r < 0) {
            // The end of the file: let the decoder hand out what it still holds.
            ffmpeg().avcodec_send_packet(codec_, nullptr);
            draining_ = true;
            continue;
        }
        if (packet_->stream_index == stream_)
            ffmpeg().avcodec_send_packet(codec_, packet_);
        // The packet is released for skipped streams, such as sound, as well; av_read_frame()
        // fills it anew on the next turn.
        ffmpeg().av_packet_unref(packet_);
    }
}

bool FfmpegVideoDecoder::convert(const AVFrame* source, PixelImage& out) {
    // The cached scaler is reused while size and pixel format stay the same and rebuilt when a
    // frame differs, so a change within the stream is followed.
    scaler_ = ffmpeg().sws_getCachedContext(
        scaler_, source->width, source->height, static_cast<AVPixelFormat>(source->format),
        source->width, source->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_)
        return false;
    out.width = source->width;
    out.height = source->height;
    // The converter writes whole blocks of pixels, past the end of a row whose width is not a
    // multiple of its block (a 360-pixel clip overran the picture): it fills rows with room to
    // spare, which are then copied out tightly.
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    // Rounds the row up to 64 bytes and adds 64 more: 360 pixels take 1440 bytes, which round to
    // 1472 and end as a stride of 1536. The extra row below gives the last row the same room.
    const std::size_t stride = (row + 63) / 64 * 64 + 64;
    converted_.resize(stride * (static_cast<std::size_t>(out.height) + 1));
    uint8_t* planes[4] = {converted_.data(), nullptr, nullptr, nullptr};
    int strides[4] = {static_cast<int>(stride), 0, 0, 0};
    ffmpeg().sws_scale(scaler_, source->data, source->linesize, 0, source->height, planes, strides);
    out.rgba.resize(row * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[row * y], &converted_[stride * y], row);
    ++out.version;
    return true;
}

// Takes over every frame due by `seconds` and converts only the last. With frames at 0, 0.04 and
// 0.08, a call for 0.05 passes two, shows the one at 0.04 and leaves the third pending. When
// nothing new is due, `frame` is left untouched. The result tells whether the clip is still
// running.
bool FfmpegVideoDecoder::advanceTo(double seconds, PixelImage& frame) {
    bool fresh = false;
    while (!ended_) {
        if (!havePending_) {
            havePending_ = decodeNext();
            if (!havePending_) {
                ended_ = true;
                break;
            }
        }
        if (secondsOf(pending_) > seconds + kDueSlack)
            break;
        // The old frame must be released first, because av_frame_move_ref() overwrites its target
        // without freeing it. The move leaves pending_ empty for the next decode.
        ffmpeg().av_frame_unref(latest_);
        ffmpeg().av_frame_move_ref(latest_, pending_);
        havePending_ = false;
        fresh = true;
    }
    if (fresh)
        convert(latest_, frame);
    // The last frame stays on screen until the clip's length; a clip whose file gives no
    // length ends with its last frame.
    return length_ > 0 ? seconds < length_ : !ended_;
}

bool FfmpegVideoDecoder::rewind() {
    const AVStream* stream = format_->streams[stream_];
    const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    // The target is in the stream's own time base, and the backward flag picks a keyframe at or
    // before it, from which decoding can start. A failed seek returns before any of the state
    // below changes.
    if (ffmpeg().av_seek_frame(format_, stream_, start, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    // Flushing drops frames from before the seek and takes the decoder out of its draining state;
    // without it, a clip played to its end would accept no new packets.
    ffmpeg().avcodec_flush_buffers(codec_);
    ffmpeg().av_frame_unref(pending_);
    havePending_ = false;
    draining_ = false;
    ended_ = false;
    return true;
}

}  // namespace engine
