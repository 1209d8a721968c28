#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/PixelImage.h"
#include "engine/sdl/ArgbSurface.h"
#include "engine/sdl/DecodeWorkers.h"
#include "engine/sdl/PictureFile.h"

namespace engine {

class Resources;

// Where a picture's file lies: "Evidence/E_ch1_5_A" -> a PNG, an SVG or the build's packed copy
// of one (with that SVG to fall back on); empty when none. The lookup reports a picture it
// cannot find (the world's resources do, once each).
using PictureLookup = std::function<PictureFiles(const std::string& picture)>;
// The pictures of the game's content through `resources`, which must outlive the lookup.
PictureLookup picturesOf(const Resources& resources);

// The textures of one renderer: pictures from content (decoded once; a missing or unreadable
// one is drawn as nothing, and one that cannot be read is logged once; a damaged packed copy
// is logged once and its SVG drawn instead) and pictures made at run
// time (uploaded again whenever their version changes, forgotten once they are no longer drawn).
// A renderer that draws straight into a surface keeps the decoded pixels of its pictures and
// makes their textures only when SDL has to draw one.
class TextureCache {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;  // through `sdlTexture` when the pixels are kept
        ArgbPicture pixels;              // when kept
        int width = 0;
        int height = 0;
        bool opaque = false;   // no pixel lets anything through: it may be copied without blending
        bool refused = false;  // SDL could not make its texture (said once in the log)
    };

    TextureCache(SDL_Renderer* renderer, PictureLookup lookup, bool keepPixels = false);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the picture is missing or unreadable. A picture still being decoded ahead is
    // waited for, never decoded twice.
    Texture* picture(const std::string& name);
    // Starts decoding the picture on a worker thread, unless it is kept or under way. Either
    // way it is not dropped before it is first drawn or forgetAhead() is called.
    void prefetch(const std::string& name);
    // The picture's file was edited: the next draw decodes it again.
    void forget(const std::string& name);
    // The pictures decoded ahead are no longer wanted first (another screen is prepared).
    void forgetAhead();
    // Takes in the pictures decoded ahead that are done, for about `budgetMs` (at least one:
    // a window's renderer makes each one's texture now, a few milliseconds for a full
    // screen); true when none is under way or waiting.
    bool takeFinishedPrefetches(double budgetMs);
    Texture* pixels(const std::shared_ptr<const PixelImage>& image);
    // The SDL texture of a picture, made now if only its pixels were kept; null when SDL
    // cannot make it.
    SDL_Texture* sdlTexture(Texture& texture);
    // How SDL samples this renderer's pictures drawn at another size.
    SDL_ScaleMode scaleMode() const { return scaleMode_; }
    // Drops run-time pictures that were not drawn since the last call.
    void endFrame();
    std::uint64_t loads() const { return loads_; }
    // Decoded pictures are kept within a budget of bytes (4 per pixel); the least recently
    // drawn goes first. A picture drawn this frame, or decoded ahead and not drawn yet, is
    // never dropped, so one larger than the budget still shows; what is over the budget goes
    // at the end of the first frame it can.
    void setBudget(std::size_t bytes) { budget_ = bytes; }
    std::size_t bytes() const { return bytes_; }
    std::size_t kept() const { return pictures_.size(); }

  private:
    struct Dynamic {
        std::weak_ptr<const PixelImage> owner;
        Texture texture;
        std::uint64_t version = 0;
        bool used = false;
    };

    struct Kept {
        Texture texture;
        std::uint64_t lastDrawn = 0;
        bool ahead = false;  // decoded for the next screen, not drawn yet
    };

    Texture load(const std::string& name);
    PictureFiles filesOf(const std::string& name) const;
    Texture install(const std::string& name, const PictureFiles& files, DecodedPicture decoded);
    // Makes room within the budget, dropping only pictures last drawn before `drawnSince`.
    Kept* keep(const std::string& name, Texture texture, std::uint64_t drawnSince);
    bool sdlTexture(Texture& texture, SDL_Surface* from);
    static std::size_t bytesOf(const Texture& t);
    void dropLeastRecentlyDrawn(std::uint64_t drawnSince);
    void release(Texture& t);

    SDL_Renderer* renderer_;
    PictureLookup lookup_;
    bool keepPixels_;
    SDL_ScaleMode scaleMode_;
    std::unordered_map<std::string, Kept> pictures_;  // a null texture remembers a miss
    std::unordered_map<std::string, std::pair<PictureFiles, std::future<DecodedPicture>>>
        prefetching_;
    // Pictures whose packed copy is damaged: read from their SVG from then on.
    std::unordered_set<std::string> damagedCopies_;
    std::unordered_map<const PixelImage*, Dynamic> dynamic_;
    std::uint64_t loads_ = 0;
    std::uint64_t frame_ = 1;
    std::size_t bytes_ = 0;
    // About three full-screen pictures (11 MB each): every screen's own pictures fit, and the
    // previous screen's go as the next one's are decoded ahead of the change.
    std::size_t budget_ = 32u << 20;
    // Last, so it goes first: the destructor has taken every decode it started by then.
    DecodeWorkers workers_{DecodeWorkers::forThisMachine()};
};

}  // namespace engine
