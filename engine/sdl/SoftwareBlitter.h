#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/sdl/ScaledCopyCache.h"

namespace engine {

// Draws straight into an ARGB8888 surface what SDL's software renderer on that surface would
// draw for a filled rectangle or an upright copy, pixel for pixel, without SDL's per-pixel
// generic blitters: fills and copies run on rows with SDL's own arithmetic, and pictures drawn
// at another size are stretched once and kept (ScaledCopyCache). What it cannot draw exactly
// as SDL would it declines, and the caller lets SDL draw it.
class SoftwareBlitter {
  public:
    // Keeps at most this many bytes of stretched copies: two full-screen pictures stretched
    // to the canvas, or all of a screen's pictures at a window's size.
    static constexpr std::size_t kScaledCopyBudget = 24u << 20;

    explicit SoftwareBlitter(SDL_Surface* target);

    // The clip SDL_RenderSetClipRect would set (kept within the surface).
    void setClip(const SDL_Rect& clip);

    // SDL_RenderClear, held back until something is drawn: a first copy that replaces every
    // pixel makes it unnecessary. `finishClear` draws a clear still held back.
    void clearLater(SDL_Color colour);
    void finishClear();

    // SDL_RenderFillRectF in blend mode.
    void fillRect(const SDL_FRect& rect, SDL_Color colour);
    // SDL_RenderCopyF of the part `from` of `picture` (ARGB8888, sampled as `mode` says) into
    // `to`, with `tint` as colour and alpha modulation, blended or (blend false) replacing.
    // False when it would not be drawn exactly as SDL draws it; nothing is drawn then.
    bool copy(SDL_Surface* picture, SDL_ScaleMode mode, const SDL_Rect& from, const SDL_FRect& to,
              SDL_Color tint, bool blend);

    // A shape SDL filled with triangles without blending (ShapeCache), blended in with its
    // top-left corner at `at` as SDL blends the triangles themselves: those filled from a
    // picture with the exact blender, plain-colour ones with the one for unmodulated copies.
    void blendShape(const SDL_Surface* shape, SDL_Point at, bool fromPicture);

  private:
    enum class Blend { Replace, Shifted, Exact };

    std::uint32_t* row(int y) const {
        return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target_->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * target_->pitch);
    }
    bool coversTarget(const SDL_Rect& drawn) const;
    void blit(const SDL_Surface* source, const SDL_Rect& from, const SDL_Rect& to, SDL_Color tint,
              Blend blend);

    SDL_Surface* target_;
    SDL_Rect bounds_;
    SDL_Rect clip_;
    bool clearPending_ = false;
    std::uint32_t clearPixel_ = 0;
    ScaledCopyCache scaled_{kScaledCopyBudget};
};

}  // namespace engine
