#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/TextLayout.h"

namespace engine {

class SdlRenderer;

// What a screen shows before any of its hooks ran: the pictures of its images and the glyphs
// of its texts at their font sizes, hidden nodes included (curtains and popups appear soon).
struct ScreenLook {
    std::vector<std::string> pictures;
    std::vector<GlyphKey> glyphs;
};
ScreenLook lookOf(const Node& screen);

// Readies an incoming screen's pictures (decoded on worker threads) and glyphs (a few
// milliseconds a frame) in the renderer that will draw it, so its first frame finds them.
class ScreenWarmup : public ScreenPreparer {
  public:
    // Each frame's end spends at most this long drawing glyphs ahead.
    static constexpr double kSliceMs = 4;

    explicit ScreenWarmup(SdlRenderer& renderer) : renderer_(renderer) {}
    void begin(const Node& incoming) override;
    bool advance() override;

  private:
    SdlRenderer& renderer_;
};

}  // namespace engine
