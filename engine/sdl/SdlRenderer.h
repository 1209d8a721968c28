#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/ImageMesh.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/GlyphAtlas.h"
#include "engine/sdl/TextureCache.h"

namespace engine {

// Draws draw lists with an SDL renderer (a window's, or a software one on a surface). The
// reference canvas is fitted into the renderer's output with bars where the shapes differ;
// nothing is drawn outside the canvas.
class SdlRenderer : public Renderer {
  public:
    SdlRenderer(SDL_Renderer* target, Vec2 canvasSize, FontLibrary& fonts, PictureLookup lookup);

    void render(const DrawList& list) override;
    // Draws over what the output holds, without clearing or presenting.
    void draw(const DrawList& list);
    const RenderStats& stats() const override { return stats_; }

  private:
    struct CachedLayout {
        TextLayout layout;
        std::uint64_t lastUsed = 0;
    };

    Letterbox letterbox() const;
    void drawImage(const DrawImage& image, const Affine& toOutput);
    void copyQuad(const TextureCache::Texture* texture, const MeshVertex& lowerLeft,
                  const MeshVertex& upperRight, const Affine& toOutput, SDL_Color color);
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
    GlyphAtlas atlas_;
    TextureCache textures_;
    std::unordered_map<std::string, CachedLayout> layouts_;
    std::vector<SDL_Rect> clips_;  // the innermost last; the canvas itself first
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    RenderStats stats_;
};

}  // namespace engine
