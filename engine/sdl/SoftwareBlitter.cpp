#include "engine/sdl/SoftwareBlitter.h"

#include <algorithm>

#include "engine/sdl/ArgbRows.h"

namespace engine {
namespace {

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool modulates(SDL_Color tint) {
    return (tint.r & tint.g & tint.b & tint.a) != 255;
}

}  // namespace

SoftwareBlitter::SoftwareBlitter(SDL_Surface* target)
    : target_(target), bounds_{0, 0, target->w, target->h}, clip_(bounds_) {}

void SoftwareBlitter::setClip(const SDL_Rect& clip) {
    if (!SDL_IntersectRect(&clip, &bounds_, &clip_))
        clip_ = SDL_Rect{0, 0, 0, 0};
}

void SoftwareBlitter::clearLater(SDL_Color colour) {
    clearPending_ = true;
    clearPixel_ = SDL_MapRGBA(target_->format, colour.r, colour.g, colour.b, colour.a);
}

void SoftwareBlitter::finishClear() {
    if (!clearPending_)
        return;
    clearPending_ = false;
    for (int y = 0; y < target_->h; ++y)
        argb::fill(row(y), target_->w, clearPixel_);
}

// A draw that sets every pixel of the surface whatever was there makes a pending clear moot.
bool SoftwareBlitter::coversTarget(const SDL_Rect& drawn) const {
    return contains(drawn, bounds_);
}

// SDL takes whole pixels from where the rectangle starts and fills at least one pixel each way.
void SoftwareBlitter::fillRect(const SDL_FRect& rect, SDL_Color colour) {
    const SDL_Rect wanted{static_cast<int>(rect.x), static_cast<int>(rect.y),
                          std::max(static_cast<int>(rect.w), 1),
                          std::max(static_cast<int>(rect.h), 1)};
    SDL_Rect area;
    if (colour.a == 0 || !SDL_IntersectRect(&wanted, &clip_, &area))
        return;
    if (colour.a == 255 && coversTarget(area))
        clearPending_ = false;
    finishClear();
    // Blending an opaque colour gives the colour itself.
    const std::uint32_t opaque = SDL_MapRGBA(target_->format, colour.r, colour.g, colour.b, 255);
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::uint32_t* out = row(y) + area.x;
        if (colour.a == 255)
            argb::fill(out, area.w, opaque);
        else
            argb::blendFill(out, area.w, colour.r, colour.g, colour.b, colour.a);
    }
}

// SDL keeps the whole pixels the destination starts in and its whole size. A copy of the
// source's own size is a plain blit. Another size inside the surface is stretched straight
// into it, with the source cut to the clip in fractions of a pixel (declined here), and a
// nearest-neighbour stretch blends with the exact blender; partly outside the surface SDL
// stretches the picture aside and blits that.
bool SoftwareBlitter::copy(SDL_Surface* picture, SDL_ScaleMode mode, const SDL_Rect& from,
                           const SDL_FRect& to, SDL_Color tint, bool blend) {
    const SDL_Rect wanted{static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w),
                          static_cast<int>(to.h)};
    if (picture->format->format != SDL_PIXELFORMAT_ARGB8888 || wanted.w <= 0 || wanted.h <= 0 ||
        from.w <= 0 || from.h <= 0) {
        return false;
    }
    SDL_Rect area;
    if (!SDL_IntersectRect(&wanted, &clip_, &area))
        return true;
    Blend kind = !blend ? Blend::Replace : modulates(tint) ? Blend::Exact : Blend::Shifted;
    SDL_Surface* source = picture;
    SDL_Rect part = from;
    if (wanted.w != from.w || wanted.h != from.h) {
        if (contains(bounds_, wanted)) {
            if (!contains(clip_, wanted))
                return false;
            if (kind == Blend::Shifted && mode == SDL_ScaleModeNearest)
                kind = Blend::Exact;
        }
        source = scaled_.copy(picture, from, wanted.w, wanted.h, mode);
        if (!source)
            return false;
        part = SDL_Rect{0, 0, wanted.w, wanted.h};
    }
    if (kind == Blend::Replace && coversTarget(area))
        clearPending_ = false;
    finishClear();
    part.x += area.x - wanted.x;
    part.y += area.y - wanted.y;
    blit(source, part, area, tint, kind);
    return true;
}

void SoftwareBlitter::blendShape(const SDL_Surface* shape, SDL_Point at, bool fromPicture) {
    const SDL_Rect placed{at.x, at.y, shape->w, shape->h};
    SDL_Rect area;
    if (!SDL_IntersectRect(&placed, &clip_, &area))
        return;
    finishClear();
    const SDL_Rect part{area.x - at.x, area.y - at.y, area.w, area.h};
    blit(shape, part, area, SDL_Color{255, 255, 255, 255},
         fromPicture ? Blend::Exact : Blend::Shifted);
}

void SoftwareBlitter::blit(const SDL_Surface* source, const SDL_Rect& from, const SDL_Rect& to,
                           SDL_Color tint, Blend blend) {
    const argb::Tint t{tint.r, tint.g, tint.b, tint.a};
    for (int y = 0; y < to.h; ++y) {
        std::uint32_t* out = row(to.y + y) + to.x;
        const auto* in = reinterpret_cast<const std::uint32_t*>(
                             static_cast<const Uint8*>(source->pixels) +
                             static_cast<std::ptrdiff_t>(from.y + y) * source->pitch) +
                         from.x;
        switch (blend) {
            case Blend::Replace:
                argb::replace(out, in, to.w, t);
                break;
            case Blend::Shifted:
                argb::blendShifted(out, in, to.w);
                break;
            case Blend::Exact:
                argb::blendExact(out, in, to.w, t);
                break;
        }
    }
}

}  // namespace engine
