/*
 * Replays a draw list through an SDL renderer and, when given a software surface, sends what it
 * can to a blitter that writes there directly. draw() maps the canvas to the output, keeps a stack
 * of clips and picks a path by transform: upright quads and glyphs are copied, other shapes become
 * triangles. Both kinds of drawing share one surface, so beforeSdlDraw() or beforeDirectDraw() has
 * to come before each. prepare() queues a coming screen's work, and advancePreparation(), called
 * until it returns true, fills the layout, glyph and texture caches that draw() reads.
 */
#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/render/ImageMesh.h"

namespace engine {
namespace {

// The ticks become milliseconds through the counter's own frequency: 25,000 ticks at 10,000,000
// per second are 2.5 ms.
double millisecondsSince(Uint64 counter) {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Layouts not drawn for this many frames are dropped; a steady screen keeps all of its own.
constexpr std::uint64_t kLayoutLifetime = 600;
// Bytes of triangle-filled shapes kept for drawing straight into a software surface.
constexpr std::size_t kShapeBudget = 16u << 20;

// Clamping comes first so that a colour outside 0 to 1 cannot wrap around in the byte: 1.2 gives
// 255, and 0.5 gives 127.5, rounded to 128.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color sdlColor(const Color& c) {
    return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SDL_FPoint point(const Affine& m, Vec2 p) {
    const Vec2 o = m.apply(p);
    return SDL_FPoint{o.x, o.y};
}

// SDL's software renderer draws a textured quad that stays axis-aligned on screen as a plain
// copy, which loses a quarter turn. Quads under a turning transform are drawn as four
// triangles about their centre instead, which it cannot mistake for a copy.
bool turns(const Affine& m) {
    // Only the off-diagonal terms count, so a mirrored picture is still upright here; copyQuad()
    // handles it with flip flags.
    return std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f;
}

// The size to draw a glyph's picture at when the output scales it by `scale`. Shrunk by
// much, a picture drawn at the text's own size loses whole strokes (filtering reads only a few
// of the texels a screen pixel covers); the font draws them at the shown size instead, with
// its hinting. Sizes are whole pixels, so a window being resized makes few new pictures.
int drawnGlyphSize(int size, float scale) {
    // Size 40 at scale 0.5 is drawn at 20, but at scale 0.8 it stays 40 and the copy shrinks it.
    // The result of shrinking is at least 1, which also keeps the division in copyGlyphs() away
    // from zero.
    constexpr float kShrinkKeptAsIs = 0.75f;
    if (scale >= kShrinkKeptAsIs)
        return size;
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}

// The glyph a text's glyph is drawn as under `toOutput`: upright text is drawn at its shown
// size, turned text at its own.
GlyphKey glyphAsDrawn(const GlyphKey& key, const Affine& toOutput) {
    // Preparation and upright drawing both get their keys here, so a glyph painted ahead is found
    // under the same key when it is drawn, as long as the output scale has not changed.
    GlyphKey drawn = key;
    if (!turns(toOutput))
        drawn.size = drawnGlyphSize(key.size, std::fabs(toOutput.d));
    return drawn;
}

// Adds one quad to a batch that may already hold others. The corners must go round the quad in
// order, since 0 and 2 are taken as a diagonal. An upright quad adds 4 vertices and 6 indices, a
// turning one 5 vertices and 12 indices.
void appendQuad(std::vector<SDL_Vertex>& verts, std::vector<int>& idx,
                const SDL_Vertex (&corner)[4], bool turning) {
    // Indices count from the start of the whole batch: with 5 vertices already there, this quad's
    // corners are 5 to 8 and its centre is 9.
    const int base = static_cast<int>(verts.size());
    verts.insert(verts.end(), std::begin(corner), std::end(corner));
    if (!turning) {
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        return;
    }
    // The centre takes its colour from the first corner, so the quad is expected to have one
    // colour throughout.
    SDL_Vertex centre = corner[0];
    centre.position = {(corner[0].position.x + corner[2].position.x) * 0.5f,
                       (corner[0].position.y + corner[2].position.y) * 0.5f};
    centre.tex_coord = {(corner[0].tex_coord.x + corner[2].tex_coord.x) * 0.5f,
                        (corner[0].tex_coord.y + corner[2].tex_coord.y) * 0.5f};
    verts.push_back(centre);
    const int c = base + 4;
    idx.insert(idx.end(), {c, base, base + 1, c, base + 1, base + 2, c, base + 2, base + 3, c,
                           base + 3, base});
}

// Rectangles that do not overlap give a zero size, which clippedAway() recognises.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out))
        return SDL_Rect{0, 0, 0, 0};
    return out;
}

}  // namespace

// Members are initialised in the order the class declares them, so blitter_ has to stay declared
// before shapes_, atlas_ and textures_, which test it here.
SdlRenderer::SdlRenderer(SDL_Renderer* target, Vec2 canvasSize, FontLibrary& fonts,
                         PictureLookup lookup, SDL_Surface* softwareSurface)
    : target_(target),
      canvasSize_(canvasSize),
      fonts_(fonts),
      blitter_(softwareSurface ? std::make_unique<SoftwareBlitter>(softwareSurface) : nullptr),
      shapes_(blitter_ ? std::make_unique<ShapeCache>(kShapeBudget) : nullptr),
      atlas_(target, fonts, blitter_ != nullptr),
      textures_(target, std::move(lookup), blitter_ != nullptr) {
    // Plain fills use the renderer's own blend mode; without this a translucent rectangle would
    // replace what is under it. drawShapeAside() changes the mode and puts it back.
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
}

// The SDL renderer belongs to the caller and must still exist here, because the texture was made
// from it.
SdlRenderer::~SdlRenderer() {
    SDL_DestroyTexture(shapeCanvas_);
}

// The output size is asked for anew at each call, so a resized window takes effect from the next
// draw.
Letterbox SdlRenderer::letterbox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(target_, &w, &h);
    return Letterbox(canvasSize_, {static_cast<float>(w), static_cast<float>(h)});
}

