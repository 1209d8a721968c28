/*
 * Spreads glyphs over painter threads and collects the results as futures. paint() queues one
 * batch per painter that has a share, and takeFinished() is polled to hand over the finished
 * batches without waiting. A surface belongs to its batch until it is handed over; the destructor
 * frees those never taken.
 */
#include "engine/sdl/GlyphPainters.h"

#include <chrono>

#include "engine/core/UsableCores.h"

namespace engine {
namespace {

std::vector<GlyphPainters::Drawn> drawAll(FontLibrary& fonts, const std::vector<GlyphKey>& keys) {
    std::vector<GlyphPainters::Drawn> drawn;
    drawn.reserve(keys.size());
    for (const GlyphKey& key : keys) {
        Vec2 topLeft;
        SDL_Surface* surface = fonts.rasterise(key, topLeft);
        drawn.push_back({key, withInk(surface, topLeft)});
    }
    return drawn;
}

}  // namespace

GlyphPainters::~GlyphPainters() {
    // get() blocks until the batch is drawn, so no task is still using a painter's fonts when the
    // members are destroyed.
    for (auto& batch : pending_) {
        for (const Drawn& glyph : batch.get())
            SDL_FreeSurface(glyph.glyph.surface);
    }
}

bool GlyphPainters::ready() {
    // Both outcomes stick: painters are made once, and after a failure no further attempt is made.
    if (!painters_.empty() || failed_)
        return !failed_;
    const unsigned painters = workersBesideTheFrame(usableCores(), kMostPainters);
    for (unsigned i = 0; i < painters; ++i) {
        auto painter = std::make_unique<Painter>();
        painter->fonts = fonts_.forAnotherThread();
        if (!painter->fonts) {
            painters_.clear();
            failed_ = true;
            return false;
        }
        painters_.push_back(std::move(painter));
    }
    return true;
}

void GlyphPainters::paint(const std::vector<GlyphKey>& glyphs) {
    if (glyphs.empty() || !ready())
        return;
    std::vector<std::vector<GlyphKey>> shares(painters_.size());
    // The counter runs on between calls: with two painters, three glyphs go to 0, 1, 0 and the
    // next call starts at 1, so single glyphs do not all land on the first.
    for (const GlyphKey& key : glyphs)
        shares[next_++ % shares.size()].push_back(key);
    for (std::size_t i = 0; i < shares.size(); ++i) {
        if (shares[i].empty())
            continue;
        FontLibrary* fonts = painters_[i]->fonts.get();
        pending_.push_back(painters_[i]->thread.run(
            [fonts, keys = std::move(shares[i])] { return drawAll(*fonts, keys); }));
    }
}

bool GlyphPainters::takeFinished(const Take& take) {
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A zero wait only asks whether the batch is done.
        if (it->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        for (const Drawn& glyph : it->get())
            take(glyph);
        // A future gives its result once, so the batch must leave the list before the next poll.
        it = pending_.erase(it);
    }
    return pending_.empty();
}

}  // namespace engine
