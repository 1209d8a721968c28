#pragma once

#include <SDL.h>

#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"
#include "engine/sdl/DecodeWorkers.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/GlyphAtlas.h"

namespace engine {

// Draws glyphs ahead on worker threads, so the glyphs of the next screen are drawn while the
// current one keeps running: a stage screen's first sight asks for three hundred, 0.1 ms each,
// which in slices of a frame's spare time held the change back for several frames. Each
// painter is one thread with fonts of its own (a font draws on one thread at a time), made when
// the first glyphs are asked for and opened on that thread.
class GlyphPainters {
  public:
    struct Drawn {
        GlyphKey key;
        DrawnGlyph glyph;  // its ink found on the painter's thread too
    };
    using Take = std::function<void(const Drawn&)>;

    // Each painter holds fonts of its own, so there are few: two, one on one or two cores.
    static constexpr unsigned kMostPainters = 2;

    explicit GlyphPainters(FontLibrary& fonts) : fonts_(fonts) {}
    // Waits for what is being drawn and frees it.
    ~GlyphPainters();
    GlyphPainters(const GlyphPainters&) = delete;
    GlyphPainters& operator=(const GlyphPainters&) = delete;

    // Starts drawing `glyphs`, shared among the painters; without fonts for them, nothing.
    void paint(const std::vector<GlyphKey>& glyphs);
    // Hands each glyph drawn so far to `take`, which owns its surface from then on; true when
    // none is still being drawn.
    bool takeFinished(const Take& take);

  private:
    struct Painter {
        std::unique_ptr<FontLibrary> fonts;
        DecodeWorkers thread{1};  // last, so it stops before its fonts close
    };
    bool ready();

    FontLibrary& fonts_;
    bool failed_ = false;
    std::vector<std::unique_ptr<Painter>> painters_;
    unsigned next_ = 0;
    std::vector<std::future<std::vector<Drawn>>> pending_;
};

}  // namespace engine