void SdlRenderer::render(const DrawList& list) {
    SDL_RenderSetClipRect(target_, nullptr);
    if (blitter_) {
        // The blitter's clear is held back; beforeSdlDraw() or the end of draw() completes it.
        blitter_->clearLater(SDL_Color{0, 0, 0, 255});
    } else {
        SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
        SDL_RenderClear(target_);
    }
    // Timing starts once SDL's clear has been issued, whereas a clear held back by the blitter is
    // finished inside draw() and counts towards the drawing time.
    const Uint64 start = SDL_GetPerformanceCounter();
    draw(list);
    lastDrawMs_ = millisecondsSince(start);
    const Uint64 presenting = SDL_GetPerformanceCounter();
    SDL_RenderPresent(target_);
    lastPresentMs_ = millisecondsSince(presenting);
}

void SdlRenderer::prepare(const std::vector<std::string>& pictures, std::vector<DrawText> texts) {
    // Earlier requests are forgotten before the new ones are made; the other way round would drop
    // the new ones too.
    textures_.forgetAhead();
    for (const std::string& picture : pictures)
        textures_.prefetch(picture);
    // Texts are taken from the back, which is cheap for a vector, so they are reversed to keep the
    // order given: A, B, C is stored as C, B, A and A is laid out first.
    std::reverse(texts.begin(), texts.end());
    textsToPrepare_ = std::move(texts);
    glyphsAsked_.clear();
}

void SdlRenderer::prefetch(const std::vector<std::string>& pictures) {
    for (const std::string& picture : pictures)
        textures_.prefetch(picture);
}

