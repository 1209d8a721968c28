#pragma once

#include <cstdint>

#include "engine/render/DrawList.h"

namespace engine {

// Counters since the renderer was made. A frame's own figures are the difference of two
// readings; a steady frame lays out no text and rasterises no glyph.
struct RenderStats {
    std::uint64_t frames = 0;
    std::uint64_t textLayouts = 0;       // texts laid out afresh (layout cache misses)
    std::uint64_t glyphsRasterised = 0;  // glyphs drawn into the atlas (glyph cache misses)
    std::uint64_t picturesLoaded = 0;    // picture files decoded (texture cache misses)
    std::uint64_t drawCalls = 0;
};

// Draws what one frame shows. Backends: the SDL renderer (a window's GPU or software
// renderer, or an off-screen surface for screenshots and tests).
class Renderer {
  public:
    virtual ~Renderer() = default;
    // Clears the output, draws the list back to front and shows the result.
    virtual void render(const DrawList& list) = 0;
    virtual const RenderStats& stats() const = 0;
};

}  // namespace engine
