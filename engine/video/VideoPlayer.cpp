/*
 * Keeps a playback clock and has the decoder bring one shared picture up to it. play() opens the
 * clip if needed, sets the clock to 0 and decodes the first picture. While playing, onUpdate()
 * moves the clock on by the frame's dt through advance(), and appendDraw() puts the current
 * picture in the draw list. stop() only halts the clock, so the last picture stays drawn.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/video/VideoSystem.h"

namespace engine {

const ComponentType& VideoPlayer::Type() {
    static const ComponentType type = [] {
        auto builder = describe<VideoPlayer>("VideoPlayer");
        declareGraphicFields(builder);
        builder.field("clip", &VideoPlayer::clip_)
            .field("loop", &VideoPlayer::loop_)
            .field("playOnAwake", &VideoPlayer::playOnAwake_)
            .op("Play", &VideoPlayer::play)
            .op("Stop", &VideoPlayer::stop);
        return ComponentType(builder);
    }();
    return type;
}
ENGINE_REGISTER_COMPONENT(VideoPlayer);

VideoPlayer::VideoPlayer() {
    raycastTarget_ = false;
}

void VideoPlayer::setClip(std::string clip) {
    if (clip == clip_)
        return;
    stop();
    clip_ = std::move(clip);
    decoder_.reset();
    openFailed_ = false;
    // The next play() makes a new picture, so whoever still holds the old frame() keeps its
    // pixels.
    frame_.reset();
}

bool VideoPlayer::ensureOpen() const {
    if (decoder_)
        return true;
    // An empty clip or a missing world is not recorded as a failure, so a later call can still
    // open.
    if (openFailed_ || clip_.empty() || !world())
        return false;
    std::string error;
    decoder_ = world()->system<VideoSystem>().open(clip_, error);
    if (!decoder_) {
        openFailed_ = true;
        Log::warning("video '" + clip_ + "' cannot be played: " + error);
    }
    return decoder_ != nullptr;
}

double VideoPlayer::length() const {
    return ensureOpen() ? decoder_->length() : 0.0;
}

void VideoPlayer::play() {
    if (!isActiveAndEnabled() || !ensureOpen())
        return;
    // The decoder only goes forward, so once the clock has moved it must be rewound first.
    if (time_ > 0 && !decoder_->rewind()) {
        Log::warning("video '" + clip_ + "' cannot be played again");
        return;
    }
    time_ = 0;
    playing_ = true;
    if (!frame_)
        frame_ = std::make_shared<PixelImage>();
    advance(0);
}

void VideoPlayer::stop() {
    playing_ = false;
}

void VideoPlayer::advance(double seconds) {
    time_ = seconds;
    if (decoder_->advanceTo(time_, *frame_))
        return;
    // The overshoot is dropped: in a 2 s clip, 1.99 + 0.02 gives 2.01 and the loop restarts at 0,
    // not 0.01.
    if (loop_ && decoder_->rewind()) {
        time_ = 0;
        decoder_->advanceTo(0, *frame_);
        return;
    }
    playing_ = false;
    time_ = std::min(time_, decoder_->length());
    // Raised last, so a handler that calls play() does not have its new state overwritten here.
    finished.raise();
}

void VideoPlayer::onEnable() {
    if (playOnAwake_)
        play();
}

void VideoPlayer::onUpdate(const FrameTime& time) {
    if (playing_)
        advance(time_ + time.dt);
}

void VideoPlayer::onDisable() {
    stop();
}

void VideoPlayer::appendDraw(DrawList& out, const Affine& toWorld, float groupAlpha) const {
    if (!frame_ || frame_->version == 0)
        return;
    const Color c = drawColor(groupAlpha);
    if (c.a <= 0)
        return;
    DrawCommand& command = out.emplace_back();
    command.kind = DrawCommand::Kind::Image;
    command.image.toWorld = toWorld;
    command.image.rect = node()->localRect();
    command.image.color = c;
    command.image.preserveAspect = true;
    command.image.pixels = frame_;
}

}  // namespace engine