// Meant to be called again and again, for instance once a frame. The time is checked before each
// text, not during it, so one long text can overrun the budget; with no budget left, finished
// glyphs and pictures are still asked for.
bool SdlRenderer::advancePreparation(double budgetMs) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const std::uint64_t before = atlas_.misses();
    const Affine canvasToOutput = letterbox().canvasToOutput();
    std::vector<GlyphKey> toPaint;
    while (millisecondsSince(start) < budgetMs && !textsToPrepare_.empty()) {
        // The layout is kept, so the first frame does not lay the text out again.
        const DrawText& text = textsToPrepare_.back();
        // Without fonts the texts are just taken off the queue, so preparation can still come to
        // an end.
        if (fonts_.available()) {
            const Affine toOutput = canvasToOutput * text.toWorld;
            for (const PlacedGlyph& glyph : layoutOf(text).glyphs) {
                const GlyphKey key = glyphAsDrawn(glyph.key, toOutput);
                // The set remembers keys across calls, so a glyph still being painted is not sent
                // to the painters a second time.
                if (!atlas_.holds(key) && glyphsAsked_.insert(key).second)
                    toPaint.push_back(key);
            }
        }
        textsToPrepare_.pop_back();
    }
    painters_.paint(toPaint);
    const bool glyphs = painters_.takeFinished(
        [this](const GlyphPainters::Drawn& glyph) { atlas_.add(glyph.key, glyph.glyph); });
    stats_.glyphsRasterised += atlas_.misses() - before;
    // What layout left of the budget goes to the pictures; it can be zero or negative. Glyphs and
    // pictures are both collected before the results are combined, so one being unfinished does
    // not hold up the other.
    const bool pictures = textures_.takeFinishedPrefetches(budgetMs - millisecondsSince(start));
    stats_.picturesLoaded = textures_.loads();
    return pictures && glyphs && textsToPrepare_.empty();
}

// A clear that is still pending has to land before SDL draws, or it would wipe out the new pixels.
void SdlRenderer::beforeSdlDraw() {
    if (blitter_)
        blitter_->finishClear();
    sdlDrew_ = true;
}

// SDL queues its commands, so earlier ones must be carried out before the blitter writes on top.
// The flag saves repeated flushes: a run of a hundred glyph copies after one SDL shape flushes
// once.
void SdlRenderer::beforeDirectDraw() {
    if (sdlDrew_)
        SDL_RenderFlush(target_);
    sdlDrew_ = false;
}

void SdlRenderer::draw(const DrawList& list) {
    // The frame count is also the clock that layouts are aged by, so it moves on before anything
    // is drawn.
    ++stats_.frames;
    const Letterbox box = letterbox();
    const Affine canvasToOutput = box.canvasToOutput();
    const Vec2 corner = box.offset();
    // The canvas is the outermost clip. Its corner is rounded down and its size up: a corner at
    // 10.5 and a width of 99.4 clip from 10 to 110.
    clips_.assign(
        1, SDL_Rect{static_cast<int>(std::floor(corner.x)), static_cast<int>(std::floor(corner.y)),
                    static_cast<int>(std::ceil(canvasSize_.x * box.scale())),
                    static_cast<int>(std::ceil(canvasSize_.y * box.scale()))});
    applyClip();
    for (const DrawCommand& command : list) {
        switch (command.kind) {
            case DrawCommand::Kind::Image:
                if (!clippedAway())
                    drawImage(command.image, canvasToOutput * command.image.toWorld);
                break;
            case DrawCommand::Kind::Text:
                if (!clippedAway())
                    drawText(command.text, canvasToOutput * command.text.toWorld);
                break;
            // Pushes and pops are followed even while everything is clipped away, otherwise a
            // later pop would remove the wrong clip.
            case DrawCommand::Kind::ClipPush:
                pushClip(command.clip, canvasToOutput);
                break;
            case DrawCommand::Kind::ClipPop:
                popClip();
                break;
        }
    }
    SDL_RenderSetClipRect(target_, nullptr);
    if (blitter_) {
        // A list that drew nothing through SDL may still have its clear pending.
        blitter_->finishClear();
        shapes_->endFrame();
    }
    textures_.endFrame();
    atlas_.endFrame();
    stats_.picturesLoaded = textures_.loads();
    stats_.glyphsRasterised = atlas_.misses();
    forgetOldLayouts();
}

