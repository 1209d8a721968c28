#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

// Plays a video clip into its node's rectangle. The clip opens when first needed (asking for
// its length opens it too); a clip that cannot be opened is logged once and shows nothing.
// The picture stays on the last frame when the clip ends, and the clock is the game's
// (scaled) time, so a paused game holds the video. Its colour tints the picture; unlike an
// image it lets the pointer through unless raycastTarget is set.
class VideoPlayer : public Graphic {
    ENGINE_COMPONENT(VideoPlayer)
  public:
    const std::string& clip() const { return clip_; }
    void setClip(std::string clip);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

    // The clip's length in seconds; 0 when it cannot be opened.
    double length() const;
    // Seconds into the clip.
    double time() const { return time_; }
    // Starts from the beginning.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }

    // The picture on screen now; null before the first frame.
    std::shared_ptr<const PixelImage> frame() const { return frame_; }
    VideoPlayer();

    // The current picture, fitted into the node's rectangle.
    void appendDraw(DrawList& out, const Affine& toWorld, float groupAlpha) const override;

    Event<> finished;  // the clip reached its end without looping

  protected:
    void onEnable() override;
    void onUpdate(const FrameTime& time) override;
    void onDisable() override;

  private:
    bool ensureOpen() const;
    void advance(double seconds);

    std::string clip_;
    bool loop_ = false;
    bool playOnAwake_ = false;

    mutable std::unique_ptr<VideoDecoder> decoder_;
    mutable bool openFailed_ = false;
    std::shared_ptr<PixelImage> frame_;
    double time_ = 0;
    bool playing_ = false;
};

}  // namespace engine
