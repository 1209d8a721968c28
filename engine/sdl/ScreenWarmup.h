#pragma once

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
// threads) and text layouts (a few milliseconds a frame) in the renderer that will draw it, so
// its first frame finds them.
class ScreenWarmup : public ScreenPreparer {
  public:
    // Each frame's end spends at most this long laying texts out ahead.
    static constexpr double kSliceMs = 4;

    explicit ScreenWarmup(SdlRenderer& renderer) : renderer_(renderer) {}
    void begin(const Node& incoming) override;
    bool advance() override;

  private:
    SdlRenderer& renderer_;
};

}  // namespace engine
