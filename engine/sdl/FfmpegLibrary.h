#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace engine {

// Every libav function the game calls.
#define CASEBOOK_FFMPEG_FUNCTIONS(X)            \
    X(avutil, av_frame_alloc)                   \
    X(avutil, av_frame_free)                    \
    X(avutil, av_frame_get_buffer)              \
    X(avutil, av_frame_make_writable)           \
    X(avutil, av_frame_move_ref)                \
    X(avutil, av_frame_unref)                   \
    X(avutil, av_log_format_line)               \
    X(avutil, av_log_set_callback)              \
    X(avutil, av_strerror)                      \
    X(avcodec, av_packet_alloc)                 \
    X(avcodec, av_packet_free)                  \
    X(avcodec, av_packet_rescale_ts)            \
    X(avcodec, av_packet_unref)                 \
    X(avcodec, avcodec_alloc_context3)          \
    X(avcodec, avcodec_find_encoder)            \
    X(avcodec, avcodec_flush_buffers)           \
    X(avcodec, avcodec_free_context)            \
    X(avcodec, avcodec_open2)                   \
    X(avcodec, avcodec_parameters_from_context) \
    X(avcodec, avcodec_parameters_to_context)   \
    X(avcodec, avcodec_receive_frame)           \
    X(avcodec, avcodec_receive_packet)          \
    X(avcodec, avcodec_send_frame)              \
    X(avcodec, avcodec_send_packet)             \
    X(avformat, av_find_best_stream)            \
    X(avformat, av_interleaved_write_frame)     \
    X(avformat, av_read_frame)                  \
    X(avformat, av_seek_frame)                  \
    X(avformat, av_write_trailer)               \
    X(avformat, avformat_alloc_output_context2) \
    X(avformat, avformat_close_input)           \
    X(avformat, avformat_find_stream_info)      \
    X(avformat, avformat_free_context)          \
    X(avformat, avformat_new_stream)            \
    X(avformat, avformat_open_input)            \
    X(avformat, avformat_write_header)          \
    X(avformat, avio_closep)                    \
    X(avformat, avio_open)                      \
    X(swscale, sws_freeContext)                 \
    X(swscale, sws_getCachedContext)            \
    X(swscale, sws_getContext)                  \
    X(swscale, sws_scale)

// The video libraries, opened the first time a clip is played or written. They bring about
// a hundred more shared libraries with them, which every start of the game would otherwise
// load and relocate before its first frame, though only some runs show a clip.
struct FfmpegLibrary {
#define CASEBOOK_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
    CASEBOOK_FFMPEG_FUNCTIONS(CASEBOOK_FFMPEG_POINTER)
#undef CASEBOOK_FFMPEG_POINTER

    // The libraries, loaded once; null with the reason in `error` when they cannot be (the
    // same reason every later time).
    static const FfmpegLibrary* get(std::string& error);
    // The loaded libraries, for code that runs only once get() succeeded.
    static const FfmpegLibrary& loaded();
};

inline const FfmpegLibrary& ffmpeg() {
    return FfmpegLibrary::loaded();
}

}  // namespace engine
