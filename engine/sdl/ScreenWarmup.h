#pragma once

#include <future>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"

namespace engine {

class SdlRenderer;

// What a screen shows before any of its hooks ran: the pictures of its images and its texts
// as they will be laid out (best-fit sizes and rich-text styles and sizes are known only once
// a text is laid out in its box), hidden nodes included (curtains and popups appear soon).
struct ScreenLook {
    std::vector<std::string> pictures;
    std::vector<DrawText> texts;
};
ScreenLook lookOf(const Node& screen);

// Readies an incoming screen's pictures (unpacked on worker threads), glyphs (drawn on painter
// threads) and text layouts (a few milliseconds a frame) in the renderer that will draw it, and
// runs its components' work ahead on a worker thread, so its first frame finds them.
class ScreenWarmup : public ScreenPreparer {
  public:
    // Each frame's end spends at most kSliceMs laying texts out ahead, less after a frame
    // whose drawing took much of it, so that drawing and slice stay within kFrameWorkMs (the
    // step's own work and the rest of the frame fit in what is left of 16.7 ms).
    static constexpr double kSliceMs = 4;
    static constexpr double kLeastSliceMs = 2;
    static constexpr double kFrameWorkMs = 13;
    static double sliceAfter(double drawMs);

    explicit ScreenWarmup(SdlRenderer& renderer) : renderer_(renderer) {}
    void begin(const Node& incoming) override;
    bool advance() override;
    void preparePictures(const std::vector<std::string>& pictures) override;

  private:
    bool workAheadDone();

    SdlRenderer& renderer_;
    // Work ahead still running, one entry per screen begun; an entry left when the game ends
    // is waited for.
    std::vector<std::future<void>> workAhead_;
};

}  // namespace engine
