/*
 * Turns picture names and in-memory pixel images into SDL textures and keeps them between frames.
 * Named pictures are decoded either on demand or ahead on worker threads; the workers only read
 * files, while textures and the cache's own tables are handled by the calling thread. Kept
 * pictures count against a byte budget, and the frame counter decides which of them may be
 * dropped. Textures of pixel images lie outside that budget and live only as long as they are
 * drawn in every frame, so endFrame has to be called once per frame.
 */
#include "engine/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/ArgbSurface.h"
#include "engine/sdl/PictureFile.h"

namespace engine {
namespace {

// The sampling SDL gives a texture made now (from the scale-quality hint of the moment).
SDL_ScaleMode scaleModeOfNewTextures(SDL_Renderer* renderer) {
    // Stays the answer when the probe texture cannot be made.
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_Texture* probe =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (probe)
        SDL_GetTextureScaleMode(probe, &mode);
    SDL_DestroyTexture(probe);
    return mode;
}

}  // namespace

// The returned function holds a reference to `resources`, which must outlive it and the cache
// using it. A picture that is not found gives empty paths.
PictureLookup picturesOf(const Resources& resources) {
    return [&resources](const std::string& picture) {
        return PictureFiles(
            resources.findPicture(picture).value_or(std::filesystem::path()),
            resources.pictureSourceOfDrawnCopy(picture).value_or(std::filesystem::path()));
    };
}

// The sampling is read once, here, so the scale-quality hint must be set before the cache is made.
TextureCache::TextureCache(SDL_Renderer* renderer, PictureLookup lookup, bool keepPixels)
    : renderer_(renderer),
      lookup_(std::move(lookup)),
      keepPixels_(keepPixels),
      scaleMode_(scaleModeOfNewTextures(renderer)) {
    // The image library readies its decoders on first use; that must not happen on two
    // worker threads at once.
    IMG_Init(IMG_INIT_PNG);
}

TextureCache::~TextureCache() {
    // get() waits for a decode still running; its pixels belong to nobody else and would leak.
    for (auto& [name, pending] : prefetching_) {
        DecodedPicture late = pending.second.get();
        freePicture(late.picture);
    }
    for (auto& [name, kept] : pictures_)
        release(kept.texture);
    for (auto& [key, d] : dynamic_)
        SDL_DestroyTexture(d.texture.texture);
}

void TextureCache::release(Texture& t) {
    SDL_DestroyTexture(t.texture);
    freePicture(t.pixels);
    // Leaves no pointers to freed memory, but also zeroes the size, so callers that need bytesOf
    // must ask before releasing.
    t = Texture{};
}

PictureFiles TextureCache::filesOf(const std::string& name) const {
    PictureFiles files = lookup_ ? lookup_(name) : PictureFiles();
    // Once a copy is known to be damaged, its fallback is read directly as the main file, without
    // trying the copy again.
    if (damagedCopies_.count(name) && !files.fallback.empty())
        return PictureFiles(files.fallback);
    return files;
}

TextureCache::Texture TextureCache::load(const std::string& name) {
    const PictureFiles files = filesOf(name);
    if (files.file.empty())
        return {};
    return install(name, files, readPictureFiles(files));
}

TextureCache::Texture TextureCache::install(const std::string& name, const PictureFiles& files,
                                            DecodedPicture decoded) {
    // insert() reports true only the first time, so a name is warned about once however often it
    // is loaded again.
    if (!decoded.damagedCopy.empty() && damagedCopies_.insert(name).second) {
        Log::warning("picture '" + name + "': the build's copy " +
                     escapeForLog(files.file.string()) + " is damaged (" + decoded.damagedCopy +
                     "); drawn from " + escapeForLog(files.fallback.string()) + " instead");
    }
    if (!decoded.picture.pixels) {
        const std::filesystem::path& read =
            decoded.damagedCopy.empty() ? files.file : files.fallback;
        Log::warning("picture '" + name + "' (" + escapeForLog(read.string()) +
                     ") cannot be read: " + decoded.problem);
        return {};
    }
    ++loads_;
    const SDL_Surface* surface = decoded.picture.pixels;
    Texture t{nullptr, decoded.picture, surface->w, surface->h, decoded.opaque};
    // The texture is left null here; sdlTexture(Texture&) makes it when it is first asked for.
    if (keepPixels_)
        return t;
    // The pixels are freed below once SDL has copied them into the texture, so the kept entry must
    // not point to them.
    t.pixels = ArgbPicture{};
    const bool made = sdlTexture(t, decoded.picture.pixels);
    freePicture(decoded.picture);
    if (!made) {
        Log::warning("picture '" + name + "' cannot become a texture: " + SDL_GetError());
        return {};
    }
    return t;
}

void TextureCache::prefetch(const std::string& name) {
    if (auto kept = pictures_.find(name); kept != pictures_.end()) {
        kept->second.ahead = true;
        return;
    }
    if (prefetching_.count(name))
        return;
    const PictureFiles files = filesOf(name);
    if (files.file.empty()) {
        // An empty entry remembers that there is no file, so drawing the picture does not look it
        // up again while the entry is kept.
        keep(name, Texture{}, frame_);
        return;
    }
    // `files` is copied into the task, which touches nothing of the cache, and kept beside the
    // future because install needs it for its messages.
    prefetching_.emplace(
        name, std::make_pair(files, workers_.run([files] { return readPictureFiles(files); })));
}

void TextureCache::forget(const std::string& name) {
    if (auto kept = pictures_.find(name); kept != pictures_.end()) {
        bytes_ -= bytesOf(kept->second.texture);
        release(kept->second.texture);
        pictures_.erase(kept);
    }
}

void TextureCache::forgetAhead() {
    for (auto& [name, kept] : pictures_)
        kept.ahead = false;
}

// Installs decoded pictures without waiting for unfinished ones; true when none are left. The time
// is checked before each picture and the first is always taken, so even a budget of 0 makes
// progress. With 4 ms and pictures of 3 ms each, two are taken (at 0 and 3 ms) and the loop stops
// at 6 ms.
bool TextureCache::takeFinishedPrefetches(double budgetMs) {
    const auto start = std::chrono::steady_clock::now();
    bool tookOne = false;
    for (auto it = prefetching_.begin(); it != prefetching_.end();) {
        auto& [files, pending] = it->second;
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - start;
        if (tookOne && spent.count() >= budgetMs)
            break;
        if (pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        tookOne = true;
        // The current screen goes on drawing until the next one is ready: what it drew in the
        // last frame stays, or it would be decoded again on the frame thread, frame after frame.
        keep(it->first, install(it->first, files, pending.get()), frame_ - 1)->ahead = true;
        it = prefetching_.erase(it);
    }
    return prefetching_.empty();
}

std::size_t TextureCache::bytesOf(const Texture& t) {
    return static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4;
}

// The name must not be kept yet, since bytes_ only grows here; callers look in pictures_ first,
// and a name is never there and in prefetching_ at once. When nothing more may be dropped the
// picture is kept anyway, over the budget, and endFrame makes up for it later.
TextureCache::Kept* TextureCache::keep(const std::string& name, Texture texture,
                                       std::uint64_t drawnSince) {
    const std::size_t bytes = bytesOf(texture);
    while (bytes_ + bytes > budget_ && !pictures_.empty()) {
        const std::size_t before = pictures_.size();
        dropLeastRecentlyDrawn(drawnSince);
        // Counts entries rather than bytes: dropping an empty entry frees no bytes but is still
        // progress.
        if (pictures_.size() == before)
            break;
    }
    Kept& kept = pictures_[name];
    release(kept.texture);
    kept = Kept{texture, frame_};
    bytes_ += bytes;
    return &kept;
}

// Pictures drawn since `drawnSince` stay: the draw list may still refer to them (this frame),
// or the screen still showing draws them again (the last frame, while the next one is decoded
// ahead). So do pictures decoded ahead for the next screen: while the current one keeps drawing
// its own, they would be the least recently drawn, and the next screen's first frame would
// decode them again.
void TextureCache::dropLeastRecentlyDrawn(std::uint64_t drawnSince) {
    // With `drawnSince` 10 and pictures last drawn in frames 10, 7 and 4, the one from 4 goes; if
    // that one is marked ahead, the one from 7 does.
    auto oldest = pictures_.end();
    for (auto it = pictures_.begin(); it != pictures_.end(); ++it) {
        if (it->second.lastDrawn < drawnSince && !it->second.ahead &&
            (oldest == pictures_.end() || it->second.lastDrawn < oldest->second.lastDrawn)) {
            oldest = it;
        }
    }
    if (oldest == pictures_.end())
        return;
    bytes_ -= bytesOf(oldest->second.texture);
    release(oldest->second.texture);
    pictures_.erase(oldest);
}

bool TextureCache::sdlTexture(Texture& t, SDL_Surface* from) {
    t.texture = SDL_CreateTextureFromSurface(renderer_, from);
    if (!t.texture)
        return false;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, scaleMode_);
    return true;
}

SDL_Texture* TextureCache::sdlTexture(Texture& t) {
    // `refused` makes a failure final for this entry, or each draw would try and warn again.
    if (!t.texture && !t.refused && t.pixels.pixels && !sdlTexture(t, t.pixels.pixels)) {
        t.refused = true;
        Log::warning(std::string("a picture cannot become a texture: ") + SDL_GetError());
    }
    return t.texture;
}

TextureCache::Texture* TextureCache::picture(const std::string& name) {
    auto it = pictures_.find(name);
    Texture* t = nullptr;
    if (it != pictures_.end()) {
        it->second.lastDrawn = frame_;
        // From here on the frame number protects it, as it does any drawn picture.
        it->second.ahead = false;
        t = &it->second.texture;
    } else if (auto pending = prefetching_.find(name); pending != prefetching_.end()) {
        // Waits if the worker is not done, so that the file is not decoded a second time.
        DecodedPicture decoded = pending->second.second.get();
        const PictureFiles files = pending->second.first;
        prefetching_.erase(pending);
        t = &keep(name, install(name, files, std::move(decoded)), frame_)->texture;
    } else {
        t = &keep(name, load(name), frame_)->texture;
    }
    // A picture that failed stays in pictures_ as an empty entry: later calls get null without
    // reading the file again.
    return t->texture || t->pixels.pixels ? t : nullptr;
}

TextureCache::Texture* TextureCache::pixels(const std::shared_ptr<const PixelImage>& image) {
    // The buffer must hold four bytes per pixel, as SDL_UpdateTexture below reads all of them: 16
    // bytes for a 2 x 2 image.
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < static_cast<std::size_t>(image->width) * image->height * 4) {
        return nullptr;
    }
    Dynamic& d = dynamic_[image.get()];
    // The address may belong to a new picture after the old one died.
    const bool stale = d.owner.lock() != image;
    // A new entry has no owner, so it counts as stale and gets its texture here too.
    if (stale || d.texture.width != image->width || d.texture.height != image->height) {
        SDL_DestroyTexture(d.texture.texture);
        d = Dynamic{image,
                    {SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_STREAMING, image->width, image->height),
                     {},
                     image->width,
                     image->height},
                    0,
                    false};
        if (!d.texture.texture)
            return nullptr;
        SDL_SetTextureBlendMode(d.texture.texture, SDL_BLENDMODE_BLEND);
        // Any version other than the image's own forces the first upload below.
        d.version = image->version - 1;
    }
    if (d.version != image->version) {
        SDL_UpdateTexture(d.texture.texture, nullptr, image->rgba.data(), image->width * 4);
        d.version = image->version;
    }
    d.used = true;
    return &d.texture;
}

void TextureCache::endFrame() {
    // What went over the budget while it could not be dropped (drawn in the frame, or kept
    // for the next screen) goes once it can: the previous screen's pictures.
    while (bytes_ > budget_) {
        const std::size_t before = pictures_.size();
        // Runs before frame_ moves on, so the pictures of the frame just drawn stay.
        dropLeastRecentlyDrawn(frame_);
        if (pictures_.size() == before)
            break;
    }
    ++frame_;
    for (auto it = dynamic_.begin(); it != dynamic_.end();) {
        // Not drawn in this frame: the texture goes, and is made again if the image comes back.
        // The others must be asked for again in the next frame to stay.
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.texture.texture);
            it = dynamic_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace engine
