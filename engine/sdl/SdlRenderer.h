#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/ImageMesh.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/GlyphAtlas.h"
#include "engine/sdl/GlyphPainters.h"
#include "engine/sdl/ShapeCache.h"
#include "engine/sdl/SoftwareBlitter.h"
#include "engine/sdl/TextureCache.h"

namespace engine {

// Draws draw lists with an SDL renderer (a window's, or a software one on a surface). The
// reference canvas is fitted into the renderer's output with bars where the shapes differ;
// nothing is drawn outside the canvas. Given the surface a software renderer draws into, it
// draws fills, upright pictures and upright text straight into it (SoftwareBlitter), with
// the very pixels SDL would have drawn; SDL draws the rest.
class SdlRenderer : public Renderer {
  public:
    SdlRenderer(SDL_Renderer* target, Vec2 canvasSize, FontLibrary& fonts, PictureLookup lookup,
                SDL_Surface* softwareSurface = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void render(const DrawList& list) override;
    // Draws over what the output holds, without clearing or presenting.
    void draw(const DrawList& list);
    const RenderStats& stats() const override { return stats_; }
    // How long the last render took to draw its list, presenting (and any wait for the
    // display) left out.
    double lastDrawMs() const { return lastDrawMs_; }
    // How long the last render's present took, with any wait for the display.
    double lastPresentMs() const { return lastPresentMs_; }

    // Readies what a screen about to be shown draws: its pictures are decoded and its glyphs
    // drawn on worker threads, its texts laid out a slice at a time.
    void prepare(const std::vector<std::string>& pictures, std::vector<DrawText> texts);
    // Starts decoding pictures the current screen will draw soon, on the worker threads,
    // leaving what is being readied for a screen as it is; a draw takes each in when done.
    void prefetch(const std::vector<std::string>& pictures);
    // Lays out texts for at most `budgetMs` milliseconds and takes in the pictures and glyphs
    // drawn so far; true once everything asked for is ready.
    bool advancePreparation(double budgetMs);
    GlyphAtlas& atlas() { return atlas_; }
    TextureCache& textures() { return textures_; }

  private:
    struct CachedLayout {
        TextLayout layout;
        std::uint64_t lastUsed = 0;
    };

    Letterbox letterbox() const;
    void drawImage(const DrawImage& image, const Affine& toOutput);
    void copyQuad(TextureCache::Texture* texture, const MeshVertex& lowerLeft,
                  const MeshVertex& upperRight, const Affine& toOutput, SDL_Color color);
    void drawTriangles(SDL_Texture* texture, bool keepable);
    bool blendKeptShape(SDL_Texture* texture);
    SDL_Surface* drawShapeAside(SDL_Texture* texture, const SDL_Rect& bounds);
    void sdlCopy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, int flip,
                 SDL_Color color, bool covers);
    void copyGlyph(int page, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color);
    // SDL and the blitter take turns on one surface: each lets the other's work land first.
    void beforeSdlDraw();
    void beforeDirectDraw();
    void drawText(const DrawText& text, const Affine& toOutput);
    static SDL_Color glyphColor(const PlacedGlyph& glyph, const Color& textColor);
    void copyGlyphs(const TextLayout& layout, const Color& textColor, const Affine& toOutput);
    void drawTurnedGlyphs(const TextLayout& layout, const Color& textColor, const Affine& toOutput);
    const TextLayout& layoutOf(const DrawText& text);
    void pushClip(const DrawClipPush& clip, const Affine& canvasToOutput);
    void popClip();
    void applyClip();
    void forgetOldLayouts();
    bool clippedAway() const {
        return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
    }

    SDL_Renderer* target_;
    Vec2 canvasSize_;
    FontLibrary& fonts_;
    std::unique_ptr<SoftwareBlitter> blitter_;  // only on a software renderer's surface
    bool sdlDrew_ = false;                      // since the blitter last drew
    std::unique_ptr<ShapeCache> shapes_;        // with the blitter
    SDL_Texture* shapeCanvas_ = nullptr;        // where shapes are drawn aside
    GlyphAtlas atlas_;
    TextureCache textures_;
    std::unordered_map<std::string, CachedLayout> layouts_;
    GlyphPainters painters_{fonts_};
    std::vector<DrawText> textsToPrepare_;                    // laid out from the back
    std::unordered_set<GlyphKey, GlyphKeyHash> glyphsAsked_;  // of the screen being prepared
    std::vector<SDL_Rect> clips_;  // the innermost last; the canvas itself first
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    RenderStats stats_;
    double lastDrawMs_ = 0;
    double lastPresentMs_ = 0;
};

}  // namespace engine
