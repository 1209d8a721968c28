#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/TextLayout.h"
#include "engine/sdl/FontLibrary.h"

namespace playthrough {

// Where a node comes in the drawing: canvas sorting order, the layer it opened in, then the
// walk. A larger one is drawn later, over a smaller one.
using DrawOrder = std::tuple<int, int, long>;

// A text as drawn: its box and the ink of each glyph, in canvas space, after the clip of any
// scroll view it sits in (glyphs the clip hides wholly are left out).
struct DrawnText {
    const engine::Node* node = nullptr;
    DrawOrder order;
    engine::Rect box;
    std::vector<engine::Rect> glyphs;
    engine::Rect ink;      // around every glyph kept
    bool spills = false;   // a glyph's ink reaches out of the box
    bool clipped = false;  // a glyph is partly outside the clip it sits in, or off the canvas
};

// A picture or plain colour rectangle as drawn, and whether a finger on it stops there.
struct DrawnImage {
    const engine::Node* node = nullptr;
    DrawOrder order;
    engine::Rect box;
    std::string picture;
    float alpha = 0;
    bool catchesTaps = false;
};

// A widget the player could operate, and whether anything of its own is seen.
struct DrawnWidget {
    const engine::Node* node = nullptr;
    DrawOrder order;
    engine::Rect box;
    bool drawn = false;
};

struct OnScreen {
    std::vector<DrawnText> texts;
    std::vector<DrawnImage> images;
    std::vector<DrawnWidget> widgets;
};

// Lays the screen's texts out with the fonts the renderer draws them with. Keeps the layouts
// it made, as the renderer does, so a screen looked at every frame is laid out once.
class ScreenLooker {
  public:
    explicit ScreenLooker(engine::FontLibrary& fonts) : fonts_(fonts) {}

    OnScreen look(const engine::World& world);
    // Whether every node of the interface is where it was, and as opaque, at the last call: the
    // screen has come to rest.
    bool still(const engine::World& world);
    const engine::TextLayout& layoutOf(const engine::DrawText& text);
    engine::FontLibrary& fonts() { return fonts_; }

  private:
    static constexpr std::size_t kKeptLayouts = 4096;

    engine::FontLibrary& fonts_;
    std::unordered_map<std::string, engine::TextLayout> layouts_;
    std::vector<float> lastPlaces_;
};

bool overlaps(const engine::Rect& a, const engine::Rect& b);
bool encloses(const engine::Rect& outer, const engine::Rect& inner);
engine::Rect unite(const engine::Rect& a, const engine::Rect& b);
engine::Rect intersect(const engine::Rect& a, const engine::Rect& b);

}  // namespace playthrough