// The source is chosen in order: run-time pixels, then a named picture, then none, which means a
// plain fill in the image's colour.
void SdlRenderer::drawImage(const DrawImage& image, const Affine& toOutput) {
    if (image.color.a <= 0)
        return;
    TextureCache::Texture* texture = nullptr;
    if (image.pixels) {
        texture = textures_.pixels(image.pixels);
        if (!texture)
            return;
    } else if (!image.picture.empty()) {
        texture = textures_.picture(image.picture);
        // A picture that cannot be had is skipped; going on with no texture would paint a solid
        // block in its place.
        if (!texture)
            return;
    }
    const Vec2 size =
        texture ? Vec2{static_cast<float>(texture->width), static_cast<float>(texture->height)}
                : Vec2{};
    const ImageMesh mesh = imageMesh(image, size);
    if (mesh.indices.empty())
        return;
    const SDL_Color color = sdlColor(image.color);
    // Vertices 0 and 2 of a rectangle are opposite corners, and for an upright one they are enough
    // to describe it.
    if (mesh.rectangle && !turns(toOutput)) {
        copyQuad(texture, mesh.vertices[0], mesh.vertices[2], toOutput, color);
        return;
    }
    // The SDL texture is asked for only now, as an upright copy may be made from the software
    // pixels alone.
    SDL_Texture* sdlTexture = texture ? textures_.sdlTexture(*texture) : nullptr;
    if (texture && !sdlTexture)
        return;
    vertices_.clear();
    indices_.clear();
    auto vertex = [&](const MeshVertex& v) {
        return SDL_Vertex{point(toOutput, v.position), color, {v.uv.x, v.uv.y}};
    };
    // Only a textured rectangle needs the split about its centre; a plain one has no picture that
    // a copy could get wrong and keeps the mesh's own triangles.
    if (mesh.rectangle && texture) {
        const SDL_Vertex corners[4] = {vertex(mesh.vertices[0]), vertex(mesh.vertices[1]),
                                       vertex(mesh.vertices[2]), vertex(mesh.vertices[3])};
        appendQuad(vertices_, indices_, corners, true);
    } else {
        for (const MeshVertex& v : mesh.vertices)
            vertices_.push_back(vertex(v));
        indices_ = mesh.indices;
    }
    // Run-time pictures change from frame to frame: their shapes are never kept.
    drawTriangles(sdlTexture, !image.pixels);
    ++stats_.drawCalls;
}

// Works on the triangles left in vertices_ and indices_. A kept shape is tried first, and whenever
// that is not possible SDL fills them as usual.
void SdlRenderer::drawTriangles(SDL_Texture* texture, bool keepable) {
    if (blitter_ && keepable && blendKeptShape(texture))
        return;
    beforeSdlDraw();
    SDL_RenderGeometry(target_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

// Only a shape wholly inside the clip: SDL fills triangles that reach past the surface's
// edge with pixels of their own.
bool SdlRenderer::blendKeptShape(SDL_Texture* texture) {
    SDL_Rect bounds;
    // keyOf() also fills in `bounds`, which every step below relies on.
    std::string key = ShapeCache::keyOf(texture, vertices_, indices_, bounds);
    SDL_Rect inside;
    if (!SDL_IntersectRect(&bounds, &clips_.back(), &inside) || !SDL_RectEquals(&inside, &bounds))
        return false;
    bool wanted = false;
    SDL_Surface* shape = shapes_->find(key, wanted);
    // A missing shape is drawn aside only if the cache asks for it and has room for its size;
    // until then false sends the triangles to SDL.
    if (!shape && wanted && shapes_->fits(bounds.w, bounds.h)) {
        shape = drawShapeAside(texture, bounds);
        // The cache takes the surface over, so it is not freed here, yet it is still blended below
        // and must outlive keep().
        if (shape)
            shapes_->keep(std::move(key), shape);
    }
    if (!shape)
        return false;
    beforeDirectDraw();
    blitter_->blendShape(shape, SDL_Point{bounds.x, bounds.y}, texture != nullptr);
    ++stats_.directDraws;
    return true;
}

// The triangles filled without blending into a cleared texture of the renderer's own, moved
// by whole pixels to its corner, and read back.
SDL_Surface* SdlRenderer::drawShapeAside(SDL_Texture* texture, const SDL_Rect& bounds) {
    int width = 0, height = 0;
    if (shapeCanvas_)
        SDL_QueryTexture(shapeCanvas_, nullptr, nullptr, &width, &height);
    // The canvas grows in each direction separately and is then reused: 100 by 40 asked to hold 60
    // by 80 becomes 100 by 80. If creation fails the pointer is null, and the next call starts
    // again from 0 by 0.
    if (width < bounds.w || height < bounds.h) {
        SDL_DestroyTexture(shapeCanvas_);
        shapeCanvas_ =
            SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              std::max(width, bounds.w), std::max(height, bounds.h));
        if (!shapeCanvas_)
            return nullptr;
    }
    // Made before any renderer state is changed, so that a failure can simply return.
    SDL_Surface* shape =
        SDL_CreateRGBSurfaceWithFormat(0, bounds.w, bounds.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shape)
        return nullptr;
    // A copy is moved because vertices_ must stay as it is: if this method fails, drawTriangles()
    // still draws from it. Whole-pixel steps keep the fractions that decide which pixels are
    // covered: with bounds.x at 120, a vertex at 130.25 moves to 10.25.
    std::vector<SDL_Vertex> moved = vertices_;
    for (SDL_Vertex& v : moved) {
        v.position.x -= static_cast<float>(bounds.x);
        v.position.y -= static_cast<float>(bounds.y);
    }
    SDL_SetRenderTarget(target_, shapeCanvas_);
    // With blending off, the pixels keep the shape's own colour and alpha, not a mix with the
    // cleared background; blending happens later, when the shape is placed.
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 0);
    SDL_RenderClear(target_);
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(target_, texture, moved.data(), static_cast<int>(moved.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The canvas may be larger than this shape, so only its corner is read.
    const SDL_Rect corner{0, 0, bounds.w, bounds.h};
    const bool read = SDL_RenderReadPixels(target_, &corner, SDL_PIXELFORMAT_ARGB8888,
                                           shape->pixels, shape->pitch) == 0;
    // The target, blend mode and clip are put back before the result is looked at, so a failed
    // read leaves the renderer ready for SDL to draw the shape.
    SDL_SetRenderTarget(target_, nullptr);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    applyClip();
    if (!read) {
        SDL_FreeSurface(shape);
        return nullptr;
    }
    return shape;
}

// An upright quad is a copy (or a filled rectangle): SDL's software renderer blits it many
// times faster than it fills the same two triangles, and the blitter faster still.
void SdlRenderer::copyQuad(TextureCache::Texture* texture, const MeshVertex& lowerLeft,
                           const MeshVertex& upperRight, const Affine& toOutput, SDL_Color color) {
    const SDL_FPoint a = point(toOutput, lowerLeft.position);
    const SDL_FPoint b = point(toOutput, upperRight.position);
    // The transform can swap left and right or top and bottom, so the rectangle is built from the
    // smaller coordinates. Corners at (10, 90) and (50, 20) give x 10, y 20, width 40, height 70,
    // with no flip.
    const SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                        std::fabs(b.y - a.y)};
    ++stats_.drawCalls;
    if (!texture) {
        if (blitter_) {
            beforeDirectDraw();
            blitter_->fillRect(dst, color);
            ++stats_.directDraws;
            return;
        }
        SDL_SetRenderDrawColor(target_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(target_, &dst);
        return;
    }
    const float u0 = std::min(lowerLeft.uv.x, upperRight.uv.x);
    const float u1 = std::max(lowerLeft.uv.x, upperRight.uv.x);
    const float v0 = std::min(lowerLeft.uv.y, upperRight.uv.y);
    const float v1 = std::max(lowerLeft.uv.y, upperRight.uv.y);
    const auto texel = [](float t, int size) { return static_cast<int>(std::lround(t * size)); };
    // The edges are rounded and the size taken from their difference, so slices that share an edge
    // in the picture neither overlap nor leave a gap. In a picture 64 wide, u from 0.25 to 0.75
    // gives x 16 and width 32.
    const SDL_Rect src{texel(u0, texture->width), texel(v0, texture->height),
                       texel(u1, texture->width) - texel(u0, texture->width),
                       texel(v1, texture->height) - texel(v0, texture->height)};
    // Local y up becomes output y down, so an unmirrored picture has its upper corner above.
    const int flip = (b.x < a.x ? SDL_FLIP_HORIZONTAL : 0) | (b.y > a.y ? SDL_FLIP_VERTICAL : 0);
    // Nothing beneath can show through an opaque picture at full alpha, so it may overwrite
    // without blending.
    const bool covers = texture->opaque && color.a == 255;
    // The blitter is offered only unflipped pictures whose pixels are in memory. It may still
    // decline, and then the SDL path below draws the quad.
    if (blitter_ && flip == 0 && texture->pixels.pixels) {
        beforeDirectDraw();
        if (blitter_->copy(texture->pixels.pixels, textures_.scaleMode(), src, dst, color,
                           !covers)) {
            ++stats_.directDraws;
            return;
        }
    }
    if (SDL_Texture* sdlTexture = textures_.sdlTexture(*texture))
        sdlCopy(sdlTexture, src, dst, flip, color, covers);
}

void SdlRenderer::sdlCopy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, int flip,
                          SDL_Color color, bool covers) {
    beforeSdlDraw();
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    if (covers)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    if (flip == 0)
        SDL_RenderCopyF(target_, texture, &src, &dst);
    else
        SDL_RenderCopyExF(target_, texture, &src, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    // The texture is cached and will be drawn again, so its tint and blend mode return to normal.
    // Left without blending, a later translucent draw would overwrite what is beneath it.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    if (covers)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

// The reference stays valid while other layouts are added, as an unordered_map does not move its
// elements. Layouts are erased only by forgetOldLayouts(), at the end of draw().
const TextLayout& SdlRenderer::layoutOf(const DrawText& text) {
    const std::string key = layoutKey(text);
    auto it = layouts_.find(key);
    if (it == layouts_.end()) {
        ++stats_.textLayouts;
        it = layouts_.emplace(key, CachedLayout{layoutText(text, fonts_), 0}).first;
    }
    // Preparation stamps the layout as well, so one made ahead of its screen is not dropped as old
    // straight away.
    it->second.lastUsed = stats_.frames;
    return it->second.layout;
}

// One batch of quads per atlas page the text uses, so a paragraph is a call or two.
void SdlRenderer::drawText(const DrawText& text, const Affine& toOutput) {
    if (text.color.a <= 0 || text.text.empty() || !fonts_.available())
        return;
    const TextLayout& layout = layoutOf(text);
    if (turns(toOutput))
        drawTurnedGlyphs(layout, text.color, toOutput);
    else
        copyGlyphs(layout, text.color, toOutput);
}

// A glyph with a colour of its own still fades with its text: alpha 0.8 in text at 0.5 gives 0.4.
SDL_Color SdlRenderer::glyphColor(const PlacedGlyph& glyph, const Color& textColor) {
    Color c = glyph.color.value_or(textColor);
    if (glyph.color)
        c.a *= textColor.a;
    return sdlColor(c);
}

// Upright text: each glyph copied from its page, which the software renderer does fast.
void SdlRenderer::copyGlyphs(const TextLayout& layout, const Color& textColor,
                             const Affine& toOutput) {
    const float sx = std::fabs(toOutput.a);
    const float sy = std::fabs(toOutput.d);
    for (const PlacedGlyph& glyph : layout.glyphs) {
        const GlyphKey drawn = glyphAsDrawn(glyph.key, toOutput);
        const AtlasGlyph* g = atlas_.find(drawn);
        if (!g)
            continue;
        // What is left of the scale once the font drew at the shown size (1 when it did).
        const float ratio = static_cast<float>(glyph.key.size) / static_cast<float>(drawn.size);
        // The atlas measures in pixels of the drawn size, so the ratio brings them back to the
        // text's units before the output scale applies. Size 40 shown at 0.5 is drawn at 20, ratio
        // 2: a glyph 10 pixels wide covers 10 * 0.5 * 2 = 10 output pixels, one for one.
        const SDL_FPoint corner = point(
            toOutput, {glyph.pen.x + g->topLeft.x * ratio, glyph.pen.y + g->topLeft.y * ratio});
        const SDL_Rect src{g->x, g->y, static_cast<int>(g->width), static_cast<int>(g->height)};
        const SDL_FRect dst{corner.x, corner.y, g->width * sx * ratio, g->height * sy * ratio};
        copyGlyph(g->page, src, dst, glyphColor(glyph, textColor));
        ++stats_.drawCalls;
    }
}

// Page pixels are expected only when the atlas was set up for the blitter, so blitter_ is used
// below without a check of its own.
void SdlRenderer::copyGlyph(int page, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color) {
    SDL_Texture* texture = atlas_.page(page);
    if (SDL_Surface* pixels = atlas_.pagePixels(page)) {
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
        // The direct copy filters as the page's texture would; nearest stands if SDL cannot tell.
        SDL_GetTextureScaleMode(texture, &mode);
        beforeDirectDraw();
        if (blitter_->copy(pixels, mode, src, dst, color, true)) {
            ++stats_.directDraws;
            return;
        }
    }
    beforeSdlDraw();
    // The tint is left on the page, so whoever draws from it next has to set its own, as
    // drawTurnedGlyphs() does.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyF(target_, texture, &src, &dst);
}

// Turned text: one batch of quads per atlas page the text uses.
void SdlRenderer::drawTurnedGlyphs(const TextLayout& layout, const Color& textColor,
                                   const Affine& toOutput) {
    // A geometry call takes one texture, hence a batch for each page. Glyphs on different pages
    // may therefore be drawn out of text order.
    std::unordered_map<int, std::pair<std::vector<SDL_Vertex>, std::vector<int>>> batches;
    for (const PlacedGlyph& glyph : layout.glyphs) {
        const AtlasGlyph* g = atlas_.find(glyph.key);
        if (!g)
            continue;
        const SDL_Color color = glyphColor(glyph, textColor);
        const float x0 = glyph.pen.x + g->topLeft.x;
        const float y0 = glyph.pen.y + g->topLeft.y;
        const float x1 = x0 + g->width;
        // Local y points up, so the bottom edge is the top minus the height: a top at 112 and a
        // height of 16 end at 96.
        const float y1 = y0 - g->height;
        const SDL_Vertex corners[4] = {{point(toOutput, {x0, y0}), color, {g->u0, g->v0}},
                                       {point(toOutput, {x1, y0}), color, {g->u1, g->v0}},
                                       {point(toOutput, {x1, y1}), color, {g->u1, g->v1}},
                                       {point(toOutput, {x0, y1}), color, {g->u0, g->v1}}};
        auto& [verts, idx] = batches[g->page];
        appendQuad(verts, idx, corners, true);
    }
    // Once is enough for all the batches, as no direct drawing comes between them.
    beforeSdlDraw();
    for (auto& [page, batch] : batches) {
        SDL_Texture* texture = atlas_.page(page);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderGeometry(target_, texture, batch.first.data(),
                           static_cast<int>(batch.first.size()), batch.second.data(),
                           static_cast<int>(batch.second.size()));
        ++stats_.drawCalls;
    }
}

// Clips are axis-aligned in the output: a rotated viewport clips to its bounding box.
void SdlRenderer::pushClip(const DrawClipPush& clip, const Affine& canvasToOutput) {
    const Rect box = (canvasToOutput * clip.toWorld).bounds(clip.rect);
    const float minX = box.x, minY = box.y, maxX = box.x + box.width, maxY = box.y + box.height;
    // Both edges are rounded, not the width: 10.4 to 20.6 becomes 10 to 21, while rounding the
    // width of 10.2 would stop at 20.
    const SDL_Rect wanted{static_cast<int>(std::lround(minX)), static_cast<int>(std::lround(minY)),
                          static_cast<int>(std::lround(maxX) - std::lround(minX)),
                          static_cast<int>(std::lround(maxY) - std::lround(minY))};
    // Cutting by the enclosing clip means an inner one can never show more than its parent, and a
    // pop brings the parent back unchanged.
    clips_.push_back(intersect(clips_.back(), wanted));
    applyClip();
}

// An unmatched pop leaves the canvas clip in place.
void SdlRenderer::popClip() {
    // The canvas entry is never popped, so clips_.back() remains valid throughout a draw.
    if (clips_.size() > 1)
        clips_.pop_back();
    applyClip();
}

// SDL takes an empty rectangle to mean "no clipping"; an empty clip draws nothing instead.
void SdlRenderer::applyClip() {
    // SDL keeps its former clip meanwhile, which does no harm because draw() skips images and
    // texts until a pop brings back a clip with some area.
    if (clippedAway())
        return;
    SDL_RenderSetClipRect(target_, &clips_.back());
    if (blitter_)
        blitter_->setClip(clips_.back());
}

void SdlRenderer::forgetOldLayouts() {
    // The cache is swept once every 600 frames, not at each one, so an unused layout lasts from
    // 600 to 1199 frames: last used at frame 601, it is 599 old at 1200 and goes at 1800.
    if (stats_.frames % kLayoutLifetime != 0)
        return;
    std::erase_if(layouts_, [this](const auto& entry) {
        return stats_.frames - entry.second.lastUsed >= kLayoutLifetime;
    });
}

}  // namespace engine
